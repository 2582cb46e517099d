// The three pre-level boosters chosen in the level intro dialog: their selection flags,
// prices and the levels that unlock them. Level play consumes the flags when it starts.
#pragma once

#include <cstdint>

#include "shell/PlayerState.h"

extern uint8_t isBFToolsSelect_1;  // pre-level booster 0 selected for the next start
extern uint8_t isBFToolsSelect_2;  // pre-level booster 1 selected
extern uint8_t isBFToolsSelect_3;  // pre-level booster 2 selected

extern const int nPriceBoosterForce[kPreLevelBoosterCount];  // coin price of each when the stock is empty
extern const int unlock_bf_level[kPreLevelBoosterCount];     // unlocked once the newest level is above this

// The selection flag of pre-level booster p (0..2).
uint8_t& preLevelBoosterSelected(int p);

// The level that unlocks the flash booster shows the extra flash booster in its intro and
// gives `count` of them, which its play takes back again (the level gives flash boosters of
// its own). Extra flash boosters bought or won are the player's and stay.
void giveFreeExtraFlashes(int count);
void takeBackFreeExtraFlashes();
