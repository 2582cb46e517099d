// LevelCheck: whether a tiled map can be a level. Both level readers trust what passes it: the
// required layers are there, the map fits the board's grids, every numeric property is a number
// and every list stays within what the level record and the board hold. A map that fails is
// rejected with one line naming the property or layer and the problem.
#pragma once

#include <string>

namespace platform {
class TMXTiledMap;
}

class LevelCheck {
public:
    // True when the map can be laid out; otherwise false with `error` set.
    static bool check(const platform::TMXTiledMap& map, std::string& error);
};
