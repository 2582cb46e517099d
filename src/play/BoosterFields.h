// BoosterFields: the play screen's booster stocks and, in boss mode, the boss's state as JSON
// members, carried by every dump of a level in play (PlayFields).
#pragma once

#include <string>

class GameLayer;

// Each member after a comma: boosters (the five in-game stocks), pre_boosters (the three
// pre-level stocks) and, in boss mode, boss_defeated and boss_left (the health left, 0 to 1).
std::string boosterMembers(GameLayer* screen);
