// Chocolate, vines, time bombs, cakes and baskets: what each does at the end of a turn (or
// when it breaks), on tiny boards written in the tables below. Grids list the top row first;
// ids: 1-6 plain pieces, 17 cake, 25 block, 42 chocolate machine, 43 chocolate, 44-49 time
// bombs, 68 vine seed, 73-78 baskets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardHarness.h"
#include "board/CshatterSprite.h"
#include "platform/ClippingNode.h"
#include "play/PlayState.h"
#include "shell/PlayerState.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// Takes the plan by value, so a temporary can be wrapped inside a call; the property is appended,
// and one of the same name already there is not replaced.
BoardPlan withProperty(BoardPlan plan, const char* name, const char* value) {
    plan.properties.push_back({name, value});
    return plan;
}

// [SECTION] Chocolate

struct ChocolateCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> masks;  // empty: no overlays
    std::vector<std::string> after;  // the board after one chocolate turn
};

// makeChocolate() is called directly, without a swap or the rest of a turn. In the lower-chocolate
// case (0, 2) could take the 1 below it and (2, 0) the 2 above it; the 2 turns, and the 1 stays
// because a turn adds one cell.
TEST(Chocolate, SpreadsToOneFreePlainPieceBesideTheFirstChocolateFromTheBottom) {
    const ChocolateCase cases[] = {
        {"the only plain neighbour",
         {"25 2 25", "25 43 25", "25 25 25"},
         {},
         {"25 43 25", "25 43 25", "25 25 25"}},
        {"the machine spreads too",
         {"25 25 25", "3 42 25", "25 25 25"},
         {},
         {"25 25 25", "43 42 25", "25 25 25"}},
        {"the lower chocolate goes first",
         {"43 25 25", "1 25 2", "25 25 43"},
         {},
         {"43 25 25", "1 25 43", "25 25 43"}},
        {"a piece under ice is not taken",
         {"25 2 25", "25 43 25", "25 25 25"},
         {". 1 .", ". . .", ". . ."},
         {"25 2 25", "25 43 25", "25 25 25"}},
        {"chocolate under ice does not spread",
         {"25 2 25", "25 43 25", "25 25 25"},
         {". . .", ". 1 .", ". . ."},
         {"25 2 25", "25 43 25", "25 25 25"}},
        {"a block beside it stays",
         {"25 26 25", "25 43 25", "25 25 25"},
         {},
         {"25 26 25", "25 43 25", "25 25 25"}},
    };
    for (const ChocolateCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        // The spread is switched on by the property being there: with the value "0" chocolate
        // still grows, and without the property it does not.
        BoardPlan plan = withProperty(BoardPlan(c.board), "is_chocolate", "0");
        plan.masks = c.masks;
        ASSERT_TRUE(h.loadPlan("chocolate", plan)) << h.lastError;
        h.board()->makeChocolate();
        EXPECT_EQ(h.ids(0, 0, 3, 3), c.after);
    }
}

TEST(Chocolate, OneCellAtMostPerTurnAndNoneWithoutTheSetting) {
    const std::vector<std::string> board = {"25 2 25", "3 43 4", "25 5 25"};
    for (bool chocolateLevel : {true, false}) {
        SCOPED_TRACE(chocolateLevel);
        BoardHarness h;
        BoardPlan plan(board);
        if (chocolateLevel) plan = withProperty(plan, "is_chocolate", "0");
        ASSERT_TRUE(h.loadPlan("chocolate_count", plan)) << h.lastError;
        h.board()->makeChocolate();
        // Which of the four plain neighbours is taken is not fixed here, so count cells instead of
        // comparing boards: 1 + 1 = 2 with the setting, 1 without.
        int chocolate = 0;
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) chocolate += h.id(col, row) == 43;
        EXPECT_EQ(chocolate, chocolateLevel ? 2 : 1);
    }
}

TEST(Chocolate, BrokenChocolateStopsTheSpreadForThatTurnOnly) {
    BoardHarness h;
    // The chocolate at (1, 1) keeps a free neighbour, the 2 at (1, 2), after the other one breaks,
    // so it could still spread if the break did not hold it back.
    BoardPlan plan = withProperty(BoardPlan({"25 2 43", "25 43 25", "25 25 25"}), "is_chocolate", "0");
    ASSERT_TRUE(h.loadPlan("chocolate_hit", plan)) << h.lastError;
    h.board()->deleteCandy(h.at(2, 2));  // one chocolate broken during the turn
    h.frames(2);
    EXPECT_TRUE(h.board()->chocolateDeleted);
    // This call uses up chocolateDeleted: it clears the flag instead of spreading, which lets the
    // second call spread.
    h.board()->makeChocolate();
    EXPECT_EQ(h.id(1, 2), 2) << "no spread at the end of the turn it was hit";
    EXPECT_FALSE(h.board()->chocolateDeleted);
    h.board()->makeChocolate();
    EXPECT_EQ(h.id(1, 2), 43) << "the next turn it spreads again";
}

TEST(Chocolate, ASpecialPieceTurnedToChocolateLosesItsSpecial) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("chocolate_special",
                           withProperty(BoardPlan({"25 2 25", "25 43 25", "25 25 25"}), "is_chocolate", "0")))
        << h.lastError;
    h.at(1, 2)->runCandyAction(SPECIAL_ROW);
    h.board()->makeChocolate();
    EXPECT_EQ(h.id(1, 2), 43);
    EXPECT_EQ(h.special(1, 2), SPECIAL_NONE);
}

// [SECTION] Vines

struct VineCase {
    const char* name;
    std::vector<std::string> masks;  // seed at (1, 0); 4 vine lock, 5 watered tip
    std::vector<std::string> after;  // overlay ids after one vine turn
};

// In the overlay ids, 71 is a lock, 72 the watered tip and 69 ice. Growing turns the old tip into
// a lock and puts a new tip above: in the first case (1, 2) goes from 72 to 71 and (1, 3) becomes
// 72. When ice or the top of the board is in the way, the overlays stay as they were.
TEST(Vines, AnActiveSeedGrowsItsVineOneCellUpPastItsOwnLocks) {
    const VineCase cases[] = {
        {"grows above the watered tip",
         {". . .", ". . .", ". 5 .", ". 4 .", ". . ."},
         {"0 0 0", "0 72 0", "0 71 0", "0 71 0", "0 0 0"}},
        {"a bare seed grows into the cell above it",
         {". . .", ". . .", ". . .", ". . .", ". . ."},
         {"0 0 0", "0 0 0", "0 0 0", "0 72 0", "0 0 0"}},
        {"ice above stops it",
         {". . .", ". 1 .", ". 5 .", ". 4 .", ". . ."},
         {"0 0 0", "0 69 0", "0 72 0", "0 71 0", "0 0 0"}},
        {"the top of the board stops it",
         {". 5 .", ". 4 .", ". 4 .", ". 4 .", ". . ."},
         {"0 72 0", "0 71 0", "0 71 0", "0 71 0", "0 0 0"}},
    };
    for (const VineCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        BoardPlan plan =
            withProperty(BoardPlan({"2 3 4", "5 6 2", "3 4 5", "6 2 3", "25 68 25"}), "is_vine", "1");
        plan.masks = c.masks;
        ASSERT_TRUE(h.loadPlan("vine", plan)) << h.lastError;
        ASSERT_EQ(h.board()->vineSeeds.size(), 1u);
        h.board()->makeWaterGrowp();
        std::vector<std::string> overlays;
        for (int row = 4; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < 3; ++col) line += (col ? " " : "") + std::to_string(h.maskId(col, row));
            overlays.push_back(line);
        }
        EXPECT_EQ(overlays, c.after);
        // The turn uses up the activity even when the vine was blocked, so a seed needs activating
        // again before it can grow.
        EXPECT_FALSE(h.board()->vineSeeds.at(0)->isVineActive);
    }
}

TEST(Vines, ASeedThatIsNotActiveDoesNotGrow) {
    BoardHarness h;
    BoardPlan plan = withProperty(BoardPlan({"2 3 4", "5 6 2", "25 68 25"}), "is_vine", "1");
    ASSERT_TRUE(h.loadPlan("vine_idle", plan)) << h.lastError;
    // A seed is active once loaded, as the growth cases rely on, so it has to be switched off by
    // hand here.
    h.board()->vineSeeds.at(0)->isVineActive = false;
    h.board()->makeWaterGrowp();
    EXPECT_EQ(h.maskId(1, 1), 0);
}

// [SECTION] Time bombs

// A swap that lines up three on the board, found with the board's own rule.
bool findLineSwap(BoardHarness& h, int* col, int* row, int* dir) {
    // Tries positions from 0 up, so the lowest row first, and for each the directions 1 to 4; the
    // first hit wins. Position 25 gives column 25 % 11 = 3 and row 25 / 11 = 2.
    for (int pos = 0; pos < GameBoard::kCells; ++pos)
        for (int d = 1; d <= 4; ++d)
            if (h.board()->canSwapCandy(pos, d, 0) > 0) {
                *col = pos % 11, *row = pos / 11, *dir = d;
                return true;
            }
    // The outputs are left unset here, so a caller has to check the result before using them.
    return false;
}

TEST(TimeBombs, ABombOfFiveGoesOffAtTheEndOfTheFifthTurnWithClears) {
    BoardHarness h;
    // A refilling 6 by 6 board; the bomb sits under a lock, so no line takes it.
    BoardPlan plan(
        {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    // A fall point in row 5 of each of the six columns refills the board after clears, so it can
    // supply swaps for five turns. The timer entry is count, row, column: 5 at (0, 0).
    plan.properties = {{"fall_point", "0,5;1,5;2,5;3,5;4,5;5,5"}, {"init_timer_count_pos", "5,0,0"}};
    plan.masks = {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "2 . . . . ."};
    ASSERT_TRUE(h.loadPlan("time_bomb", plan, 1, 7)) << h.lastError;
    CandyBlock* bomb = h.at(0, 0);
    ASSERT_TRUE(bomb && isTimeBomb(bomb->getIndex()));
    ASSERT_EQ(bomb->getTimeCount(), 5);
    for (int turn = 1; turn <= 5; ++turn) {
        SCOPED_TRACE(turn);
        // Checked before each turn, so a bomb going off at 1 instead of 0 would be caught at the
        // start of the fifth.
        EXPECT_FALSE(h.board()->bombExploded);
        int col, row, dir;
        ASSERT_TRUE(findLineSwap(h, &col, &row, &dir));
        ASSERT_TRUE(h.session.waitUntilTouchable(5));
        ASSERT_TRUE(h.swap(col, row, dir));
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(bomb->getTimeCount(), 5 - turn);
    }
    EXPECT_TRUE(h.board()->bombExploded);
    EXPECT_TRUE(g_GameOver);
    EXPECT_EQ(h.board()->bombsExplodedCount, 1);
    ASSERT_EQ(h.board()->bombsAtZero.size(), 1u);
    EXPECT_EQ(h.board()->bombsAtZero.at(0), bomb);
    // It flies to the middle of the screen, growing to three times its size.
    h.session.stepSeconds(2.f);
    EXPECT_FLOAT_EQ(bomb->getScale(), 3.f);
    EXPECT_NE(bomb->getPosition(), CandyBlock::restingPosition(bomb->getPos()));
    EXPECT_FALSE(h.session.waitUntilTouchable(1)) << "a lost level takes no more swaps";
    g_GameOver = false;
}

TEST(TimeBombs, OnlyBombsCountDownAndOneOfSeveralAtZeroGoesOff) {
    BoardHarness h;
    BoardPlan plan({"2 3 4", "5 6 2", "3 4 5"});
    plan.properties = {{"init_timer_count_pos", "1,0,0;1,0,2;3,2,1"}};
    ASSERT_TRUE(h.loadPlan("time_bombs", plan)) << h.lastError;
    h.board()->makeTimeBoom();
    EXPECT_EQ(h.board()->bombsAtZero.size(), 2u);
    EXPECT_EQ(h.board()->bombsExplodedCount, 1);
    EXPECT_EQ(h.at(1, 2)->getTimeCount(), 2);
    EXPECT_EQ(h.at(1, 1)->getTimeCount(), -1) << "a plain piece has no counter";
    g_GameOver = false;
}

// [SECTION] Cakes

TEST(Cakes, ACakeComingToRestAboveAnExitCellLeavesAndScoresThirty) {
    BoardHarness h;
    BoardPlan plan({"2 3 4", "17 17 5", "3 4 6", "# # #"});
    plan.symbol = {". . .", ". . .", ". . .", ". 1 ."};  // the exit sits under (1, 1)
    ASSERT_TRUE(h.loadPlan("cakes", plan)) << h.lastError;
    g_nScore = 0;
    // With the pieces under them gone, both cakes fall from row 2 to row 1. The one in column 1
    // rests above the exit and leaves, and the 3 above it drops into (1, 1).
    h.board()->deleteCandy(h.at(0, 1));
    h.board()->deleteCandy(h.at(1, 1));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.id(0, 1), 17) << "a cake away from the exit stays";
    EXPECT_NE(h.id(1, 1), 17) << "the cake above the exit left, and a piece fell in";
    EXPECT_NE(h.id(1, 1), 0);
    // 10 for each of the two removed pieces and 30 for the cake, 50 from the zero set above.
    EXPECT_EQ(g_nScore, 10 + 10 + 30);
}

// [SECTION] Baskets

TEST(Baskets, ABrokenBasketRecoloursOnlyTheCandidatesThereAre) {
    struct Case {
        const char* name;
        std::vector<std::string> board, after;
    };
    // Breaking basket 73 turns plain pieces to colour 1, then the column falls. In the first case
    // the 2 and the 3 become 1, and the recoloured 2 drops from (1, 2) into the basket's cell,
    // leaving 0 at the top.
    const Case cases[] = {
        {"two candidates", {"25 2 25", "1 73 25", "25 3 25"}, {"25 0 25", "1 1 25", "25 1 25"}},
        {"none at all", {"25 1 25", "25 73 25", "25 25 25"}, {"25 0 25", "25 1 25", "25 25 25"}},
        {"specials are not candidates",
         {"25 2 25", "25 73 25", "25 25 25"},
         {"25 0 25", "25 2 25", "25 25 25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("basket", BoardPlan(c.board))) << h.lastError;
        // The table holds ids and cannot mark a special, so this case is picked by its name; the
        // string here has to match the one in the table.
        if (std::string(c.name) == "specials are not candidates") h.at(1, 2)->runCandyAction(SPECIAL_BOMB);
        h.board()->deleteCandy(h.at(1, 1));
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.ids(0, 0, 3, 3), c.after);
    }
}

// [SECTION] Shatter

TEST(Shatter, ABrokenBlockBurstsIntoShrinkingFragmentsThatGoWithin0_3s) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("shatter", BoardPlan({"2 3", "26 4"}))) << h.lastError;
    h.board()->deleteCandy(h.at(0, 0));
    CshatterSprite* s = nullptr;
    for (platform::Node* n : h.board()->pieceLayer->getChildren())
        if (auto* found = dynamic_cast<CshatterSprite*>(n)) s = found;
    ASSERT_NE(s, nullptr);
    // The burst leaves its parent when done; this reference keeps it alive so that getParent() can
    // still be read at the end.
    platform::RefPtr<CshatterSprite> keep(s);
    int fragments = 0;
    // Grid slots may be null, so count the filled ones; the averages below divide by this number.
    for (const auto& row : s->grid)
        for (auto* f : row) fragments += f != nullptr;
    EXPECT_EQ(fragments, CshatterSprite::kFragmentCount);
    platform::Vec2 centre(s->getContentSize().width / 2, s->getContentSize().height / 2);
    // Gives the mean distance from the sprite's centre and the mean scale, so the checks do not
    // depend on the path of a single fragment.
    auto spread = [&] {
        float d = 0, scale = 0;
        for (const auto& row : s->grid)
            for (auto* f : row)
                if (f) d += f->getPosition().distance(centre), scale += f->getScale();
        return std::pair<float, float>(d / fragments, scale / fragments);
    };
    // The samples at frames 2 and 14 fall while the fragments still fly; by frame 20 the burst is
    // gone.
    h.frames(2);
    auto early = spread();
    h.frames(12);
    auto late = spread();
    EXPECT_GT(late.first, early.first) << "fragments fly outwards";
    EXPECT_LT(late.second, early.second) << "and shrink";
    EXPECT_LT(late.second, s->initialFragScale);
    h.frames(6);
    EXPECT_EQ(s->getParent(), nullptr) << "gone after 0.3 s";
}

}  // namespace
