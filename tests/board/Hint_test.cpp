// Hints and the no-move check: which boards have no move, which swap the hint picks and how
// it is outlined, when it appears and goes, and that the kept no-move answer follows every
// change of the board.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "FiringSupport.h"
#include "board/ElementCatalogue.h"
#include "platform/Sprite.h"
#include "play/PlayState.h"

namespace {

using boardtest::BoardHarness;
using firingtest::PrintTo;

constexpr int kFirstMarkerTag = 101;

struct NoMoveCase {
    const char* name;
    const char* fixture;
    bool noMove;
};

class NoMoveCheck : public ::testing::TestWithParam<NoMoveCase> {};

TEST_P(NoMoveCheck, FindsWhetherAnySwapMakesALineOrACombination) {
    const NoMoveCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, k.fixture));
    EXPECT_EQ(h.board()->isNoMatch(), k.noMove);
    // Asked again on the same board (as every idle frame does), the answer is the same.
    EXPECT_EQ(h.board()->isNoMatch(), k.noMove);
}

INSTANTIATE_TEST_SUITE_P(
    Hints, NoMoveCheck,
    ::testing::Values(NoMoveCase{"NoSwapAtAll", "hint_no_move.tmx", true},
                      // A wipe beside plain pieces is no move: the swap rule answers 0 for it.
                      NoMoveCase{"OnlyAWipeBesidePlainPieces", "hint_wipe_only.tmx", true},
                      NoMoveCase{"ExactlyOneSwap", "hint_one_move.tmx", false},
                      NoMoveCase{"TwoSpecialsSideBySide", "fire_combo_row_col.tmx", false}),
    firingtest::CaseName());

// The no-move answer is kept between frames; every change of the board must be seen.
TEST(NoMoveCheckKept, FollowsEachChangeOfTheBoard) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_no_move.tmx"));
    GameBoard* board = h.board();
    ASSERT_TRUE(board->isNoMatch());
    h.frames(30);  // idle frames ask the same question
    ASSERT_TRUE(board->isNoMatch());

    // Recolour two pieces: (2,1) down now lines up colour 2 in row 0.
    h.at(0, 0)->initWithIndex(2, 0);
    h.at(2, 1)->initWithIndex(2, 13);
    EXPECT_FALSE(board->isNoMatch());
    h.frames(30);
    EXPECT_FALSE(board->isNoMatch());

    h.at(0, 0)->initWithIndex(1, 0);
    EXPECT_TRUE(board->isNoMatch());
}

// A piece still moving means the board is not settled: never "no move".
TEST(NoMoveCheckKept, AMovingPieceAnswersNotSettled) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_no_move.tmx"));
    ASSERT_TRUE(h.board()->isNoMatch());
    h.at(3, 3)->isGoing = true;
    EXPECT_FALSE(h.board()->isNoMatch());
    h.at(3, 3)->isGoing = false;
    EXPECT_TRUE(h.board()->isNoMatch());
}

struct HintCase {
    const char* name;
    const char* fixture;
    int hintedCol, hintedRow, partnerCol, partnerRow;
    int markers;  // outline pieces around the line the swap makes
};

class HintChoice : public ::testing::TestWithParam<HintCase> {};

int markersOnBoard(GameBoard* board) {
    int n = 0;
    while (board->getChildByTag(kFirstMarkerTag + n)) ++n;
    return n;
}

// Restarts the idle clock and steps just past five seconds: a board with a move shows its hint.
bool hintAfterFiveIdleSeconds(BoardHarness& h) {
    h.board()->setRemoveTips();
    h.frames(302);
    return h.board()->tipShown;
}

TEST_P(HintChoice, ShowsTheLongestLineFirstFoundAfterFiveIdleSeconds) {
    const HintCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, k.fixture));
    GameBoard* board = h.board();
    board->setRemoveTips();  // the idle clock starts now

    h.frames(298);  // just under 5 s
    EXPECT_FALSE(board->tipShown);
    EXPECT_EQ(markersOnBoard(board), 0);
    h.frames(4);  // just over
    ASSERT_TRUE(board->tipShown);

    EXPECT_EQ(board->tipCandies[0].get(), h.at(k.hintedCol, k.hintedRow));
    EXPECT_EQ(board->tipCandies[1].get(), h.at(k.partnerCol, k.partnerRow));
    EXPECT_EQ(GameBoard::index_cnt, k.markers);
    EXPECT_EQ(markersOnBoard(board), k.markers);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintChoice,
                         ::testing::Values(
                             // Found first from (2,0) up: three cells outlined (two ends and a middle).
                             HintCase{"TheOnlyMove", "hint_one_move.tmx", 2, 0, 2, 1, 3},
                             // The four (from (3,3) up) beats the three found earlier.
                             HintCase{"FourBeatsThree", "hint_four_vs_three.tmx", 3, 3, 3, 4, 4},
                             // A combination scores like a four and beats the three.
                             HintCase{"CombinationBeatsThree", "hint_combo_vs_three.tmx", 4, 5, 5, 5, 2},
                             // Between equal scores the swap found first in cell order wins.
                             HintCase{"FourFoundBeforeCombination", "hint_four_then_combo.tmx", 3, 3, 3, 4,
                                      4}),
                         firingtest::CaseName());

TEST(Hint, LeansTheTwoPiecesTowardsEachOther) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_one_move.tmx"));
    ASSERT_TRUE(hintAfterFiveIdleSeconds(h));
    CandyBlock* hinted = h.at(2, 0);
    CandyBlock* partner = h.at(2, 1);
    const float hintedRest = hinted->getPositionY(), partnerRest = partner->getPositionY();

    h.frames(78);                                        // 1.3 s: past the first wait, at the end of the lean
    EXPECT_GT(hinted->getPositionY(), hintedRest + 10);  // up, towards the partner above
    EXPECT_LT(partner->getPositionY(), partnerRest - 10);  // down, towards the hinted piece
    EXPECT_EQ(hinted->getPositionX(), partner->getPositionX());
}

TEST(Hint, RemovingItClearsTheOutlineAndRestartsTheWait) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_one_move.tmx"));
    GameBoard* board = h.board();
    ASSERT_TRUE(hintAfterFiveIdleSeconds(h));
    CandyBlock* hinted = board->tipCandies[0].get();
    h.frames(70);  // mid-lean

    board->setRemoveTips();
    EXPECT_FALSE(board->tipShown);
    EXPECT_EQ(markersOnBoard(board), 0);
    EXPECT_EQ(board->tipCandies[0].get(), nullptr);
    EXPECT_EQ(board->tipCandies[1].get(), nullptr);
    EXPECT_EQ(board->idleTime, 0.f);
    h.frames(2);
    EXPECT_EQ(hinted->getPosition(), CandyBlock::restingPosition(hinted->getPos()));

    h.frames(290);
    EXPECT_FALSE(board->tipShown);
    h.frames(12);
    EXPECT_TRUE(board->tipShown);
}

struct BlockedHintCase {
    const char* name;
    bool* flag;
};

class HintHeldBack : public ::testing::TestWithParam<BlockedHintCase> {};

TEST_P(HintHeldBack, NoHintOnceTheMovesAreOutOrTheGameIsOver) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_one_move.tmx"));
    bool* flag = GetParam().flag;
    *flag = true;
    h.board()->setRemoveTips();
    h.frames(360);
    bool shown = h.board()->tipShown;
    *flag = false;
    EXPECT_FALSE(shown);
    h.frames(1);
    EXPECT_TRUE(h.board()->tipShown);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintHeldBack,
                         ::testing::Values(BlockedHintCase{"OutOfMoves", &no_moves_flag},
                                           BlockedHintCase{"GameOver", &g_GameOver}),
                         firingtest::CaseName());

TEST(Hint, NothingToShowOnABoardWithoutMoves) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_wipe_only.tmx"));
    h.board()->setRemoveTips();
    h.frames(400);
    EXPECT_FALSE(h.board()->tipShown);
    EXPECT_EQ(markersOnBoard(h.board()), 0);
}

// A hinted L is outlined by end pieces, straight pieces and, at its corner, one edge piece on
// each open side.
TEST(Hint, OutlinesACornerWithEdgePiecesOnItsOpenSides) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_corner.tmx"));
    GameBoard* board = h.board();
    ASSERT_TRUE(hintAfterFiveIdleSeconds(h));
    EXPECT_EQ(board->tipCandies[0].get(), h.at(2, 0));
    EXPECT_EQ(board->tipCandies[1].get(), h.at(3, 0));

    int ends = 0, straights = 0, edges = 0;
    for (int i = 0; i < GameBoard::index_cnt; ++i) {
        auto* marker = dynamic_cast<platform::Sprite*>(board->getChildByTag(kFirstMarkerTag + i));
        ASSERT_NE(marker, nullptr);
        const std::string& picture = marker->getPictureName();
        ends += picture == "light.png";
        straights += picture == "light2.png";
        edges += picture == "light4.png";
    }
    EXPECT_EQ(ends, 2);       // (0,0) and (2,2)
    EXPECT_EQ(straights, 2);  // (1,0) and (2,1)
    EXPECT_EQ(edges, 2);      // the corner (2,0): below and to the right
    EXPECT_EQ(GameBoard::index_cnt, 6);
}

}  // namespace

// The ranking the bots choose from: best first, equal scores in cell order, so its head is the
// hint; and a pair of cells is one swap however it is slid.
TEST(HintRanking, ListsEachSwapOnceBestFirstWithTheHintAtItsHead) {
    for (const char* fixture : {"hint_four_vs_three.tmx", "hint_four_then_combo.tmx",
                                "hint_combo_vs_three.tmx", "fire_bench_play.tmx"}) {
        SCOPED_TRACE(fixture);
        BoardHarness h;
        ASSERT_TRUE(firingtest::loadSettled(h, fixture));
        GameBoard* board = h.board();
        auto ranked = board->rankedTips(1000);
        ASSERT_FALSE(ranked.empty());
        int cell = -1, dir = 0;
        ASSERT_EQ(board->findBestTip(&cell, &dir), 1);
        EXPECT_EQ(ranked[0].cell, cell);
        EXPECT_EQ(ranked[0].dir, dir);
        static const int kStep[5] = {0, GameBoard::kCols, -GameBoard::kCols, -1, 1};
        std::vector<std::pair<int, int>> pairs;
        for (size_t i = 0; i < ranked.size(); ++i) {
            if (i) {
                EXPECT_GE(ranked[i - 1].score, ranked[i].score);
            }
            int a = ranked[i].cell, b = a + kStep[ranked[i].dir];
            std::pair<int, int> p{std::min(a, b), std::max(a, b)};
            EXPECT_EQ(std::count(pairs.begin(), pairs.end(), p), 0) << a << " " << b;
            pairs.push_back(p);
        }
        EXPECT_EQ(board->rankedTips(2).size(), std::min<size_t>(2, ranked.size()));
    }
    // A board with no move ranks nothing.
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "hint_no_move.tmx"));
    EXPECT_TRUE(h.board()->rankedTips(5).empty());
}
