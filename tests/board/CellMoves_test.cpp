// How one element moves: falls along a route at 850 units a second with a landing bounce,
// the short snap of the starting fill, the swap and the rejected swap. Time passes by frames.
#include <gtest/gtest.h>

#include <vector>

#include "BoardHarness.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// An element of its own in the running scene, outside the board's lists, so the board's cycle
// leaves it alone.
platform::RefPtr<CandyBlock> looseElement(BoardHarness& h, int id, int pos) {
    platform::RefPtr<CandyBlock> e(CandyBlock::create());
    e->initWithIndex(id, pos);
    h.board()->getParent()->addChild(e.get());
    return e;
}

bool loadQuietBoard(BoardHarness& h) {
    return h.loadPlan("review_a_moves", BoardPlan({"1 2 3", "2 3 1", "1 2 3"}));
}

TEST(CellMoves, FallsTakeTheirRouteAtTheirSpeed) {
    struct Case {
        const char* what;
        int from, to;
        std::vector<int> route;
        bool animated;
        int stillGoingAt, landedBy;  // frames
    } cases[] = {
        // 2 cells = 174 units: 0.205 s.
        {"straight down two cells", 22, 0, {11, 0}, true, 11, 14},
        // One diagonal (123 units) and one straight cell (87 units): 0.247 s.
        {"a slide then a fall", 23, 0, {11, 0}, true, 13, 16},
        // Six cells: 0.614 s.
        {"a long fall", 66, 0, {55, 44, 33, 22, 11, 0}, true, 35, 38},
        {"the starting fill's snap: 0.1 s whatever the distance", 66, 0, {}, false, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        ASSERT_TRUE(loadQuietBoard(h)) << h.lastError;
        auto e = looseElement(h, 2, c.from);
        e->fall(c.to, c.animated, c.route);
        EXPECT_EQ(e->getPos(), c.to) << "the cell changes at once";
        EXPECT_TRUE(e->isGoing);
        h.frames(c.stillGoingAt);
        EXPECT_TRUE(e->isGoing);
        EXPECT_NE(e->getPosition(), CandyBlock::restingPosition(c.to));
        h.frames(c.landedBy - c.stillGoingAt);
        EXPECT_FALSE(e->isGoing);
        h.frames(20);  // the landing bounce is over
        EXPECT_EQ(e->getPosition(), CandyBlock::restingPosition(c.to));
        EXPECT_FLOAT_EQ(e->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(e->getScaleY(), 1.f);
    }
}

TEST(CellMoves, ALandingSquashesThenStretches) {
    BoardHarness h;
    ASSERT_TRUE(loadQuietBoard(h)) << h.lastError;
    auto e = looseElement(h, 2, 11);
    e->fall(0, true, {0});  // 87 units: 0.102 s
    int frames = 0;
    while (e->isGoing && frames < 60) {
        h.frames(1);
        ++frames;
    }
    ASSERT_FALSE(e->isGoing);
    h.frames(3);  // 0.05 s into the bounce: squashed
    EXPECT_GT(e->getScaleX(), 1.03f);
    EXPECT_LT(e->getScaleY(), 0.92f);
    h.frames(5);  // 0.13 s: stretched, and up in the air
    EXPECT_LT(e->getScaleX(), 0.97f);
    EXPECT_GT(e->getScaleY(), 1.03f);
    EXPECT_GT(e->getPositionY(), CandyBlock::restingPosition(0).y + 2);
}

// A piece recoloured while it bounces (a basket's beam reaching it) is put back on its place;
// whenever that happens, the bounce ends there.
TEST(CellMoves, APieceRecolouredDuringItsLandingBounceEndsAtItsPlace) {
    for (int into = 0; into <= 12; ++into) {  // frames into the bounce (0.21 s long)
        SCOPED_TRACE(into);
        BoardHarness h;
        ASSERT_TRUE(loadQuietBoard(h)) << h.lastError;
        auto e = looseElement(h, 2, 11);
        e->fall(0, true, {0});
        for (int frames = 0; e->isGoing && frames < 60; ++frames) h.frames(1);
        ASSERT_FALSE(e->isGoing);
        h.frames(into);
        e->initWithIndex(5, e->getPos());
        h.frames(20);
        EXPECT_EQ(e->getPosition(), CandyBlock::restingPosition(0));
    }
}

TEST(CellMoves, SwapsAndTheRejectedSwap) {
    BoardHarness h;
    ASSERT_TRUE(loadQuietBoard(h)) << h.lastError;
    auto a = looseElement(h, 2, 30);
    auto b = looseElement(h, 3, 31);
    a->swap(b.get());
    EXPECT_EQ(a->getPos(), 31);
    EXPECT_EQ(b->getPos(), 30);
    h.frames(12);  // 0.2 s: the moved one has arrived, its partner (0.22 s) not yet
    h.frames(1);
    EXPECT_FALSE(a->isGoing);
    EXPECT_TRUE(b->isGoing);
    h.frames(2);
    EXPECT_FALSE(b->isGoing);
    EXPECT_EQ(a->getPosition(), CandyBlock::restingPosition(31));
    EXPECT_EQ(b->getPosition(), CandyBlock::restingPosition(30));

    // Rejected: there and back in 0.4 s, cells unchanged.
    a->swapAndSwap(b.get());
    EXPECT_TRUE(a->isGoing);
    h.frames(12);
    EXPECT_EQ(a->getPos(), 31);
    EXPECT_NEAR(a->getPositionX(), CandyBlock::restingPosition(30).x, 8.f) << "at the partner's place";
    h.frames(13);
    EXPECT_FALSE(a->isGoing);
    EXPECT_EQ(a->getPosition(), CandyBlock::restingPosition(31));
    EXPECT_EQ(b->getPosition(), CandyBlock::restingPosition(30));
}

}  // namespace
