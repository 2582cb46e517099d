// LevelInfo: the record of one level file: moves, stars, targets, colour weights and the
// starting grids. Grids are [row][col] with row 0 the bottom row of the board; cells without a
// tile hold -1 (in `blocks`, -1 is a hole and 0 a playable cell).
#pragma once

#include <cstdint>
#include <string>

struct FallPoint {
    float col = 0, row = 0;  // (0, 0): the column has no entry point
};

struct LevelInfo {
    static constexpr int kGrid = 30;  // the reader's capacity in tiles

    uint8_t level = 0;               // the level number the record was read for (unsigned: up to 200)
    int32_t moves = 0;               // "moves"
    std::string bg;                  // "bg"; nothing reads it
    FallPoint fallPoints[11];        // entry point per column
    int32_t blocks[kGrid][kGrid];    // 0 playable, -1 hole
    int32_t jewels[kGrid][kGrid];    // element id of the starting piece, -1 none
    int32_t covers[kGrid][kGrid];    // 1 or 2 cover layers, -1 none
    int32_t masks[kGrid][kGrid];     // overlay value 1..5, -1 none
    int32_t channels[kGrid][kGrid];  // portal values, -1 none
    int32_t belts[kGrid][kGrid];     // belt picture numbers, -1 none
    int32_t symbols[11];             // exit cells in reading order; 0 empty slot
    int32_t colorProbability[25];    // weight of element id k + 1
    int32_t coins = 0;               // "coins"
    float starsRatio[3];             // "stars_ratio"
    int32_t targetCount = 0;         // number of targets
    int32_t targetNeed[5];           // "target_count"
    int32_t targetKind[5];           // "target_index"
    int32_t width = 0, height = 0;   // map size in tiles
    bool isBossLevel = false;        // second "boss_mode" value above 0
    int32_t boosterUnlock[2];        // booster and amount, or -1, -1
    bool hasBelts = false;
    bool hasBasketDrop = false;
    bool hasInitMonsters = false;
    bool hasMonsterMask = false;
    bool hasLockMask = false;
    bool hasIceMask = false;
    bool hasBossMode = false;
    bool hasChannels = false;
    bool isVine = false;
    bool isChocolate = false;
    bool hasCakes = false;

    LevelInfo() { clear(); }
    void clear();
    // Grid value at a board cell (col, row), -1 outside the grid.
    static int32_t at(const int32_t (&grid)[kGrid][kGrid], int col, int row) {
        if (col < 0 || row < 0 || col >= kGrid || row >= kGrid) return -1;
        return grid[row][col];
    }
};
