// Conveyor belts: reading the level's "belts" property, and the belts' turn on tiny boards
// (closed loops, open belts running sideways and upwards, a level with no belts).
#include "board/Belts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardHarness.h"
#include "ObstacleSupport.h"
#include "RandomPlay.h"
#include "platform/ClippingNode.h"
#include "platform/Sprite.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// The board is 11 by 11 and a cell's index is row * 11 + col, so 5 * 11 + 5 = 60 is the hole. -1
// marks a hole, and the zeros elsewhere count as cells a belt may cross. This lets the parser be
// tested without loading a level.
std::array<int, 121> openBoard() {
    std::array<int, 121> cells{};
    cells[60] = -1;  // one hole at (5, 5)
    return cells;
}

TEST(BeltRecords, ReadFromThePropertyInTravelOrder) {
    std::vector<std::string> problems;
    // The third belt has spaces around its cells and must still be read.
    auto belts = readBelts("0,0;1,0;1,1;0,1|2,3;3,3;4,3| 6,0 ; 6,1 ", openBoard(), &problems);
    ASSERT_EQ(belts.size(), 3u);
    EXPECT_TRUE(problems.empty());
    // Travel order is kept, not sorted: (1, 1) is 12 and (0, 1) is 11, so 12 comes before 11.
    EXPECT_EQ(belts[0].cells, (std::vector<int>{0, 1, 12, 11}));
    EXPECT_EQ(belts[0].first, 0);
    EXPECT_EQ(belts[0].last, 11);
    EXPECT_FALSE(belts[0].open) << "its ends are neighbours: a loop";
    EXPECT_TRUE(belts[1].open);
    // The gap cells carry the belt's end steps one cell further: past (4, 3) is (5, 3), index 38,
    // and before (2, 3) is (1, 3), index 34.
    EXPECT_EQ(belts[1].beyondLast(), 5 + 33);
    EXPECT_EQ(belts[1].beforeFirst(), 1 + 33);
    EXPECT_EQ(belts[2].cells, (std::vector<int>{6, 17}));
    // With two cells the last is next to the first, so the belt counts as a loop.
    EXPECT_FALSE(belts[2].open);
}

TEST(BeltRecords, ABeltThatCannotBeCarriedOutIsLeftOutWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule. In the last one, (10, 0) and (0, 1) have the consecutive indices
    // 10 and 11 but lie on opposite sides of the board, so neighbours have to be judged by column
    // and row, not by index.
    const Case cases[] = {
        {"0,0;1,0;11,0", "off the board"}, {"4,5;5,5;6,5", "is a hole"},  {"0,0;1,0;0,0", "given twice"},
        {"0,0;2,0", "not next to"},        {"3,3", "at least two cells"}, {"0,0;x,1", "col,row"},
        {"0,0;1,0,2", "col,row"},          {"10,0;0,1", "not next to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_TRUE(readBelts(c.text, openBoard(), &problems).empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
    }
    std::vector<std::string> problems;
    // Both belts claim (1, 0), so just one of them may be kept.
    EXPECT_EQ(readBelts("0,0;1,0|1,0;1,1", openBoard(), &problems).size(), 1u) << "one cell, one belt";
    EXPECT_TRUE(readBelts("", openBoard(), &problems).empty());
}

TEST(Belts, AClosedLoopOfFourEndsItsTurnWithTheLastPieceFirst) {
    BoardHarness h;
    ASSERT_TRUE(h.load("belts_loop.tmx")) << h.lastError;
    ASSERT_EQ(h.board()->belts.size(), 1u);
    // A, B, C, D = 1, 2, 3, 4 along the belt (0,0) (1,0) (1,1) (0,1).
    ASSERT_EQ(h.ids(0, 0, 2, 2), (std::vector<std::string>{"4 3", "1 2"}));
    h.board()->makeBeltMove();
    // Six frames are a tenth of a second, which is still inside the slide: the piece is moving
    // while the grid keeps its old ids.
    h.frames(6);
    EXPECT_EQ(h.ids(0, 0, 2, 2), (std::vector<std::string>{"4 3", "1 2"})) << "cells change when moves end";
    EXPECT_TRUE(h.at(0, 0)->isGoing);
    ASSERT_TRUE(h.settle());
    // Along the belt the ids go from 1, 2, 3, 4 to 4, 1, 2, 3. Read top row first, that gives "3
    // 2" over "4 1".
    EXPECT_EQ(h.ids(0, 0, 2, 2), (std::vector<std::string>{"3 2", "4 1"}));
    for (int cell : {0, 1, 11, 12}) EXPECT_NE(h.board()->getChildByTag(cell + 232), nullptr) << cell;
}

// The board and after grids list the top row first, while lastCol and lastRow count from the
// bottom left. Holes read back as 0 in after.
struct OpenCase {
    const char* name;
    std::vector<std::string> board;
    const char* belt;
    std::vector<std::string> after;
    int lastCol, lastRow;     // the last cell of the belt
    platform::Vec2 outwards;  // the way its piece leaves
};

TEST(Belts, AnOpenBeltCarriesItsLastPieceOutAndBackInAtTheFirstCell) {
    // A hole lies past each end of the belt, so there is a cell for the piece to slide out over
    // and another for it to come in from.
    const OpenCase cases[] = {
        {"left to right", {"# 1 2 3 4 #"}, "1,0;2,0;3,0;4,0", {"0 4 1 2 3 0"}, 4, 0, {1, 0}},
        {"right to left", {"# 1 2 3 4 #"}, "4,0;3,0;2,0;1,0", {"0 2 3 4 1 0"}, 1, 0, {-1, 0}},
        {"upwards", {"#", "3", "2", "1", "#"}, "0,1;0,2;0,3", {"0", "2", "1", "3", "0"}, 0, 3, {0, 1}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        BoardPlan plan(c.board);
        plan.properties = {{"belts", c.belt}};
        ASSERT_TRUE(h.loadPlan("belt_open", plan)) << h.lastError;
        ASSERT_EQ(h.board()->belts.size(), 1u);
        EXPECT_TRUE(h.board()->belts[0].open);
        int width = static_cast<int>(boardtest::splitGrid(c.board)[0].size());
        int height = static_cast<int>(c.board.size());
        // No clip square past either end: the piece is seen to leave and to come in.
        for (int gap : {h.board()->belts[0].beyondLast(), h.board()->belts[0].beforeFirst()}) {
            platform::Vec2 centre = GameBoard::cellCentre(gap);
            for (const platform::Rect& r : h.board()->pieceLayer->getStencil())
                EXPECT_FALSE(r.containsPoint(centre)) << "cell " << gap;
        }
        // The pointer is taken before the move so that the same element can be followed. The
        // checks at the end show that this element, not the copy, lands on the first cell.
        CandyBlock* last = h.at(c.lastCol, c.lastRow);
        platform::Vec2 rest = last->getPosition();
        size_t children = h.board()->pieceLayer->getChildrenCount();
        h.board()->makeBeltMove();
        h.frames(9);
        platform::Vec2 moved = last->getPosition() - rest;
        // The dot product measures travel along the outward direction, so one check serves all
        // three cases: a move of -25 in x with outwards (-1, 0) gives +25.
        EXPECT_GT(moved.x * c.outwards.x + moved.y * c.outwards.y, 20.f) << "it slides out past the end";
        EXPECT_EQ(h.board()->pieceLayer->getChildrenCount(), children + 1) << "a copy slides in at the start";
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.board()->pieceLayer->getChildrenCount(), children) << "the copy is gone";
        EXPECT_EQ(h.ids(0, 0, width, height), c.after);
        EXPECT_EQ(last->getPos(), h.board()->belts[0].first);
        EXPECT_EQ(last->getPosition(), CandyBlock::restingPosition(last->getPos()));
    }
}

TEST(Belts, ALevelWithAnEmptyBeltsPropertyHasNoBeltsWhateverItsLayerDraws) {
    BoardHarness h;
    ASSERT_TRUE(h.load("belts_layer_only.tmx")) << h.lastError;
    EXPECT_TRUE(h.board()->belts.empty());
    for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(h.board()->getChildByTag(cell + 232), nullptr);
    std::vector<std::string> before = h.ids(0, 0, 4, 2);
    // With no belts the call must not leave the board busy; this is checked before any frame runs.
    h.board()->makeBeltMove();
    EXPECT_FALSE(h.board()->busy);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.ids(0, 0, 4, 2), before);
}

TEST(Belts, ACakeCarriedOverAnExitCellLeaves) {
    BoardHarness h;
    BoardPlan plan({"17 2 3", "# # #"});
    // The mark is at (1, 0), the hole under the belt's middle cell. One step carries piece 17 from
    // (0, 1) to (1, 1), directly above it.
    plan.symbol = {". . .", ". 1 ."};
    plan.properties = {{"belts", "0,1;1,1;2,1"}};
    ASSERT_TRUE(h.loadPlan("belt_cake", plan)) << h.lastError;
    h.board()->makeBeltMove();
    ASSERT_TRUE(h.settle());
    // The whole row is searched, so a 17 left behind or carried too far fails as well.
    for (int col = 0; col < 3; ++col) EXPECT_NE(h.id(col, 1), 17) << col;
}

// A time bomb that goes off ends the level where it stands: the belts hold still that turn
// and the bomb flies off from its own cell. Once the play goes on (a continue), the board
// rests and the belts carry again at the next turn.
TEST(Belts, ABombGoingOffOnABeltHoldsTheBeltsUntilThePlayGoesOn) {
    BoardHarness h;
    BoardPlan plan({"1 1 2 3", "4 5 1 6", "3 4 5 1", "2 3 4 5"});
    // The bomb (from the piece 3 at (1, 0)) goes off at the end of the first turn with clears.
    plan.properties = {{"belts", "0,0;1,0;2,0;3,0"}, {"init_timer_count_pos", "1,0,1"}};
    ASSERT_TRUE(h.loadPlan("belt_bomb", plan)) << h.lastError;
    CandyBlock* bomb = h.at(1, 0);
    ASSERT_TRUE(bomb && isTimeBomb(bomb->getIndex()));
    // The row is read from the board, not copied from the plan, because the piece at (1, 0) has
    // become a bomb.
    std::vector<std::string> beltBefore = h.ids(0, 0, 4, 1);
    ASSERT_TRUE(h.session.waitUntilTouchable(5));
    // Direction 2 is down: the 2 at (2, 3) trades places with the 1 below it, far from the belt in
    // row 0.
    ASSERT_TRUE(h.swap(2, 3, 2));  // the top row lines up three 1s
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.board()->bombExploded);
    EXPECT_EQ(h.ids(0, 0, 4, 1), beltBefore) << "the belt held still";
    EXPECT_EQ(bomb->getPos(), 1) << "the bomb went off from its own cell";
    // A settled board is therefore not always at rest: settle() has returned true with the bomb
    // still in flight.
    EXPECT_FALSE(boardtest::eachElementAtRest(h)) << "the bomb is still on its way off the board";

    boardtest::continueAfterFailure(h.board());
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(boardtest::eachElementAtRest(h));
    // From here on the bomb pointer is just looked up, not followed, since the element has left
    // the board.
    EXPECT_FALSE(g_pCandys->contains(bomb));
    // A fresh reading is needed, as the bomb's departure changes the row and beltBefore no longer
    // applies.
    std::vector<std::string> beltNow = h.ids(0, 0, 4, 1);
    h.board()->makeBeltMove();
    ASSERT_TRUE(h.settle());
    EXPECT_NE(h.ids(0, 0, 4, 1), beltNow) << "the belt carries again";
    EXPECT_TRUE(boardtest::eachElementAtRest(h));
}

}  // namespace
