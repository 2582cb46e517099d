// Test helpers for the board: load a fixture level into a board running in a headless scene,
// step frames until it settles, swap through the touch handlers and read the board back as a
// grid of element ids. Rows of a grid are listed top (row 10) first, like the level file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"

namespace boardtest {

inline std::string fixturePath(const std::string& name) {
    return std::string(SUGARY_FIXTURES) + "/levels/" + name;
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
