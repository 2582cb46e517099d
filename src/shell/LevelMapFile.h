// The level map file "Sugary_glen/map/map.tmx": its object group "level" holds one object
// per level, named by the level number, with the properties "x", "y" (map units, y up) and
// "type" (2 marks a boss level). Read once per map build into `level_param`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "shell/PlayerState.h"

constexpr int kBossButtonType = 2;  // "type" of a boss level on the map

struct LEVELS {
    int type = 0;                                 // button type of the level (2: boss)
    std::array<platform::Vec2, kLevelCount> pos;  // entry k is level k+1's button; the rest stay (0, 0)
};

extern std::vector<LEVELS> level_param;  // 200 records, record k for level k+1

// Fills level_param with 200 records. A map file that cannot be read, or a level it lacks,
// is logged once and gives that level type 0 at the map's lower left; the map still builds.
void readLevelMapFile(const std::string& file = "Sugary_glen/map/map.tmx");

// The button centre of level n (1..200) from level_param; (0, 0) outside it.
platform::Vec2 levelButtonPosition(int level);
bool isBossLevel(int level);
