// Portal rings: a portal whose exit leads back down to its own entrance would carry pieces
// round the same cells for ever. The level check refuses such a level and names the ring; a
// ring that opens during play all the same lets each piece through each portal once between
// two ends of turn, so the board still comes to rest.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "RandomPlay.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;
using boardtest::pickSwap;

// portal_ring.tmx laid out as a plan, so cases can change one thing of it.
BoardPlan ringPlan() {
    BoardPlan plan({"17 # 17", "17 3 17", "17 4 17", "1 2 1", "17 1 17"});
    plan.channels = {". . .", ". 17 .", ". . .", ". . .", ". 1 ."};
    return plan;
}

TEST(PortalRing, TheLevelCheckRefusesARingAndNamesItsCells) {
    struct Case {
        const char* what;
        BoardPlan plan;
        const char* ring;  // part of the message; nullptr: the level is accepted
    } cases[] = {
        {"exit above its entrance in one column", ringPlan(),
         "(1, 0) -> (1, 3) -> (1, 2) -> (1, 1) -> (1, 0)"},
        // Below the exit (1, 2) a hole: the pieces slide down-right to the entrance (2, 0).
        {"a portal and a diagonal slide",
         [] {
             BoardPlan p({"1 # 2", "3 4 5", "2 # 1", "4 5 3"});
             p.channels = {". . .", ". 17 .", ". . .", ". . 1"};
             return p;
         }(),
         "(2, 0) -> (1, 2) -> (2, 1) -> (2, 0)"},
        {"an exit below its entrance",
         [] {
             BoardPlan p({"3 4 25 # 25", "1 2 3 69 4", "5 6 5 6 5"});
             p.channels = {". 1 . . .", ". . . 17 .", ". . . . ."};
             return p;
         }(),
         nullptr},
        {"a chocolate machine on the entrance holds the ring shut",
         [] {
             BoardPlan p = ringPlan();
             p.jewels[4] = "17 42 17";
             return p;
         }(),
         nullptr},
        {"a belt may carry the machine away",
         [] {
             BoardPlan p = ringPlan();
             p.jewels[4] = "17 42 17";
             p.properties = {{"belts", "0,0;1,0;2,0"}};
             return p;
         }(),
         "(1, 0) -> (1, 3) -> (1, 2) -> (1, 1) -> (1, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        bool loaded = h.loadPlan("portal_ring_check", c.plan);
        if (!c.ring) {
            EXPECT_TRUE(loaded) << h.lastError;
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_NE(h.lastError.find("layer \"channels\""), std::string::npos) << h.lastError;
        EXPECT_NE(h.lastError.find(c.ring), std::string::npos) << h.lastError;
    }
}

TEST(PortalRing, TheRingFixtureIsRefused) {
    BoardHarness h;
    EXPECT_FALSE(h.load("portal_ring.tmx"));
    EXPECT_NE(h.lastError.find("portal_ring.tmx: layer \"channels\": a piece can go round the ring "
                               "(1, 0) -> (1, 3) -> (1, 2) -> (1, 1) -> (1, 0)"),
              std::string::npos)
        << h.lastError;
}

// A board of random pieces whose middle column is a ring: its exit (2, 4) under a hole and
// its entrance (2, 0). The chocolate machine on the entrance holds the ring shut, so the level
// loads; taking it off (no rule does; a belt could) opens the ring during play. The other
// columns refill from their tops and slide pieces into the ring.
TEST(PortalRing, ARingThatOpensDuringPlayStillComesToRestEveryTurn) {
    BoardPlan plan({". . # . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 42 . ."});
    plan.channels = {". . . . .", ". . 17 . .", ". . . . .", ". . . . .", ". . . . .", ". . 1 . ."};
    plan.properties = {{"fall_point", "0,5;1,5;3,5;4,5"}};
    for (long seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("portal_ring_opened", plan, 10, seed)) << h.lastError;
        platform::RefPtr<CandyBlock> machine(h.at(2, 0));
        ASSERT_EQ(machine->getIndex(), 42);
        g_pCandys->eraseObject(machine.get());
        machine->removeFromParent();
        ASSERT_TRUE(h.settle(120.f)) << "the opened ring never came to rest";
        for (int turn = 0; turn < 10; ++turn) {
            SCOPED_TRACE(turn);
            int col = 0, row = 0, dir = 0;
            if (!pickSwap(h, &col, &row, &dir)) break;
            ASSERT_TRUE(h.session.waitUntilTouchable(5));
            h.swap(col, row, dir);
            ASSERT_TRUE(h.settle(120.f)) << "swap (" << col << "," << row << ") dir " << dir;
            EXPECT_TRUE(boardtest::eachElementAtRest(h));
        }
    }
}

// Between two ends of turn a piece goes through a portal once; once the turn has ended it
// may go through again. The ring of ringPlan() with a chocolate machine on its entrance,
// taken off: three pieces in the four cells of column 1; blocks beside the hole keep the
// cakes from sliding into the ring.
TEST(PortalRing, APieceGoesThroughAPortalOnceBetweenTwoEndsOfTurn) {
    constexpr int kEntrance = 1;  // (1, 0)
    BoardHarness h;
    BoardPlan plan = ringPlan();
    plan.jewels[0] = "25 # 25";
    plan.jewels[4] = "17 42 17";
    ASSERT_TRUE(h.loadPlan("portal_ring_shut", plan)) << h.lastError;
    platform::RefPtr<CandyBlock> machine(h.at(1, 0));
    g_pCandys->eraseObject(machine.get());
    machine->removeFromParent();
    auto piecesThatPassed = [&] {
        int n = 0;
        for (int row = 0; row <= 3; ++row)
            if (CandyBlock* c = h.at(1, row)) n += h.board()->hasPassedPortal(c, kEntrance);
        return n;
    };
    for (const char* period : {"before any turn", "after a turn has ended"}) {
        SCOPED_TRACE(period);
        ASSERT_TRUE(h.settle(120.f));
        // Every piece has come through once, and none may again: the exit under the hole
        // stays empty until the turn ends.
        EXPECT_EQ(piecesThatPassed(), 3);
        EXPECT_EQ(h.id(1, 3), 0);
        EXPECT_EQ(h.ids(1, 0, 1, 4), (std::vector<std::string>{"0", "3", "4", "2"}));
        h.board()->turnActive = 1;  // as a swap would open one; it ends once the board is still
    }
}

}  // namespace
