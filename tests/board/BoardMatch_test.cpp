// Match resolution: which special a line makes, where it lands, the level gates, the score
// marks, bombs and merges in a line, and lines under ice. The boards have no entry points, so
// nothing new falls in and each result follows from the board alone.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "shell/PlayerState.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

struct SpecialCase {
    const char* what;
    int level;
    std::vector<std::string> board;  // top row first
    int col, row, dir;               // the swap
    int specialCol, specialRow;      // where a special should stand (-1: none anywhere)
    int specialId, specialType;
    int score;  // marks of every destroyed piece
};

int countSpecials(const BoardHarness&) {
    int n = 0;
    for (CandyBlock* c : *g_pCandys) n += c->getSpecial() != SPECIAL_NONE;
    return n;
}

TEST(BoardMatch, SpecialsByShapePlaceAndLevel) {
    const std::vector<std::string> four = {"3 4 5 6 2", "6 5 4 3 6", "2 3 1 4 5", "1 1 2 1 3"};
    const std::vector<std::string> cross = {"5 6 1 5 6", "6 5 1 6 5", "1 1 4 2 3", "2 3 1 4 5"};
    const std::vector<std::string> five = {"3 4 5 6 3", "2 3 1 4 5", "1 1 2 1 1"};
    const SpecialCase cases[] = {
        // A moved piece finishing a line of four: a row blaster in the moved piece's cell.
        {"line of four, level 2", 2, four, 2, 1, 2, 2, 0, 51, SPECIAL_ROW, 40 + 30 + 20 + 20},
        {"line of four, level 1", 1, four, 2, 1, 2, -1, -1, 0, 0, 40 + 30 + 20 + 10},
        // Crossing lines: a bomb where they meet (the moved piece).
        {"cross, level 3", 3, cross, 2, 0, 1, 2, 1, 52, SPECIAL_BOMB, 50 + 50 + 40 + 30 + 20},
        {"cross, level 2", 2, cross, 2, 0, 1, -1, -1, 0, 0, 50 + 40 + 30 + 20 + 10},
        // A line of five: the colour wipe (id 24) from level 4 on.
        {"line of five, level 4", 4, five, 2, 1, 2, 2, 0, 24, SPECIAL_WIPE, 50 + 40 + 30 + 30 + 20},
        {"line of five, level 3", 3, five, 2, 1, 2, -1, -1, 0, 0, 50 + 40 + 30 + 20 + 10},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("fire_shape", BoardPlan(c.board), c.level)) << h.lastError;
        ASSERT_TRUE(h.swap(c.col, c.row, c.dir));
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(g_nScore, c.score);
        if (c.specialCol < 0) {
            EXPECT_EQ(countSpecials(h), 0);
        } else {
            EXPECT_EQ(countSpecials(h), 1);
            EXPECT_EQ(h.id(c.specialCol, c.specialRow), c.specialId);
            EXPECT_EQ(h.special(c.specialCol, c.specialRow), c.specialType);
        }
        EXPECT_EQ(h.board()->findBestLine(nullptr), nullptr) << "a line was left standing";
        EXPECT_EQ(h.board()->movesMade, 1);
    }
}

TEST(BoardMatch, ALineOfFourMadeByACascadeGetsItsSpecialInItsSecondCell) {
    // The swap makes a vertical three in column 2; the 1 above it falls into row 0 and
    // completes 1 1 1 1, which no piece of the player's is part of.
    BoardHarness h;
    ASSERT_TRUE(
        h.loadPlan("cascade_four", BoardPlan({"3 4 1 5 6", "4 5 2 6 3", "5 6 3 2 4", "1 1 2 1 3"}), 2));
    ASSERT_TRUE(h.swap(3, 1, 3));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.id(1, 0), 51);
    EXPECT_EQ(h.special(1, 0), SPECIAL_ROW);
    EXPECT_EQ(countSpecials(h), 1);
    EXPECT_EQ(g_nScore, (30 + 20 + 10) + (40 + 30 + 30 + 20));
    // Column 2 has nothing above it: its neighbours' pieces slide in diagonally.
    EXPECT_EQ(h.ids(0, 0, 5, 4),
              (std::vector<std::string>{"0 0 0 0 0", "3 5 0 6 3", "4 6 5 6 4", "5 51 4 3 3"}));
}

TEST(BoardMatch, TwoSeparateLinesGoInTheSameFrame) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("two_lines", BoardPlan({"3 4 5 6 3", "2 2 1 4 5", "1 1 2 3 6"}), 10));
    ASSERT_TRUE(h.swap(2, 1, 2));
    // Step until the first clear: both lines must be gone in that frame.
    for (int frames = 0; h.at(0, 0) && h.at(0, 1); ++frames) {
        ASSERT_LT(frames, 120) << "nothing was cleared";
        h.frames(1);
    }
    EXPECT_EQ(h.at(0, 0), nullptr);
    EXPECT_EQ(h.at(0, 1), nullptr);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(g_nScore, 2 * (30 + 20 + 10));
    // The 6 of column 3 cannot fall in its own column and slides down-left into the gap.
    EXPECT_EQ(h.ids(0, 0, 5, 3), (std::vector<std::string>{"0 0 0 0 3", "0 0 6 4 5", "3 4 5 3 6"}));
}

TEST(BoardMatch, ABombInALineBlinksFirstAndMakesNoNewSpecial) {
    BoardHarness h;
    ASSERT_TRUE(
        h.loadPlan("bomb_in_line", BoardPlan({"4 5 6 2 3", "5 6 2 3 4", "6 2 1 4 5", "52 1 3 5 6"}), 10));
    CandyBlock* bomb = h.at(0, 0);
    ASSERT_EQ(bomb->getSpecial(), SPECIAL_BOMB);
    ASSERT_TRUE(h.swap(2, 1, 2));
    h.frames(30);  // 0.5 s: the line has gone, the bomb is still blinking
    EXPECT_EQ(h.at(0, 0), bomb);
    EXPECT_TRUE(bomb->bombBlinking);
    EXPECT_FALSE(bomb->bombArmed);
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(g_pCandys->contains(bomb));
    EXPECT_EQ(countSpecials(h), 0);
}

// Three bombs of one colour in a row: the match only starts their blinks (they ignore the
// hits that follow), so the row must not count as a line again until they have gone off.
// First with the blinks started by hand, then by the board's own match resolution.
TEST(BoardMatch, ALineOfBombsBlinksOnceAndThenGoesOff) {
    for (bool startedByTheMatch : {false, true}) {
        SCOPED_TRACE(startedByTheMatch ? "blinks started by the match" : "blinks started by hand");
        BoardHarness h;
        ASSERT_TRUE(
            h.loadPlan("bomb_line", BoardPlan({"4 5 6 2 3", "5 6 2 3 4", "6 2 1 4 5", "2 3 6 5 6"}), 10));
        ASSERT_TRUE(h.settle());
        GameBoard* b = h.board();
        for (int col = 0; col < 3; ++col) h.at(col, 0)->initWithIndex(52, col);  // colour-1 bombs
        std::vector<CandyBlock*> bombs = {h.at(0, 0), h.at(1, 0), h.at(2, 0)};
        ASSERT_NE(b->findBestLine(nullptr), nullptr);

        if (startedByTheMatch) {
            ASSERT_TRUE(b->deleteEquals());
        } else {
            for (CandyBlock* bomb : bombs) b->deleteCandy(bomb, 0);
        }
        for (CandyBlock* bomb : bombs) {
            EXPECT_TRUE(bomb->bombBlinking);
            EXPECT_TRUE(g_pCandys->contains(bomb));
        }
        ASSERT_EQ(b->findBestLine(nullptr), nullptr) << "a line of blinking bombs cannot be cleared";

        h.frames(90);  // 1.5 s: the three blinks of 0.44 s are over
        for (CandyBlock* bomb : bombs) EXPECT_FALSE(g_pCandys->contains(bomb));
        ASSERT_TRUE(h.settle());
    }
}

TEST(BoardMatch, ThreeSmallPiecesMergeIntoALargeOneInTheMiddle) {
    for (bool iced : {false, true}) {
        SCOPED_TRACE(iced ? "one of them iced" : "no ice");
        BoardHarness h;
        BoardPlan plan({"3 4 8 5 6", "8 8 2 1 3"});
        if (iced) plan.masks = {". . . . .", "1 . . . ."};
        ASSERT_TRUE(h.loadPlan("merge", plan, 10)) << h.lastError;
        ASSERT_TRUE(h.swap(2, 1, 2));
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.ids(0, 0, 5, 2), (std::vector<std::string>{"0 4 0 5 6", "3 7 2 1 3"}));
        EXPECT_EQ(h.maskId(0, 0), 0);
    }
}

TEST(BoardMatch, IceKeepsThePieceAndShieldsItsNeighbours) {
    // Without ice the rock beside the line is hit, and the gaps fill from row 1: the 4 falls
    // straight into (1, 0), and nothing can reach (0, 0) (the rock holds column 0, the 4 had
    // somewhere to fall in its own column and row 2 is off the map).
    struct Case {
        bool iced;
        int pieceLeft;  // id left at (0, 0)
        int rock;       // id of the rock above it afterwards
        int second;     // id at (1, 0) afterwards
    } cases[] = {{true, 1, 30, 4}, {false, 0, 31, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iced ? "iced" : "plain");
        BoardHarness h;
        BoardPlan plan({"30 4 1 5 6", "1 1 2 3 4"});
        if (c.iced) plan.masks = {". . . . .", "1 . . . ."};
        ASSERT_TRUE(h.loadPlan("ice_match", plan, 10)) << h.lastError;
        ASSERT_TRUE(h.swap(2, 1, 2));
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.id(0, 0), c.pieceLeft);
        EXPECT_EQ(h.id(0, 1), c.rock);
        EXPECT_EQ(h.maskId(0, 0), 0);
        EXPECT_EQ(h.id(1, 0), c.second);
    }
}

TEST(BoardMatch, WhatLinesUp) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        bool line;
    } cases[] = {
        {"three plain pieces", {"1 1 1"}, true},
        {"monster, time bomb and plain of one colour", {"12 47 4"}, true},
        {"special pieces of one colour", {"53 54 2"}, true},
        {"large pieces", {"7 7 7"}, true},
        {"small pieces", {"8 8 8"}, true},
        {"large with small", {"7 8 7"}, false},
        {"lollipops", {"15 15 15"}, false},
        {"double lollipops", {"29 29 29"}, false},
        {"cakes", {"17 17 17"}, false},
        {"blocks", {"25 25 25"}, false},
        {"coloured blocks of one colour", {"36 36 36"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        // The starting fill would break the line: lay it out, then read it back.
        ASSERT_TRUE(h.loadPlan("what_lines_up", BoardPlan({"2 3 2"}), 10));
        GameBoard* b = h.board();
        for (int col = 0; col < 3; ++col) {
            int id = atoi(boardtest::splitGrid(c.board)[0][col].c_str());
            h.at(col, 0)->initWithIndex(id, col);
        }
        EXPECT_EQ(b->getCanBeBrokenCandys(h.at(0, 0)) != 0, c.line);
    }
}

TEST(BoardMatch, LockedPiecesStayOutOfLinesIcedOnesDoNot) {
    for (int mask : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mask);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("locked_line", BoardPlan({"2 3 2", "1 3 1"}), 10));
        h.board()->createMask(mask, 1);
        h.at(1, 0)->initWithIndex(1, 1);
        bool lines = h.board()->getCanBeBrokenCandys(h.at(0, 0)) != 0;
        EXPECT_EQ(lines, mask == 1);
    }
}

}  // namespace
