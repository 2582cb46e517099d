// The flat cell facts the line scan and the searches read: what each kind of cell says, that
// they follow the board through moves, hits and overlay changes, and that a change made
// behind their back is caught by the check against the element lists.
#include "board/CellFacts.h"

#include <gtest/gtest.h>

#include <string>

#include "BoardHarness.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// Row 0 (bottom, last in the plan): a piece under ice, a piece under a lock, a block, a cake,
// a plain piece, a hole and a special piece. Above it plain pieces of two colours.
BoardPlan mixedCells() {
    BoardPlan plan({"3 4 3 4 3 4 3",  //
                    "1 1 37 17 2 # 51"});
    plan.masks = {". . . . . . .",  //
                  "1 2 . . . . ."};
    return plan;
}

TEST(CellFacts, SayWhatEachCellHolds) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("facts_mixed", mixedCells())) << h.lastError;
    ASSERT_TRUE(h.settle());
    const CellFacts& f = cellFacts();
    struct Case {
        int col;
        uint8_t key, kind, special, overlay;
    } cases[] = {
        {0, 0x80 | 1, 1, 0, 1},               // ice lets the piece line up
        {1, 0, 1, 0, 1},                      // a lock holds it out of lines
        {2, 0, 2, 0, 0},                      // a block never lines up
        {3, 0, 1, 0, 0},                      // nor does a cake
        {4, 0x80 | 2, 1, 0, 0},               // a plain piece of colour 2
        {5, 0, CellFacts::kNoElement, 0, 0},  // a hole holds nothing
        {6, 0x80 | 1, 1, SPECIAL_COLUMN, 0},  // a special keeps its colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        auto i = static_cast<size_t>(c.col);
        EXPECT_EQ(f.key[i], c.key);
        EXPECT_EQ(f.kind[i], c.kind);
        EXPECT_EQ(f.special[i], c.special);
        EXPECT_EQ(f.overlay[i], c.overlay);
    }
}

TEST(CellFacts, FollowSwapsHitsAndOverlays) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("facts_mixed", mixedCells())) << h.lastError;
    ASSERT_TRUE(h.settle());
    GameBoard* b = h.board();

    // The lock breaks: the piece beneath may line up again.
    CandyBlock* lock = b->getMask(1, 0);
    ASSERT_NE(lock, nullptr);
    b->deleteCandy(b->getCandy(1, 0), 0);
    ASSERT_EQ(b->getMask(1, 0), nullptr);
    EXPECT_EQ(cellFacts().key[1], 0x80 | 1);
    EXPECT_EQ(cellFacts().overlay[1], 0);

    // A piece turned special, and an element moved to another cell, are seen at once.
    b->getCandy(4, 0)->runCandyAction(SPECIAL_ROW);
    EXPECT_EQ(cellFacts().special[4], SPECIAL_ROW);
    CandyBlock* moved = b->getCandy(0, 1);
    moved->setPos(5 + 11 * 1);
    EXPECT_EQ(cellFacts().key[11], 0);
    EXPECT_EQ(cellFacts().kind[11], CellFacts::kNoElement);
    EXPECT_EQ(cellFacts().key[16], 0x80 | 3);
    EXPECT_TRUE(cellFactsMatchElements());
}

TEST(CellFacts, AChangeBehindTheirBackIsCaught) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("facts_mixed", mixedCells())) << h.lastError;
    ASSERT_TRUE(h.settle());
    cellFacts();
    // Ice turned into a lock by writing the value alone: the facts still say "lines up".
    CandyBlock* ice = h.board()->getMask(0, 0);
    ASSERT_NE(ice, nullptr);
    ice->maskValue = 2;
    std::string difference;
    EXPECT_FALSE(cellFactsMatchElements(&difference));
    EXPECT_NE(difference.find("cell 0"), std::string::npos) << difference;
    // The update call puts it right.
    cellChanged(0);
    EXPECT_TRUE(cellFactsMatchElements(&difference)) << difference;
    EXPECT_EQ(cellFacts().key[0], 0);
}

}  // namespace
