// Two special pieces swapped together. Each fixture is a 7 by 7 board without lines or fall
// points holding just the pair, so the board a moment after the combination has gone off
// (before anything falls) shows exactly what it cleared.
#include <ostream>
#include <string>
#include <vector>

#include "FiringSupport.h"
#include "board/ElementCatalogue.h"
#include "shell/PlayerState.h"

namespace {

using boardtest::BoardHarness;
using firingtest::countColour;
using firingtest::kSide;
using firingtest::occupancy;
using firingtest::PrintTo;
constexpr int kColourOfWipePartner = 4;  // the blaster or bomb beside the wipe has colour 4

struct BlastComboCase {
    const char* name;
    const char* fixture;
    int col, row, dir;  // the swap
    int comboKind;
    std::vector<std::string> after;  // 1/3 s after the swap
};

class ComboOfBlastersAndBombs : public ::testing::TestWithParam<BlastComboCase> {};

TEST_P(ComboOfBlastersAndBombs, ClearsItsShapeAFewFramesAfterTheSwap) {
    const BlastComboCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, k.fixture));
    const std::vector<std::string> full(kSide, std::string(kSide, '#'));
    ASSERT_EQ(occupancy(h), full);

    ASSERT_TRUE(h.swap(k.col, k.row, k.dir));
    EXPECT_EQ(h.board()->comboKind, k.comboKind);
    EXPECT_EQ(h.board()->movesMade, 1);
    h.frames(12);  // 0.2 s: the pair has swapped, nothing has gone off yet
    EXPECT_EQ(occupancy(h), full);
    h.frames(8);
    EXPECT_EQ(occupancy(h), k.after);
}

// clang-format off
const std::vector<std::string> kCrossAtColumn3Row3 = {
    "###.###",
    "###.###",
    "###.###",
    ".......",
    "###.###",
    "###.###",
    "###.###",
};
const std::vector<std::string> kBlasterBesideBombAfter = {
    "##...##",
    "##...##",
    "...#...",
    ".......",
    "...#...",
    "##...##",
    "##...##",
};
const std::vector<std::string> kBlasterUnderBombAfter = {
    "##...##",
    "...#...",
    ".......",
    ".......",
    "##...##",
    "##...##",
    "##...##",
};
const std::vector<std::string> kTwoBombsAfter = {
    "#######",
    "##.....",
    "##.....",
    "##.....",
    "##.....",
    "##.....",
    "#######",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Combos, ComboOfBlastersAndBombs,
    ::testing::Values(
        // Each blaster fires its own line from its new cell: a cross.
        BlastComboCase{"RowMovedOntoColumn", "fire_combo_row_col.tmx", 3, 3, 4, 1, kCrossAtColumn3Row3},
        BlastComboCase{"ColumnMovedOntoRow", "fire_combo_row_col.tmx", 4, 3, 3, 1, kCrossAtColumn3Row3},
        // Two of one direction: the partner is turned across first, still a cross.
        BlastComboCase{"TwoRowBlasters", "fire_combo_row_row.tmx", 3, 3, 4, 1, kCrossAtColumn3Row3},
        BlastComboCase{"TwoColumnBlasters", "fire_combo_col_col.tmx", 3, 3, 1, 1, kCrossAtColumn3Row3},
        // The moved bomb goes off at once with radius 2 around its new cell (4,3).
        BlastComboCase{"TwoBombs", "fire_combo_bomb_bomb.tmx", 3, 3, 4, 3, kTwoBombsAfter},
        // Three rows and three columns around the bomb's new cell (3,3); the cells right above
        // and below the bomb stay, the blaster stood beside it.
        BlastComboCase{"BlasterBesideBomb", "fire_combo_blaster_bomb.tmx", 3, 3, 4, 2,
                       kBlasterBesideBombAfter},
        // The blaster moved under the bomb (now at (3,4)): the cell below the bomb goes with the
        // blaster, the one above stays.
        BlastComboCase{"BlasterUnderBomb", "fire_combo_bomb_blaster_up.tmx", 3, 4, 2, 2,
                       kBlasterUnderBombAfter}),
    firingtest::CaseName());

struct WipeComboCase {
    const char* name;
    const char* fixture;  // the special at (3,6), the wipe at (4,6)
    int comboKind;
};

class ComboWithAWipe : public ::testing::TestWithParam<WipeComboCase> {};

// The wipe turns every plain piece of the partner's colour into a special of its kind, then a
// timed sequence fires them; until it has fired them all the turn stays open and the board
// takes no touch.
TEST_P(ComboWithAWipe, TurnsThePartnersColourIntoSpecialsAndFiresThemAll) {
    const WipeComboCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, k.fixture));
    int plainOfColour = 0;
    for (CandyBlock* c : *g_pCandys)
        if (c->getIndex() == kColourOfWipePartner) ++plainOfColour;
    ASSERT_GT(plainOfColour, 3);
    int partnerId = h.id(3, 6);

    ASSERT_TRUE(h.swap(3, 6, 4));
    EXPECT_EQ(h.board()->comboKind, k.comboKind);
    h.frames(126);  // 2.1 s: every bullet has landed, the first round has not fired yet

    GameBoard* board = h.board();
    EXPECT_TRUE(board->loopRunning);
    EXPECT_FALSE(board->canTakeTouch());
    EXPECT_EQ(board->turnActive, 1);
    int turned = 0;
    for (CandyBlock* c : *g_pCandys) {
        if (c->getColour() != kColourOfWipePartner) continue;
        ++turned;
        EXPECT_EQ(c->getTag(), GameBoard::kWipeComboTag) << "cell " << c->getPos();
        if (k.comboKind == 4) {
            // A blaster of colour 4: id 59 fires as a column, id 60 as a row.
            ASSERT_TRUE(c->getIndex() == 59 || c->getIndex() == 60) << "cell " << c->getPos();
            EXPECT_EQ(c->getSpecial(), SPECIAL_COLUMN + (c->getIndex() - 59));
        } else {
            EXPECT_EQ(c->getIndex(), partnerId);
            EXPECT_EQ(c->getSpecial(), SPECIAL_BOMB);
            EXPECT_FALSE(c->bombArmed);
        }
    }
    EXPECT_EQ(turned, plainOfColour);

    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(board->loopRunning);
    EXPECT_EQ(board->loopStage, 0);
    EXPECT_EQ(countColour(kColourOfWipePartner), 0);
    EXPECT_EQ(board->movesMade, 1);
}

INSTANTIATE_TEST_SUITE_P(Combos, ComboWithAWipe,
                         ::testing::Values(WipeComboCase{"BlasterAndWipe", "fire_combo_blaster_wipe.tmx", 4},
                                           WipeComboCase{"BombAndWipe", "fire_combo_bomb_wipe.tmx", 5}),
                         firingtest::CaseName());

// Two wipes: everything coloured goes 1.2 s later, without points; the board waits for it.
TEST(ComboTwoWipes, EverythingVanishesWithoutPointsAndTheTurnWaitsForIt) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_combo_wipe_wipe.tmx"));
    int scoreBefore = g_nScore;

    ASSERT_TRUE(h.swap(3, 3, 4));
    EXPECT_EQ(h.board()->comboKind, 6);
    h.frames(60);  // 1 s: nothing removed yet, and the turn must not have ended meanwhile
    EXPECT_EQ(g_pCandys->size(), size_t(kSide * kSide));
    EXPECT_EQ(h.board()->turnActive, 1);
    EXPECT_FALSE(h.board()->canTakeTouch());

    h.frames(15);
    EXPECT_TRUE(g_pCandys->empty());
    EXPECT_EQ(g_nScore, scoreBefore);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.board()->movesMade, 1);
}

// A piece under an overlay is really hit by two wipes: its ice breaks and it stays.
TEST(ComboTwoWipes, APieceUnderIceLosesItsIceAndStays) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_combo_wipe_wipe_ice.tmx"));
    ASSERT_EQ(h.maskId(0, 0), 69);
    CandyBlock* iced = h.at(0, 0);

    ASSERT_TRUE(h.swap(3, 3, 4));
    h.frames(75);

    EXPECT_EQ(h.maskId(0, 0), 0);
    EXPECT_EQ(h.at(0, 0), iced);
    EXPECT_EQ(g_pCandys->size(), 1u);
}

// The wipe combination also turns a piece held under the vine lock just above a vine seed.
// That lock never gives way, so the piece can be hit but never taken: the timed sequence
// must still end once everything else is gone, or the turn would stay open for ever.
TEST(ComboWipeSequence, APieceHeldUnderAVineDoesNotKeepItRunning) {
    for (int partner : {59, 61}) {  // a column blaster and a bomb of colour 4
        SCOPED_TRACE(partner);
        BoardHarness h;
        boardtest::BoardPlan plan({"1 2 3 " + std::to_string(partner) + " 24 6 1", "5 6 1 2 3 4 5",
                                   "3 4 5 6 1 2 3", "1 2 3 4 5 6 1", "5 6 1 2 3 4 5", "3 4 5 6 1 2 3",
                                   "1 68 3 4 5 6 1"});
        plan.masks = {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                      ". . . . . . .", ". 5 . . . . .", ". . . . . . ."};
        ASSERT_TRUE(h.loadPlan("review_b_vine_combo", plan)) << h.lastError;
        ASSERT_TRUE(h.settle());
        CandyBlock* held = h.at(1, 1);
        ASSERT_EQ(held->getIndex(), kColourOfWipePartner);
        ASSERT_EQ(h.maskId(1, 1), 72);

        ASSERT_TRUE(h.swap(3, 6, 4));
        ASSERT_TRUE(h.settle(30.f)) << "the timed sequence never ended";
        GameBoard* board = h.board();
        EXPECT_FALSE(board->loopRunning);
        EXPECT_EQ(board->turnActive, 0);
        EXPECT_TRUE(board->canTakeTouch());
        // Turned, hit, and still held; nothing else of the colour is left.
        EXPECT_EQ(h.at(1, 1), held);
        EXPECT_EQ(held->getTag(), GameBoard::kWipeComboTag);
        EXPECT_EQ(h.maskId(1, 1), 72);
        EXPECT_EQ(countColour(kColourOfWipePartner), 1);
    }
}

}  // namespace
