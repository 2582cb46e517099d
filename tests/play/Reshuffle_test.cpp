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
