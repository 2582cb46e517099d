/*
 * Loads the level objects of a tile map into level_param, which the two lookups then index by
 * level number. The table is rebuilt in full on each read, so readLevelMapFile has to run first;
 * until then the lookups answer (0, 0) and false.
 */
#include "shell/LevelMapFile.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/TiledMap.h"

std::vector<LEVELS> level_param;

namespace {
constexpr float kButtonHalf = 43.5f;  // an object's position is its button's lower left corner
}

void readLevelMapFile(const std::string& file) {
    level_param.clear();
    std::string error;
    platform::RefPtr<platform::TMXTiledMap> map = platform::TMXTiledMap::createWithError(file, error);
    const platform::TMXObjectGroup* group = map ? map->getObjectGroup("level") : nullptr;
    if (!map)
        platform::logWarning("level map: %s", error.c_str());
    else if (!group)
        platform::logWarning("level map %s: no object group \"level\"", file.c_str());
    int missing = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        LEVELS record;
        const platform::TMXObject* object = group ? group->getObject(std::to_string(n)) : nullptr;
        if (object) {
            // atoi gives 0 for a text that is not a number, which is an ordinary level.
            record.type = std::atoi(object->getProperty("type").c_str());
            // Only entry n - 1 of record n - 1 is filled. For level 3 with x "100", record 2 holds
            // 143.5 in entry 2.
            record.pos[n - 1] = {
                static_cast<float>(std::atof(object->getProperty("x").c_str())) + kButtonHalf,
                static_cast<float>(std::atof(object->getProperty("y").c_str())) + kButtonHalf};
        } else {
            record.pos[n - 1] = {kButtonHalf, kButtonHalf};
            ++missing;
        }
        level_param.push_back(record);
    }
    // Without a group the cause has already been logged, so the count is left out.
    if (group && missing)
        platform::logWarning("level map %s: %d of the 200 levels are missing", file.c_str(), missing);
}

platform::Vec2 levelButtonPosition(int level) {
    if (level < 1 || level > static_cast<int>(level_param.size())) return {};
    return level_param[level - 1].pos[level - 1];
}

bool isBossLevel(int level) {
    return level >= 1 && level <= static_cast<int>(level_param.size()) &&
           level_param[level - 1].type == kBossButtonType;
}
