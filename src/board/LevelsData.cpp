// The level reader: a level file becomes a LevelInfo record.
#include "board/LevelsData.h"

#include <cmath>
#include <cstdio>

#include "board/ElementCatalogue.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TiledMap.h"

using namespace leveltext;
using platform::RefPtr;
using platform::TMXLayer;
using platform::TMXTiledMap;

// Loading runs in three steps: a level number becomes a path, the path is looked up among the kept
// copies, and only when no copy can serve is the map parsed and checked. A parsed map fills the
// record for its number in place, first the properties and then the layers. Every successful load
// returns a pointer to that same record, so loading a number again overwrites what earlier callers
// still hold. A failed load returns null and leaves the record as it was.
LevelInfo* m_GameData = nullptr;

// Records are reused, and a load writes many fields only when their property or layer is present,
// so a field missing here would carry over from the previous load.
void LevelInfo::clear() {
    level = 0;
    moves = 0;
    bg.clear();
    for (auto& f : fallPoints) f = {};
    // The grids start at -1 rather than 0 because 0 in `blocks` means a playable cell; cells that
    // no layer tile reaches keep this value.
    for (auto* grid : {&blocks, &jewels, &covers, &masks, &channels, &belts})
        for (auto& row : *grid)
            for (auto& v : row) v = -1;
    for (auto& s : symbols) s = 0;
    for (auto& w : colorProbability) w = 0;
    coins = 0;
    for (auto& r : starsRatio) r = 0;
    targetCount = 0;
    for (int i = 0; i < 5; ++i) targetNeed[i] = targetKind[i] = 0;
    width = height = 0;
    isBossLevel = false;
    boosterUnlock[0] = boosterUnlock[1] = -1;
    hasBelts = hasBasketDrop = hasInitMonsters = hasMonsterMask = hasLockMask = hasIceMask = false;
    hasBossMode = hasChannels = isVine = isChocolate = hasCakes = false;
}

// Created on first use and never deleted, so record pointers handed out stay valid until the
// process ends.
LevelsData* LevelsData::sharedUserData() {
    static LevelsData* shared = new LevelsData;
    return shared;
}

std::string LevelsData::levelFileName(int n) {
    char name[64];
    snprintf(name, sizeof name, "Sugary_glen/levels/%d.tmx", n);
    return name;
}

// Asking again returns the same object with its contents intact; only the first request creates a
// cleared one.
LevelInfo* LevelsData::record(int n) {
    if (n < 0 || n >= kLevelCount) return nullptr;
    std::unique_ptr<LevelInfo>& kept = m_records[static_cast<size_t>(n)];
    if (!kept) kept = std::make_unique<LevelInfo>();
    return kept.get();
}

bool LevelsData::hasRecord(int n) const {
    return n >= 0 && n < kLevelCount && m_records[static_cast<size_t>(n)] != nullptr;
}

// For a tileset starting at gid 26, gid 28 gives 28 - 26 + 1 = 3. A gid below the tileset's first
// one counts as empty, and a layer without a tileset yields the gid itself.
int LevelsData::tileValue(const TMXLayer& layer, int fileCol, int fileRow) {
    uint32_t gid = layer.getTileGIDAt(fileCol, fileRow);
    const platform::TMXTilesetInfo* tileset = layer.getTileSet();
    int first = tileset ? tileset->firstGid : 1;
    if (gid == 0 || gid < static_cast<uint32_t>(first)) return -1;
    return static_cast<int>(gid) - first + 1;
}

LevelInfo* LevelsData::loadLevel(int n, std::string* error) {
    std::string path = platform::FileUtils::getInstance()->fullPathForFilename(levelFileName(n));
    if (path.empty()) {
        if (error) *error = "level file " + levelFileName(n) + " not found";
        return nullptr;
    }
    return loadLevelFile(n, path, error);
}

namespace {

// Walks a layer column by column (file column 0 first), each column from the file's top row
// down, with the board row of each tile. A layer may be larger than its map: tiles that fall
// outside the record's grids are passed over, so every (col, row) given fits them.
template <class F>
void forEachTile(const TMXLayer& layer, int mapHeight, F f) {
    for (int x = 0; x < layer.getLayerWidth() && x < LevelInfo::kGrid; ++x)
        for (int y = 0; y < layer.getLayerHeight(); ++y) {
            // File rows count down from the top and board rows up from the bottom: with height 9,
            // y 0 becomes row 8 and y 8 becomes row 0.
            int row = mapHeight - 1 - y;
            // Skips instead of stopping, because in a map taller than the grid the first file rows
            // are the ones outside: with height 32, y 0 and 1 are passed over and y 2 lands on row
            // 29.
            if (row < 0 || row >= LevelInfo::kGrid) continue;
            f(x, row, LevelsData::tileValue(layer, x, y));
        }
}

void readGrid(const TMXLayer& layer, int mapHeight, int32_t (&grid)[LevelInfo::kGrid][LevelInfo::kGrid]) {
    forEachTile(layer, mapHeight, [&](int col, int row, int value) {
        if (row >= 0 && row < LevelInfo::kGrid && col < LevelInfo::kGrid) grid[row][col] = value;
    });
}

}  // namespace

LevelInfo* LevelsData::loadLevelFile(int n, const std::string& path, std::string* error) {
    if (n < 0 || n >= kLevelCount) {
        if (error) *error = "level number " + std::to_string(n) + " is outside 0 to 200";
        return nullptr;
    }
    std::string full = platform::FileUtils::getInstance()->fullPathForFilename(path);
    LevelInfo* info = nullptr;
    // The number is part of the key because the record stores it, so one file read as two levels
    // needs two copies. The copy is separate from the record, which callers can change.
    auto kept = m_kept.get(full, full + "#" + std::to_string(n), [&]() -> std::shared_ptr<const LevelInfo> {
        info = readLevelFile(n, path, error);
        return info ? std::make_shared<const LevelInfo>(*info) : nullptr;
    });
    // A copy without `info` means the reader did not run; assigning it restores the record to its
    // state as read, dropping any changes made since.
    if (kept && !info) {
        info = record(n);
        *info = *kept;
    }
    return info;
}

LevelInfo* LevelsData::readLevelFile(int n, const std::string& path, std::string* error) {
    std::string why;
    RefPtr<TMXTiledMap> map(TMXTiledMap::createWithError(path, why));
    if (!map) {
        if (error) *error = why.empty() ? "cannot read level file " + path : why;
        return nullptr;
    }
    // Must pass before the record is touched and before the code below, which dereferences the
    // "jewels" and "blocks" layers without testing them.
    if (!LevelCheck::check(*map, why)) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    auto prop = [&](const char* name) { return map->getProperty(name); };

    LevelInfo* info = record(n);  // a file that is no level leaves no record behind
    info->clear();
    // These flags test only that the property has text, so a value of "0" sets them too.
    info->hasBasketDrop = !prop("drop_basket_prob").empty();
    info->hasCakes = !prop("init_cake_index_pos").empty() || !prop("drop_cake_prob").empty();
    info->hasBelts = !prop("belts").empty();
    info->isChocolate = !prop("is_chocolate").empty();
    info->hasInitMonsters = !prop("init_monsters_pos").empty();
    info->hasBossMode = !prop("boss_mode").empty();
    if (info->hasBossMode) {
        auto boss = parseIntList(prop("boss_mode")).value_or(std::vector<long>{});
        // "0,1" marks a boss level; "3" or "3,0" sets only `hasBossMode`.
        info->isBossLevel = boss.size() >= 2 && boss[1] > 0;
    }
    info->isVine = !prop("is_vine").empty();

    // Fits in eight bits because `loadLevelFile` has already limited n to 200.
    info->level = static_cast<uint8_t>(n);
    info->bg = prop("bg");
    info->coins = static_cast<int32_t>(parseInt(prop("coins")).value_or(0));
    info->moves = static_cast<int32_t>(parseInt(prop("moves")).value_or(0));
    info->width = static_cast<int32_t>(map->getMapSize().width);
    info->height = static_cast<int32_t>(map->getMapSize().height);
    auto unlock = parseDecimalList(prop("unlock_booster")).value_or(std::vector<double>{});
    if (unlock.size() >= 2) {
        info->boosterUnlock[0] = static_cast<int32_t>(std::trunc(unlock[0]));
        info->boosterUnlock[1] = static_cast<int32_t>(std::trunc(unlock[1]));
    }

    auto stars = parseDecimalList(prop("stars_ratio")).value_or(std::vector<double>{});
    for (size_t i = 0; i < stars.size() && i < 3; ++i) info->starsRatio[i] = static_cast<float>(stars[i]);
    auto kinds = parseDecimalList(prop("target_index")).value_or(std::vector<double>{});
    auto needs = parseDecimalList(prop("target_count")).value_or(std::vector<double>{});
    // Kinds beyond the five slots are dropped. `needs` is indexed by this count, so it must be at
    // least as long.
    info->targetCount = static_cast<int32_t>(std::min<size_t>(kinds.size(), 5));
    for (int i = 0; i < info->targetCount; ++i) {
        info->targetKind[i] = static_cast<int32_t>(std::trunc(kinds[static_cast<size_t>(i)]));
        info->targetNeed[i] = static_cast<int32_t>(std::trunc(needs[static_cast<size_t>(i)]));
    }

    // "3,5" gives element 1 weight 3, element 2 weight 5 and the rest 0.
    auto weights = parseIntList(prop("ColorProbability")).value_or(std::vector<long>{});
    for (size_t k = 0; k < 25; ++k)
        info->colorProbability[k] = k < weights.size() ? static_cast<int32_t>(weights[k]) : 0;

    auto falls = parseEntries(prop("fall_point"), 2).value_or(std::vector<std::vector<long>>{});
    if (!falls.empty()) {
        size_t cursor = 0;
        // One pass over the columns with a cursor that moves only on a match, so entries must be
        // in rising column order. "2,8;5,8" sets columns 2 and 5, while "5,8;2,8" sets only column
        // 5, since column 2 has already gone by.
        for (int col = 0; col <= 10; ++col) {
            if (falls[cursor][0] == col) {
                info->fallPoints[col] = {float(col), float(falls[cursor][1])};
                // Wrapping keeps the index valid after the last entry; the first entry cannot
                // match again because its column is behind.
                cursor = (cursor + 1) % falls.size();
            } else {
                info->fallPoints[col] = {0, 0};
            }
        }
    }

    int h = info->height;
    const TMXLayer* jewels = map->getLayer("jewels");
    // Copies the raw values first; the walk below then corrects single cells, so the order
    // matters.
    readGrid(*jewels, h, info->jewels);
    forEachTile(*jewels, h, [&](int col, int row, int value) {
        // An id the catalogue does not know, or one that belongs in another layer, cannot be a
        // starting piece: the cell gets a random piece (or nothing, for overlays and covers).
        if (row < 0 || value < 1) return;
        // Tested first so that `jewelInfo` is asked only about ids within the catalogue.
        if (value >= kElementCount) {
            platform::logWarning(
                "%s: \"jewels\" cell (%d, %d) has unknown element id %d; a random piece is used",
                path.c_str(), col, row, value);
            info->jewels[row][col] = -1;
        } else if (value != 69 &&
                   (jewelInfo(value).kind == KIND_COVER || jewelInfo(value).kind == KIND_MASK)) {
            platform::logWarning(
                "%s: \"jewels\" cell (%d, %d) has element id %d, which is not a piece; ignored", path.c_str(),
                col, row, value);
            info->jewels[row][col] = 69;  // created as nothing, like ice placed in this layer
        }
    });
    // Which tile is used does not matter here: any positive value becomes 0, and an empty tile
    // makes a hole.
    forEachTile(*map->getLayer("blocks"), h, [&](int col, int row, int value) {
        if (row >= 0 && row < LevelInfo::kGrid) info->blocks[row][col] = value > 0 ? 0 : -1;
    });
    if (const TMXLayer* channels = map->getLayer("channels")) {
        readGrid(*channels, h, info->channels);
        info->hasChannels = true;
    }
    if (const TMXLayer* masks = map->getLayer("masks")) {
        readGrid(*masks, h, info->masks);
        forEachTile(*masks, h, [&](int col, int row, int value) {
            if (row < 0) return;
            // Leaves before the flags are set; values 4 and 5 stay in the grid without raising a
            // flag.
            if (value > 5) {
                platform::logWarning("%s: \"masks\" cell (%d, %d) has value %d (1 to 5 allowed); ignored",
                                     path.c_str(), col, row, value);
                info->masks[row][col] = -1;
                return;
            }
            if (value == 1) info->hasIceMask = true;
            if (value == 2) info->hasLockMask = true;
            if (value == 3) info->hasMonsterMask = true;
        });
    }
    if (const TMXLayer* covers = map->getLayer("covers")) {
        readGrid(*covers, h, info->covers);
        forEachTile(*covers, h, [&](int col, int row, int value) {
            if (row >= 0 && value > 2) {
                platform::logWarning("%s: \"covers\" cell (%d, %d) has value %d (1 or 2 allowed); ignored",
                                     path.c_str(), col, row, value);
                info->covers[row][col] = -1;
            }
        });
    }
    if (const TMXLayer* symbol = map->getLayer("symbol")) {
        int slot = 0;
        forEachTile(*symbol, h, [&](int col, int row, int value) {
            // Slots fill in walking order, leftmost column first and each from the top down; tiles
            // after the eleventh are dropped without a warning.
            if (value <= 0 || slot >= 11) return;
            // Beyond column 10 the cell index would name a cell of the next row, and above row
            // 10 a cell no piece can reach: only the board's own cells are exits.
            if (col > 10 || row > 10) {
                platform::logWarning("%s: \"symbol\" tile (%d, %d) lies outside the board; ignored",
                                     path.c_str(), col, row);
                return;
            }
            // The cell index counts along rows of 11: column 3, row 2 gives 2 * 11 + 3 = 25.
            info->symbols[slot++] = row * 11 + col;
        });
    }
    // Fills only the picture grid; `hasBelts` comes from the "belts" property, not from this
    // layer.
    if (const TMXLayer* belts = map->getLayer("belts")) readGrid(*belts, h, info->belts);
    return info;
}
