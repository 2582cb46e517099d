/*
 * Holds the booster tables by index and tells whether booster i is unlocked; the range check comes
 * first, so an index outside the tables gives false.
 */
#include "play/InGameBoosters.h"

const char* const boosters[kInGameBoosterCount] = {"booster_flash.png", "booster_hammer.png",
                                                   "booster_bomb.png", "booster_clear_row.png",
                                                   "booster_cream.png"};
const int unlock_level[kInGameBoosterCount] = {9, 12, 18, 20, 25};

bool isBoosterUnlocked(int i) {
    return i >= 0 && i < kInGameBoosterCount && isUnlockFinsh[unlockIdOfBooster(i)];
}
