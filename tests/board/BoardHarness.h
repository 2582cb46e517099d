// Test helpers for the board: load a fixture level into a board running in a headless scene,
// step frames until it settles, swap through the touch handlers and read the board back as a
// grid of element ids. Rows of a grid are listed top (row 10) first, like the level file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"

namespace boardtest {

inline std::string fixturePath(const std::string& name) {
    return std::string(SUGARY_FIXTURES) + "/levels/" + name;
}

// A level written by a test, so the board of a case can be read in the test's own table.
// Grids are rows of space-separated cells, top row first (as in the level file):
//   a number  the element id of the "jewels" tile (or the layer's value for other layers)
//   "."       a playable cell with no tile in this layer (in "jewels": a random piece)
//   "#"       a hole (no "blocks" tile); only meaningful in the jewels grid
//   "#N"      a hole that still has "jewels" tile N
struct BoardPlan {
    BoardPlan() = default;
    BoardPlan(std::vector<std::string> jewelRows) : jewels(std::move(jewelRows)) {}

    std::vector<std::string> jewels;
    std::vector<std::pair<std::string, std::string>> properties;  // added to moves/ColorProbability
    std::vector<std::string> masks, covers, channels, symbol;     // optional layers, same size
    bool withColourWeights = true;                                // ColorProbability 10 x 6
};

inline std::vector<std::vector<std::string>> splitGrid(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> grid;
    for (const auto& row : rows) {
        std::vector<std::string> cells;
        size_t i = 0;
        while (i < row.size()) {
            while (i < row.size() && row[i] == ' ') ++i;
            size_t j = i;
            while (j < row.size() && row[j] != ' ') ++j;
            if (j > i) cells.push_back(row.substr(i, j - i));
            i = j;
        }
        grid.push_back(cells);
    }
    return grid;
}

// Writes the level into the test output folder and returns its path.
inline std::string writeLevel(const std::string& name, const BoardPlan& plan) {
    auto jewels = splitGrid(plan.jewels);
    size_t height = jewels.size(), width = height ? jewels[0].size() : 0;
    std::string csvBlocks, csvJewels;
    auto layerCsv = [&](const std::vector<std::vector<std::string>>& grid, bool blocks) {
        std::string csv;
        for (size_t r = 0; r < height; ++r) {
            for (size_t c = 0; c < width; ++c) {
                const std::string& v = r < grid.size() && c < grid[r].size() ? grid[r][c] : std::string(".");
                std::string out = "0";
                if (blocks)
                    out = jewels[r][c][0] == '#' ? "0" : "1";
                else if (v[0] == '#')
                    out = v.size() > 1 ? v.substr(1) : "0";
                else if (v != ".")
                    out = v;
                csv += out;
                if (r + 1 < height || c + 1 < width) csv += ",";
            }
            csv += "\n";
        }
        return csv;
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) +
        "\" tilewidth=\"87\" tileheight=\"87\" infinite=\"0\">\n <properties>\n";
    std::vector<std::pair<std::string, std::string>> props = {{"moves", "20"}};
    if (plan.withColourWeights) props.push_back({"ColorProbability", "10,10,10,10,10,10"});
    for (const auto& p : plan.properties) {
        bool replaced = false;
        for (auto& q : props)
            if (q.first == p.first) q.second = p.second, replaced = true;
        if (!replaced) props.push_back(p);
    }
    for (const auto& p : props) xml += "  <property name=\"" + p.first + "\" value=\"" + p.second + "\"/>\n";
    xml +=
        " </properties>\n"
        " <tileset firstgid=\"1\" name=\"elements\" tilewidth=\"87\" tileheight=\"87\" tilecount=\"80\" "
        "columns=\"10\">\n  <image source=\"" +
        std::string(SUGARY_FIXTURES) + "/levels/elements.png\" width=\"870\" height=\"696\"/>\n </tileset>\n";
    int id = 1;
    auto layer = [&](const char* layerName, const std::string& csv) {
        xml += " <layer id=\"" + std::to_string(id++) + "\" name=\"" + layerName + "\" width=\"" +
               std::to_string(width) + "\" height=\"" + std::to_string(height) +
               "\">\n  <data encoding=\"csv\">\n" + csv + "</data>\n </layer>\n";
    };
    layer("blocks", layerCsv(jewels, true));
    layer("jewels", layerCsv(jewels, false));
    if (!plan.masks.empty()) layer("masks", layerCsv(splitGrid(plan.masks), false));
    if (!plan.covers.empty()) layer("covers", layerCsv(splitGrid(plan.covers), false));
    if (!plan.channels.empty()) layer("channels", layerCsv(splitGrid(plan.channels), false));
    if (!plan.symbol.empty()) layer("symbol", layerCsv(splitGrid(plan.symbol), false));
    xml += "</map>\n";

    // One folder per test process: CTest runs test cases in parallel processes.
    std::string dir = ::testing::TempDir() + "sugary-board-levels-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = dir + "/" + name + ".tmx";
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return "";
    fputs(xml.c_str(), f);
    fclose(f);
    return path;
}

struct BoardHarness {
    BoardSession session;

    // Loads tests/fixtures/levels/<name> for the given level number (it gates specials:
    // blasters from 2, bombs from 3, colour wipes from 4) with a fixed seed.
    bool load(const std::string& name, int levelNumber = 10, long seed = 1) {
        BoardSession::seed(seed);
        BoardSession::setLevelNumber(levelNumber);
        std::string error;
        bool ok = session.load(fixturePath(name), levelNumber, &error);
        lastError = error;
        return ok;
    }
    // Loads a level written from a plan (see writeLevel).
    bool loadPlan(const std::string& name, const BoardPlan& plan, int levelNumber = 10, long seed = 1) {
        BoardSession::seed(seed);
        BoardSession::setLevelNumber(levelNumber);
        std::string error;
        bool ok = session.load(writeLevel(name, plan), levelNumber, &error);
        lastError = error;
        return ok;
    }
    GameBoard* board() const { return session.board(); }

    bool settle(float maxSeconds = 60.f) { return session.waitUntilSettled(maxSeconds); }
    bool swap(int col, int row, int dir) { return session.swap(col, row, dir); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session.stepFrame();
    }

    // Piece-layer element at a cell, and its id / special type (0 when empty).
    CandyBlock* at(int col, int row) const { return board()->getCandy(col, row); }
    int id(int col, int row) const {
        CandyBlock* c = at(col, row);
        return c ? c->getIndex() : 0;
    }
    int special(int col, int row) const {
        CandyBlock* c = at(col, row);
        return c ? c->getSpecial() : 0;
    }
    int maskId(int col, int row) const {
        CandyBlock* c = board()->getMask(col, row);
        return c ? c->getIndex() : 0;
    }
    int coverId(int col, int row) const {
        CandyBlock* c = board()->getCover(col, row);
        return c ? c->getIndex() : 0;
    }

    // Ids of the rectangle of columns [col0, col0 + width) and rows [row0, row0 + height),
    // each row as a space-separated text, top row first: easy to compare with a level layer.
    std::vector<std::string> ids(int col0, int row0, int width, int height) const {
        std::vector<std::string> rows;
        for (int r = row0 + height - 1; r >= row0; --r) {
            std::string line;
            for (int c = col0; c < col0 + width; ++c) {
                char buf[8];
                snprintf(buf, sizeof buf, "%s%d", c == col0 ? "" : " ", id(c, r));
                line += buf;
            }
            rows.push_back(line);
        }
        return rows;
    }

    std::string lastError;
};

}  // namespace boardtest
