// Swap input and the swap rule: which slides are swaps, what the rule answers for each pair,
// and what an accepted, bounced or refused swap does to the board, the move count and the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoardHarness.h"
#include "platform/Audio.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

TEST(SwapInput, SlideToDirection) {
    struct Case {
        float dx, dy;
        int dir;
    } cases[] = {
        {11, 0, 4},    {-11, 0, 3},  {0, 11, 1}, {0, -11, 2},
        {40, 3, 4},    {-3, -40, 2}, {10, 0, 0},  // exactly 10 is not a slide
        {10.9f, 0, 0},                            // the slide is cut to whole units first
        {15, 15, 0},                              // perfectly diagonal
        {-20, 20, 0},  {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameBoard::slideDirection({c.dx, c.dy}), c.dir) << c.dx << "," << c.dy;
}

// One board holds every pair the rule is asked about (no line stands on it):
//   row 3:  4  4  6  4  5  5
//   row 2:  1  6  3 25  2  3        25: a block
//   row 1:  2  1  5 59  4  6        59: a row blaster; the 4 at (4, 1) is under ice
//   row 0:  1  3  1 24 10  2        24: a colour wipe; 10: a monster
BoardPlan swapBoard() {
    BoardPlan plan({"4 4 6 4 5 5", "1 6 3 25 2 3", "2 1 5 59 4 6", "1 3 1 24 10 2"});
    plan.masks = {". . . . . .", ". . . . . .", ". . . . 1 .", ". . . . . ."};
    return plan;
}

TEST(SwapRule, AnswersForEachPair) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("swap_rule", swapBoard())) << h.lastError;
    GameBoard* b = h.board();
    struct Case {
        const char* what;
        int col, row, dir, answer, counted;  // counted: the answer with countMode 1
    } cases[] = {
        {"into a block", 2, 2, 4, -1, -1},
        {"a block itself", 3, 2, 3, -1, -1},
        {"with a piece under ice", 4, 0, 1, -1, -1},
        {"the iced piece itself", 4, 1, 4, -1, -1},
        {"off the board's edge", 0, 0, 3, -1, -1},
        {"into a hole", 5, 3, 4, -1, -1},
        {"from an empty cell", 7, 7, 1, 0, 0},
        {"the moved piece lines up (1 1 1 in row 0)", 1, 1, 2, 1, 2},
        {"only the partner lines up (4 4 4 in row 3)", 2, 3, 4, 2, 2},
        {"no line either way", 0, 3, 2, 0, 0},
        {"two specials", 3, 0, 1, 3, 3},
        {"colour wipe beside a plain piece", 3, 0, 3, 0, 0},
        {"colour wipe beside a monster", 3, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        int pos = c.col + c.row * 11;
        EXPECT_EQ(b->canSwapCandy(pos, c.dir, 0), c.answer) << c.what;
        EXPECT_EQ(b->canSwapCandy(pos, c.dir, 1), c.counted) << c.what << " (counted)";
    }
    // The trial leaves the board as it was.
    EXPECT_EQ(h.ids(0, 0, 6, 4),
              (std::vector<std::string>{"4 4 6 4 5 5", "1 6 3 25 2 3", "2 1 5 59 4 6", "1 3 1 24 10 2"}));
}

int soundsWithId(const platform::RecordingAudioBackend* audio, int id) {
    std::string tag = " id=" + std::to_string(id);
    return static_cast<int>(
        std::count_if(audio->calls().begin(), audio->calls().end(), [&](const std::string& call) {
            return call.size() >= tag.size() && call.compare(call.size() - tag.size(), tag.size(), tag) == 0;
        }));
}

TEST(SwapInput, WhatEachKindOfSwapDoes) {
    struct Case {
        const char* what;
        int col, row, dir;
        bool accepted;
        int selectSounds, errorSounds;
        bool piecesMoved;  // the two cells hold each other's piece right after the touch
    } cases[] = {
        {"a swap that makes a line", 1, 1, 2, true, 1, 0, true},
        {"a swap without a line bounces back", 0, 3, 2, false, 0, 1, false},
        {"a colour wipe with a monster bounces back", 3, 0, 4, false, 0, 1, false},
        {"a refused swap does nothing at all", 2, 2, 4, false, 0, 0, false},
        {"a colour wipe with a plain piece", 3, 0, 3, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owned = std::make_unique<platform::RecordingAudioBackend>();
        platform::RecordingAudioBackend* audio = owned.get();
        platform::Audio::setBackend(std::move(owned));
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("swap_input", swapBoard())) << h.lastError;
        ASSERT_TRUE(h.session.waitUntilTouchable(5));
        int posA = c.col + c.row * 11, posB = GameBoard::getPos(posA, c.dir);
        CandyBlock* a = h.board()->getCandy(posA);
        CandyBlock* b = h.board()->getCandy(posB);
        audio->clear();
        EXPECT_EQ(h.swap(c.col, c.row, c.dir), c.accepted);
        EXPECT_EQ(h.board()->movesMade, c.accepted ? 1 : 0);
        EXPECT_EQ(soundsWithId(audio, 11), c.selectSounds);
        EXPECT_EQ(soundsWithId(audio, 55), c.errorSounds);
        if (b) {
            EXPECT_EQ(h.board()->getCandy(posA) == b, c.piecesMoved);
        }
        ASSERT_TRUE(h.settle());
        if (!c.accepted) {
            EXPECT_EQ(h.board()->getCandy(posA), a) << "a refused or bounced piece is back in its cell";
            EXPECT_EQ(a->getPosition(), CandyBlock::restingPosition(posA));
        }
    }
    platform::Audio::setBackend(std::make_unique<platform::RecordingAudioBackend>());
}

TEST(SwapInput, SlidesTooShortOrDuringATurnAreNotSwaps) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("swap_gate", swapBoard())) << h.lastError;
    ASSERT_TRUE(h.session.waitUntilTouchable(5));
    EXPECT_FALSE(h.session.slide(1, 1, {0, -10}));
    EXPECT_FALSE(h.session.slide(1, 1, {-12, -12}));
    EXPECT_EQ(h.board()->movesMade, 0);
    EXPECT_TRUE(h.session.slide(1, 1, {0, -12}));
    // The turn is open: the next touch is refused until the board has settled.
    EXPECT_FALSE(h.board()->canTakeTouch());
    EXPECT_FALSE(h.swap(2, 3, 4));
    EXPECT_EQ(h.board()->movesMade, 1);
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(h.board()->canTakeTouch());
}

}  // namespace
