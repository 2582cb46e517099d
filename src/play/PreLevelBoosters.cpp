/*
 * Keeps the selection flags and tables of the pre-level boosters, and counts free flashes apart
 * from the stock so they can be withdrawn.
 */
#include "play/PreLevelBoosters.h"

#include <algorithm>

uint8_t isBFToolsSelect_1 = 0;
uint8_t isBFToolsSelect_2 = 0;
uint8_t isBFToolsSelect_3 = 0;

const int nPriceBoosterForce[kPreLevelBoosterCount] = {100, 150, 200};
const int unlock_bf_level[kPreLevelBoosterCount] = {9, 11, 14};

uint8_t& preLevelBoosterSelected(int p) {
    switch (p) {
        case 0:
            return isBFToolsSelect_1;
        case 1:
            return isBFToolsSelect_2;
        default:
            return isBFToolsSelect_3;
    }
}

void giveFreeExtraFlashes(int count) {
    if (count <= 0) return;
    g_nBoosterBFCount[0] += count;
    g_nFreeExtraFlashes += count;
}

void takeBackFreeExtraFlashes() {
    // Takes no more than is left: with 3 given and 2 in stock it takes 2, with 5 in stock it
    // leaves 2.
    const int back = std::min(g_nFreeExtraFlashes, std::max(g_nBoosterBFCount[0], 0));
    g_nBoosterBFCount[0] -= back;
    g_nFreeExtraFlashes = 0;
}
