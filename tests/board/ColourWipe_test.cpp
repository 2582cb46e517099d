// The colour wipe: set off by a blast it wipes the colour of a plain neighbour (or of a piece
// it makes in its own cell), swapped with a plain piece it wipes that piece's colour, and the
// specials it takes go off one after another. The wipe marks what it takes first and removes
// it all 0.8 s later, while the board still waits, so the board at that moment shows exactly
// what was taken.
#include <ostream>
#include <string>
#include <vector>

#include "FiringSupport.h"
#include "board/ElementCatalogue.h"

namespace {

using boardtest::BoardHarness;
using firingtest::countColour;
using firingtest::kSide;
using firingtest::occupancy;
using firingtest::PrintTo;

struct BlastedWipeCase {
    const char* name;
    const char* fixture;
    int col, row;                    // the wipe
    std::vector<std::string> after;  // once the wipe has removed what it took
};

class WipeSetOffByABlast : public ::testing::TestWithParam<BlastedWipeCase> {};

TEST_P(WipeSetOffByABlast, WipesOneColourAfterItsMarkingTime) {
    const BlastedWipeCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, k.fixture));
    CandyBlock* wipe = h.at(k.col, k.row);
    ASSERT_NE(wipe, nullptr);
    ASSERT_EQ(wipe->getSpecial(), SPECIAL_WIPE);

    h.board()->deleteCandy(wipe, 0);
    // The wipe is gone at once; what it takes stays marked for 0.8 s.
    std::vector<std::string> marked = occupancy(h);
    h.frames(45);
    EXPECT_EQ(occupancy(h), marked);
    h.frames(5);
    EXPECT_EQ(occupancy(h), k.after);
}

// clang-format off
const std::vector<std::string> kUpperNeighbourColourAfter = {
    "#####.#",
    "#.#####",
    "###.###",
    "###.#.#",
    "#.#####",
    "###.###",
    "#####.#",
};
const std::vector<std::string> kNoPlainNeighbourAfter = {
    "##.####",
    "####.##",
    ".#####.",
    "##.####",
    "####.##",
    "######.",
    ".#.####",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Specials, WipeSetOffByABlast,
    ::testing::Values(
        // The upper neighbour has colour 6: every colour-6 element goes, the monster (1,2), the
        // time bomb (5,0) and the coloured block (3,1) of colour 6 with them.
        BlastedWipeCase{"UpperNeighbourColour", "fire_wipe.tmx", 3, 3, kUpperNeighbourColourAfter},
        // Fenced in by blocks: a new piece of colour 3 (the only weight) is made in the wipe's
        // cell and colour 3 is wiped, the new piece included.
        BlastedWipeCase{"NoPlainNeighbour", "fire_wipe_alone.tmx", 0, 0, kNoPlainNeighbourAfter}),
    firingtest::CaseName());

// The specials a wipe takes are hit 0.1 s apart in list order, each firing its own line.
TEST(SpecialWipe, TakenSpecialsGoOffOneAfterAnother) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_wipe_chain.tmx"));
    CandyBlock* column = h.at(5, 0);
    CandyBlock* row = h.at(1, 2);
    ASSERT_EQ(column->getSpecial(), SPECIAL_COLUMN);
    ASSERT_EQ(row->getSpecial(), SPECIAL_ROW);

    h.board()->deleteCandy(h.at(3, 3), 0);
    h.frames(50);  // just past the removal: plain colour-6 pieces gone, the specials wait
    EXPECT_TRUE(g_pCandys->contains(column));
    EXPECT_TRUE(g_pCandys->contains(row));
    EXPECT_EQ(countColour(6), 2);

    h.frames(6);  // +0.1 s: the column blaster (earlier in the list) has fired
    EXPECT_FALSE(g_pCandys->contains(column));
    EXPECT_TRUE(g_pCandys->contains(row));
    for (int r = 0; r < kSide; ++r) EXPECT_EQ(h.at(5, r), nullptr) << "row " << r;

    h.frames(6);  // +0.2 s: the row blaster too
    EXPECT_FALSE(g_pCandys->contains(row));
    for (int c = 0; c < kSide; ++c) EXPECT_EQ(h.at(c, 2), nullptr) << "column " << c;
}

// A wipe swapped with a plain piece wipes that piece's colour and uses exactly one move.
TEST(SpecialWipe, SwappedWithAPlainPieceWipesItsColourForOneMove) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_wipe.tmx"));
    ASSERT_EQ(h.id(4, 3), 5);
    int colourFiveBefore = countColour(5);
    ASSERT_GT(colourFiveBefore, 1);

    ASSERT_TRUE(h.swap(3, 3, 4));  // the wipe right, onto the colour-5 piece
    h.frames(50);
    EXPECT_EQ(countColour(5), 0);
    EXPECT_EQ(h.at(3, 3), nullptr);  // the piece swapped into the wipe's cell
    EXPECT_EQ(h.at(4, 3), nullptr);  // the wipe itself
    EXPECT_EQ(h.board()->movesMade, 1);

    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.board()->movesMade, 1);
}

// A wipe set off by a blast in the middle of a turn is no move of the player's.
TEST(SpecialWipe, WipeSetOffDuringATurnCostsNoMove) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_wipe_in_row.tmx"));
    ASSERT_EQ(h.special(1, 1), SPECIAL_ROW);
    ASSERT_EQ(h.special(5, 1), SPECIAL_WIPE);
    ASSERT_EQ(h.id(5, 2), 4);  // the wipe's upper neighbour: the wipe takes colour 4
    ASSERT_GT(countColour(4), 0);

    ASSERT_TRUE(h.swap(2, 2, 2));
    ASSERT_TRUE(h.settle());

    EXPECT_EQ(h.board()->movesMade, 1);
    EXPECT_EQ(countColour(4), 0);  // the wipe did go off
    EXPECT_EQ(h.board()->turnActive, 0);
}

}  // namespace
