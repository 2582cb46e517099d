// LevelsData: the level reader. It turns a level file ("Sugary_glen/levels/N.tmx", a tiled
// map) into a LevelInfo and keeps one record per level number 0 to 200 for the life of the
// process; a record is made the first time its number is asked for (a record is 22 KB, and a
// process plays a few of the 201 levels). A file that cannot be a level (no "jewels" or
// "blocks" layer, values the board cannot hold, no colour weight) is rejected with a message
// naming the problem, so a broken level never reaches the board.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/FileUtils.h"

namespace platform {
class TMXLayer;
}

class LevelsData {
public:
    static constexpr int kLevelCount = 201;  // records 0 to 200

    static LevelsData* sharedUserData();
    // "Sugary_glen/levels/N.tmx" for level n.
    static std::string levelFileName(int n);

    // Reads level n's file; none (with a message) when it cannot be read or is no level.
    LevelInfo* loadLevel(int n, std::string* error = nullptr);
    // Reads any level file into record n (tools and tests).
    LevelInfo* loadLevelFile(int n, const std::string& path, std::string* error = nullptr);
    LevelInfo* record(int n);     // none outside 0..200; made (cleared) when first asked for
    bool hasRecord(int n) const;  // made already

    // A layer's value at a file tile (column, row from the top): gid - firstgid + 1 of the
    // layer's tileset, -1 for an empty tile.
    static int tileValue(const platform::TMXLayer& layer, int fileCol, int fileRow);

private:
    LevelsData() = default;
    LevelInfo* readLevelFile(int n, const std::string& path, std::string* error);

    std::array<std::unique_ptr<LevelInfo>, kLevelCount> m_records;
    // Records as read from files that have not changed since (by full path and level number):
    // a level is read on every play of it, and twice as the play screen starts.
    platform::KeptByStamp<LevelInfo> m_kept;
};

extern LevelInfo* m_GameData;  // record of the level being played

// Splits text at separator and drops empty pieces ("1,,2" is two values).
std::vector<std::string> componentsSeparatedByString(const std::string& text, const std::string& separator);
