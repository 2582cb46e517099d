// A still board and a board of falling pieces step their frames (scheduler, actions, the board
// cycle) without a single heap allocation: a phone's frame must not wait on the allocator, and
// a bot steps millions of them. Every operator new of this program is counted.
#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "shell/PlayerState.h"

namespace {

bool anythingFalling() {
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing) return true;
    return false;
}

class FrameAllocations : public ::testing::TestWithParam<long> {
protected:
    void SetUp() override {
        BoardSession::seed(GetParam());
        BoardSession::setLevelNumber(10);
        std::string error;
        ASSERT_TRUE(session.load(std::string(SUGARY_FIXTURES) + "/levels/fire_bench_play.tmx", 10, &error))
            << error;
        ASSERT_TRUE(session.waitUntilSettled());
    }
    BoardSession session;
};

// Past the hint's wait, so the hint is up and a still frame has nothing left to start.
TEST_P(FrameAllocations, AStillFrameMakesNone) {
    session.stepSeconds(6.f);
    long before = allocationCount();
    for (int frame = 0; frame < 120; ++frame) session.stepFrame();
    EXPECT_EQ(allocationCount() - before, 0);
}

// The bottom row is taken away as a blast would, without its effects; the frame of the refill
// makes the new pieces, and each frame after it in which pieces only fall (nothing made,
// cleared or scored) is counted.
TEST_P(FrameAllocations, AFallingFrameMakesNone) {
    for (int col = 0; col < GameBoard::kCols; ++col) {
        CandyBlock* c = session.board()->getCandy(col, 0);
        if (!c) continue;
        c->removeFromParent();
        g_pCandys->eraseObject(c);
    }
    session.stepFrame();
    ASSERT_TRUE(anythingFalling());
    int fallingFrames = 0;
    for (int frame = 0; frame < 600 && anythingFalling(); ++frame) {
        int made = session.board()->createdCount, score = g_nScore;
        long before = allocationCount();
        session.stepFrame();
        long used = allocationCount() - before;
        if (session.board()->createdCount != made || g_nScore != score || !anythingFalling()) continue;
        ++fallingFrames;
        EXPECT_EQ(used, 0) << "falling frame " << frame;
    }
    EXPECT_GT(fallingFrames, 0) << "no frame of falling alone was seen";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FrameAllocations, ::testing::Values(7L, 8L, 9L));

}  // namespace
