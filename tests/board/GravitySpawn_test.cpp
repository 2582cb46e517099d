// What a column's entry cell makes: the order in which the level's drop rules are tried for a
// draw p of 0 to 99, their limits, and where the new element waits above the board.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BoardHarness.h"
#include "play/PlayState.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// A seed whose first draw mod 100 is p.
long seedDrawing(int p) {
    // Seeds are tried from 1 up until one fits. The test draw leaves the generator one step on, so
    // the caller has to pass the returned seed to srand48 again to get p as its next draw.
    for (long s = 1;; ++s) {
        srand48(s);
        if (lrand48() % 100 == p) return s;
    }
}

// Restores the flag at the end of each case, also when an ASSERT leaves the test early, so a case
// with the level over cannot change the next one.
struct GameOverGuard {
    bool saved = g_GameOver;
    ~GameOverGuard() { g_GameOver = saved; }
};

TEST(RefillSpawn, DropRulesAreTriedInOrderWithinTheirLimits) {
    // One cake (17) stands on the board. New pieces can only be id 5; cakes are id 17,
    // baskets id 74, time bombs id 46.
    struct Case {
        const char* what;
        int p;
        // With one cake on the board, cakeMax 1 is already reached and 2 leaves room for one more.
        // basketTurns 3 is still too few for a basket and 4 is enough.
        int cakeMax, basketMax, basketTurns, timerCount, timerMax;
        bool gameOver;
        int expectedId;
    } cases[] = {
        {"a cake before a basket", 95, 2, 2, 4, -1, -1, false, 17},
        {"cakes at their limit: a basket", 95, 1, 2, 4, -1, -1, false, 74},
        {"a basket only after more turns than its interval", 95, 1, 2, 3, -1, -1, false, 5},
        {"a basket needs a draw of 91 or more", 90, 1, 2, 4, -1, -1, false, 5},
        {"a time bomb above 80, before cakes", 81, 2, -1, 0, 4, 2, false, 46},
        {"no time bomb at 80", 80, 2, -1, 0, 4, 2, false, 17},
        {"time bombs need a starting count", 90, -1, -1, 0, 0, 2, false, 5},
        {"a cake from 31 up", 31, 2, -1, 0, -1, -1, false, 17},
        {"no cake at 30", 30, 2, -1, 0, -1, -1, false, 5},
        {"once the level is over only pieces", 95, 2, 2, 4, 4, 2, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameOverGuard guard;
        BoardHarness h;
        BoardPlan plan({"1 2 3", "4 17 4", "2 1 2"});
        plan.properties = {{"fall_point", "0,2;1,2;2,2"}, {"ColorProbability", "0,0,0,0,7"}};
        ASSERT_TRUE(h.loadPlan("review_a_spawn", plan)) << h.lastError;
        GameBoard* b = h.board();
        // The plan sets none of these limits, so they are written into the board after loading.
        // Each weight list has a single nonzero entry, which leaves one possible id for each kind.
        b->cakeMax = c.cakeMax;
        b->cakeWeights = {1, 0, 0, 0};
        b->basketMax = c.basketMax;
        b->basketWeights = {0, 1, 0, 0, 0, 0};
        b->basketTurns = c.basketTurns;
        b->timerDropCount = c.timerCount;
        b->timerMax = c.timerMax;
        b->timerWeights = {0, 0, 1, 0, 0, 0};
        b->monsterMax = -1;
        b->columnStack.fill(0);
        g_GameOver = c.gameOver;

        // Seeding comes right before the call, since loading may use up draws of its own.
        srand48(seedDrawing(c.p));
        // Cells are numbered row * 11 + column, so this is 23, column 1 in row 2, and the new
        // element is expected one row up at 34.
        CandyBlock* made = b->createTopCandy(2 * 11 + 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getIndex(), c.expectedId);
        EXPECT_EQ(made->getPos(), 3 * 11 + 1) << "waits one row above the entry cell";
        if (c.expectedId == 46) {
            EXPECT_EQ(made->getTimeCount(), c.timerCount);
        }
        if (c.expectedId == 74) {
            EXPECT_EQ(b->basketTurns, 0) << "a basket starts its interval again";
        }
    }
}

TEST(RefillSpawn, NewElementsOfOneColumnQueueAboveEachOtherAndOnlyAtTheEntryCell) {
    BoardHarness h;
    BoardPlan plan({"1 2 3", "4 5 4", "2 1 2"});
    plan.properties = {{"fall_point", "1,2"}};
    ASSERT_TRUE(h.loadPlan("review_a_spawn_queue", plan)) << h.lastError;
    GameBoard* b = h.board();
    b->columnStack.fill(0);
    EXPECT_EQ(b->createTopCandy(2 * 11 + 0), nullptr) << "column 0 has no entry cell";
    EXPECT_EQ(b->createTopCandy(1 * 11 + 1), nullptr) << "not the entry cell of column 1";
    CandyBlock* first = b->createTopCandy(2 * 11 + 1);
    // Nothing moves between the two calls, so the first element still holds the place at 34 and
    // the second has to go to 45.
    CandyBlock* second = b->createTopCandy(2 * 11 + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPos(), 3 * 11 + 1);
    EXPECT_EQ(second->getPos(), 4 * 11 + 1);
    EXPECT_EQ(b->getCandy(4 * 11 + 1), second) << "found while it waits above the board";
}

}  // namespace
