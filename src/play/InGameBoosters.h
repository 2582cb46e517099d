// The five in-game boosters: their pictures, the levels that unlock them and their prices in
// the booster shop. Index i is the booster's place on the panel and in g_nBoosterCount; its
// unlock flag is isUnlockFinsh entry i + 3.
#pragma once

#include "shell/PlayerState.h"

enum InGameBooster : int {
    BOOSTER_FLASH = 0,   // tap: shuffles the movable pieces
    BOOSTER_HAMMER = 1,  // drag: clears one piece
    BOOSTER_BOMB = 2,    // drag: clears a 3 by 3 square
    BOOSTER_ROW = 3,     // drag: clears a row, cell by cell
    BOOSTER_CREAM = 4,   // drag: turns a column into line blasters and fires them
};

extern const char* const boosters[kInGameBoosterCount];  // the booster pictures (atlas frames)
extern const int unlock_level[kInGameBoosterCount];      // unlocked once the newest level is above this
extern const int nPriceBooster[kInGameBoosterCount];     // coins for one in the booster shop (BuyBooster)

// The unlock id of a level file's "unlock_booster" pair that names in-game booster i.
constexpr int unlockIdOfBooster(int i) {
    return i + 3;
}
bool isBoosterUnlocked(int i);  // isUnlockFinsh entry i + 3
