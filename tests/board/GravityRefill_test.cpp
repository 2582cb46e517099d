// Gravity and refill: straight falls, diagonal slides around blocks, portals, entry cells, the
// weighted draw of new pieces and the starting board without ready-made lines.
#include <gtest/gtest.h>

#include <map>

#include "BoardHarness.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// 69 in "jewels" lays out nothing, so a starting board can begin with empty cells.
TEST(Gravity, AGapUnderABlockFillsDiagonallyOnlyFromAPieceThatCannotFallStraight) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<std::string> after;
    } cases[] = {
        // (0, 2) sits on a piece: it slides down-right into the gap under the block.
        {"up-left first", {"2 25 3", "4 69 5", "6 1 6"}, {"0 25 3", "4 2 5", "6 1 6"}},
        // (0, 2) can fall into (0, 1) below it, so the gap takes the up-right piece instead.
        {"up-right when up-left can fall", {"2 25 3", "69 69 5", "6 1 6"}, {"0 25 0", "2 3 5", "6 1 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("diagonal", BoardPlan(c.board))) << h.lastError;
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.ids(0, 0, 3, 3), c.after);
    }
}

TEST(Gravity, PortalsFeedAnExitBelowAHoleFromTheirEntrance) {
    struct Case {
        const char* what;
        std::string channelsTop;  // where the entrance (1) is
        int exitId, entranceCol, entranceIdAfter;
    } cases[] = {
        {"entrance in column 1 feeds the exit in column 3", ". 1 . . .", 4, 1, 0},
        {"an entrance in column 0 never feeds", "1 . . . .", 0, 0, 3},
        {"an entrance holding a block feeds nothing", ". . 1 . .", 0, 2, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        BoardPlan plan({"3 4 25 # 25", "1 2 3 69 4", "5 6 5 6 5"});
        plan.channels = {c.channelsTop, ". . . 17 .", ". . . . ."};
        ASSERT_TRUE(h.loadPlan("portal", plan)) << h.lastError;
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.id(3, 1), c.exitId);
        EXPECT_EQ(h.id(c.entranceCol, 2), c.entranceIdAfter);
    }
}

TEST(Refill, EmptiedCellsRefillFromTheEntryCellOfTheirColumn) {
    BoardHarness h;
    // One column of five with its entry cell at the top; new pieces can only be id 2.
    BoardPlan plan({"3", "1", "4", "1", "3"});
    plan.properties = {{"fall_point", "0,4"}, {"ColorProbability", "0,7"}};
    ASSERT_TRUE(h.loadPlan("refill_column", plan)) << h.lastError;
    GameBoard* b = h.board();
    b->deleteCandy(h.at(0, 1), 0);
    b->deleteCandy(h.at(0, 3), 0);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.ids(0, 0, 1, 5), (std::vector<std::string>{"2", "2", "3", "4", "3"}));
    for (CandyBlock* c : *g_pCandys) EXPECT_LE(c->getPos(), 120) << "a new piece was left above the board";
}

TEST(Refill, AColumnWithoutEntryPointIsNotRefilledFromAbove) {
    BoardHarness h;
    BoardPlan plan({"3 1", "1 3", "3 1"});
    plan.properties = {{"fall_point", "1,2"}, {"ColorProbability", "0,7"}};
    ASSERT_TRUE(h.loadPlan("refill_two_columns", plan)) << h.lastError;
    h.board()->deleteCandy(h.at(0, 2), 0);  // top of the column without entry point
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.id(0, 2), 0);
    h.board()->deleteCandy(h.at(1, 2), 0);  // the other column refills
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.id(1, 2), 2);
}

// Takes the piece at (col, row) off the board at once, without a hit or a refill.
void takeOff(BoardHarness& h, int col, int row) {
    CandyBlock* c = h.at(col, row);
    ASSERT_NE(c, nullptr);
    platform::RefPtr<CandyBlock> keep(c);
    g_pCandys->eraseObject(c);
    c->removeFromParent();
}

TEST(Gravity, StraightFallLooksDownToTheBottomRow) {
    struct Case {
        const char* what;
        std::vector<std::string> column;  // top first; the asked piece is at the top (row 3)
        std::vector<int> emptyRows;       // taken off after the layout
        std::vector<std::string> masks;
        bool canFall;
    } cases[] = {
        {"an empty cell right below", {"2", "1", "3", "1"}, {2}, {}, true},
        {"a gap further down", {"2", "1", "3", "1"}, {1}, {}, true},
        {"an empty cell in row 0", {"2", "1", "3", "1"}, {0}, {}, true},
        {"pieces down to the bottom row", {"2", "1", "3", "1"}, {}, {}, false},
        {"a block below", {"2", "25", "3", "1"}, {1}, {}, false},
        {"a hole below", {"2", "#", "3", "1"}, {1}, {}, false},
        {"a piece under ice below", {"2", "1", "3", "1"}, {1}, {".", "1", ".", "."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        BoardPlan plan(c.column);
        plan.masks = c.masks;
        ASSERT_TRUE(h.loadPlan("review_a_straight_fall", plan)) << h.lastError;
        for (int row : c.emptyRows) takeOff(h, 0, row);
        EXPECT_EQ(h.board()->isCanFallForCol(0, 3), c.canFall);
    }
}

// The 3 at (1, 1) stands right above an empty bottom cell: it falls into it. Only the 4
// behind it, which then has nowhere to fall in its column, slides round the chocolate machine
// into (0, 0).
TEST(Gravity, APieceAboveAnEmptyBottomCellFallsStraightIntoIt) {
    BoardHarness h;
    ASSERT_TRUE(
        h.loadPlan("bottom_row_fall", BoardPlan({"17 5 17 17", "17 4 17 17", "42 3 1 17", "1 1 2 17"})))
        << h.lastError;
    ASSERT_TRUE(h.swap(2, 1, 2));  // the 1 comes down: 1 1 1 along the bottom row
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.ids(0, 0, 2, 3), (std::vector<std::string>{"17 17", "42 5", "4 3"}));
}

// Draws many new pieces and returns how often each id came.
std::map<int, double> drawShares(GameBoard* b, int draws) {
    std::map<int, double> share;
    for (int i = 0; i < draws; ++i) share[b->getCandyIndex()] += 1.0 / draws;
    return share;
}

TEST(Refill, WeightedDrawTakesTheWeightWhoseRunningSumReachesTheDraw) {
    // r = random mod 100 picks id 1 for r = 0..30 (31 values: r equal to the running sum
    // still picks that weight), id 2 for 31..60, id 3 for 61..90 and id 4 for 91..99.
    BoardHarness h;
    BoardPlan plan({"1 2", "2 1"});
    plan.properties = {{"ColorProbability", "30,30,30,10"}};
    ASSERT_TRUE(h.loadPlan("weights", plan)) << h.lastError;
    srand48(7);
    auto share = drawShares(h.board(), 200000);
    EXPECT_EQ(share.size(), 4u) << "only ids 1 to 4 have a weight";
    EXPECT_NEAR(share[1], 0.31, 0.005);
    EXPECT_NEAR(share[2], 0.30, 0.005);
    EXPECT_NEAR(share[3], 0.30, 0.005);
    EXPECT_NEAR(share[4], 0.09, 0.005);
}

TEST(Refill, AZeroWeightIsNeverDrawn) {
    BoardHarness h;
    BoardPlan plan({"1 2", "2 1"});
    plan.properties = {{"ColorProbability", "10,0,10"}};
    ASSERT_TRUE(h.loadPlan("zero_weight", plan)) << h.lastError;
    srand48(3);
    auto share = drawShares(h.board(), 100000);
    EXPECT_EQ(share.count(2), 0u);
    EXPECT_NEAR(share[1], 11.0 / 20, 0.01);
    EXPECT_NEAR(share[3], 9.0 / 20, 0.01);
}

TEST(StartingBoard, NoReadyMadeLineWhateverTheSeed) {
    BoardPlan plan;
    std::string randomRow = ". . . . . . . . . . .";
    plan.jewels.assign(11, randomRow);
    plan.properties = {{"fall_point", "0,10;1,10;2,10;3,10;4,10;5,10;6,10;7,10;8,10;9,10;10,10"},
                       {"ColorProbability", "10,10,10,10"}};  // four colours: lines are common
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("random_start", plan, 10, seed)) << h.lastError;
        EXPECT_EQ(h.board()->findBestLine(nullptr), nullptr);
        EXPECT_EQ(g_pCandys->size(), 121u);
    }
}

TEST(StartingBoard, ALineThatCannotBeBrokenStillEndsTheStartingFill) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::string weights;
    } cases[] = {
        {"one colour only", {". . .", ". . .", ". . ."}, "10"},
        {"a line of special pieces", {"51 51 51", "2 3 2", "3 2 3"}, "10,10,10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        BoardPlan plan(c.board);
        plan.properties = {{"ColorProbability", c.weights}};
        ASSERT_TRUE(h.loadPlan("unbreakable", plan)) << h.lastError;
        EXPECT_NE(h.board()->findBestLine(nullptr), nullptr);
    }
}

}  // namespace
