/*
 * Decides which pre-level boosters can be selected and pays for them when the level starts.
 * Selecting one sets a flag and takes no coins. A price is owed just for a selected booster with
 * an empty stock, so the checks add up those prices together. The purchase runs the deselection
 * pass before it pays.
 */
#include "play/PreLevelPurchase.h"

#include "host/SDKUtil.h"
#include "play/PreLevelBoosters.h"
#include "shell/PlayerState.h"

bool isPreLevelBoosterOffered(int p) {
    if (p < 0 || p >= kPreLevelBoosterCount) return false;
    if (unlock_bf_level[p] < g_nAvailableLevelIndex) isUnlockFinsh[p] = true;
    return isUnlockFinsh[p];
}

bool selectPreLevelBooster(int p) {
    if (!isPreLevelBoosterOffered(p)) return false;
    if (preLevelBoosterSelected(p)) return true;
    if (!preLevelBoosterAffordable(p)) return false;
    preLevelBoosterSelected(p) = 1;
    return true;
}

bool preLevelBoosterAffordable(int p) {
    if (p < 0 || p >= kPreLevelBoosterCount) return false;
    if (g_nBoosterBFCount[p] >= 1) return true;
    int owed = nPriceBoosterForce[p];
    // With 100 coins, a price of 60 for p and 50 for another selected empty booster, owed is 110
    // and p is refused.
    for (int q = 0; q < kPreLevelBoosterCount; ++q)
        if (q != p && preLevelBoosterSelected(q) && g_nBoosterBFCount[q] < 1) owed += nPriceBoosterForce[q];
    return g_nCoin >= owed;
}

int deselectUnaffordablePreLevelBoosters() {
    int owed = 0, dropped = 0;
    for (int p = 0; p < kPreLevelBoosterCount; ++p) {
        if (!preLevelBoosterSelected(p) || g_nBoosterBFCount[p] >= 1) continue;
        // Prices 40, 50 and 20 with 70 coins: the first stays, the second would make 90 and goes,
        // the third makes 60 and stays; the result is 2.
        if (g_nCoin >= owed + nPriceBoosterForce[p]) {
            owed += nPriceBoosterForce[p];
        } else {
            preLevelBoosterSelected(p) = 0;
            dropped |= 1 << p;
        }
    }
    return dropped;
}

void buySelectedPreLevelBoosters() {
    deselectUnaffordablePreLevelBoosters();
    for (int p = 0; p < kPreLevelBoosterCount; ++p) {
        if (!preLevelBoosterSelected(p) || g_nBoosterBFCount[p] >= 1) continue;
        g_nBoosterBFCount[p] += 1;
        g_nCoin -= nPriceBoosterForce[p];
        SDKUtil::setBuyBooster(p + 1);
    }
}
