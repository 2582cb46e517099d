// The reshuffle: a board without a swap is poured through the bottle; held pieces stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayHarness.h"
#include "board/CandyBlock.h"

namespace {

using playtest::PlayHarness;

std::vector<int> idsOfRow(GameBoard* board) {
    std::vector<int> ids;
    for (int pos = 0; pos < 8; ++pos)
        ids.push_back(board->getCandy(pos) ? board->getCandy(pos)->getIndex() : 0);
    return ids;
}

// play_stuck.tmx: six colours once each in one row, the red one under ice, a rock at the end.
TEST(Reshuffle, HeldPiecesStayAndAStillStuckBoardIsShuffledAgain) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_stuck.tmx"));
    std::vector<int> before = idsOfRow(h.board());
    h.play().stepSeconds(5);  // the intro and the start of play
    int first = h.screen()->reshuffleCount();
    EXPECT_GE(first, 1);
    h.play().stepSeconds(8);
    EXPECT_GT(h.screen()->reshuffleCount(), first) << "no swap after the reshuffle: the bottle comes again";
    std::vector<int> after = idsOfRow(h.board());
    EXPECT_EQ(after[0], 1) << "the piece under ice kept its cell";
    EXPECT_EQ(after[7], 30) << "the rock kept its cell";
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "the same pieces, only their cells changed";
}

TEST(Reshuffle, WithNoMovesLeftTheBoardIsNotShuffled) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_stuck.tmx"));
    h.screen()->m_nMoves = 0;
    h.play().stepSeconds(10);
    EXPECT_EQ(h.screen()->reshuffleCount(), 0);
}

}  // namespace

namespace {

// play_stuck_after_swap.tmx: the only swap leaves no swap, and the turn's obstacles' turn sets
// off a time bomb: the level is lost to the bomb before any bottle comes.
TEST(Reshuffle, WaitsForTheEndOfTheTurnAndTheObstaclesTurn) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_stuck_after_swap.tmx"));
    ASSERT_TRUE(h.play().swap(2, 0, 4));
    bool bottleInTurn = false;
    for (int frame = 0; frame < 60 * 20 && h.screen()->openFailureKind() < 0; ++frame) {
        h.play().stepFrame();
        if (h.screen()->isBottleVisible() && (h.board()->turnActive || h.board()->obstacleTurnPending))
            bottleInTurn = true;
    }
    EXPECT_FALSE(bottleInTurn) << "the bottle came before the turn and the obstacles' turn ended";
    EXPECT_EQ(h.board()->bombsExplodedCount, 1) << "the time bomb had its turn";
    EXPECT_EQ(h.screen()->openFailureKind(), FAIL_BOMB);
    EXPECT_EQ(h.screen()->reshuffleCount(), 0) << "a decided level is not reshuffled";
}

// play_stuck.tmx can never line up three: after the allowed reshuffles the lose dialog opens,
// with no continue to buy (more moves would not help).
TEST(Reshuffle, ABoardNoReshuffleCanFreeIsLost) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_stuck.tmx"));
    for (int frame = 0; frame < 60 * 60 && !h.screen()->isLoseDialogOpen(); ++frame) h.play().stepFrame();
    ASSERT_TRUE(h.screen()->isLoseDialogOpen()) << "the bottle kept coming";
    EXPECT_EQ(h.screen()->openFailureKind(), FAIL_STUCK);
    EXPECT_EQ(h.screen()->reshuffleCount(), GameLayer::kMaxShufflesWithoutSwap);
    EXPECT_FALSE(h.screen()->isBottleVisible());
    EXPECT_EQ(h.play().state(), ScreenPlay::State::Failed);
    EXPECT_GT(h.screen()->m_nMoves, 0) << "lost with moves left";
}

}  // namespace
