/*
 * Holds the wheels' turning angles, odds and prizes, and adds won boosters to the player's counts.
 */
#include "rewards/SpinPrizes.h"

#include "shell/PlayerState.h"

const int pp_gold[kWheelSegments] = {720, 765, 810, 855, 900, 945, 990, 1035};

int segmentForRoll(int roll) {
    // Highest roll of each segment: 60 passes 19, 39 and 59 and stops at 69, segment 3.
    static const int upTo[kWheelSegments] = {19, 39, 59, 69, 79, 86, 93, 99};
    for (int s = 0; s < kWheelSegments; ++s)
        if (roll <= upTo[s]) return s;
    return kWheelSegments - 1;
}

SpinPrize prizeFor(int wheel, int segment) {
    SpinPrize prize;
    if (segment < 0 || segment >= kWheelSegments) return prize;
    if (wheel == kCoinWheel) {
        prize.coins = (segment + 1) * 100;
    } else if (segment == 7) {
        prize.coins = 2000;
    } else if (segment < 3) {
        prize.preLevelBooster = segment;
    } else {
        // Segments 3 to 6 give in-game boosters 1 to 4.
        prize.inGameBooster = segment - 2;
    }
    return prize;
}

void grantBoosterPrize(const SpinPrize& prize) {
    if (prize.preLevelBooster >= 0) ++g_nBoosterBFCount[prize.preLevelBooster];
    if (prize.inGameBooster >= 0) ++g_nBoosterCount[prize.inGameBooster];
}
