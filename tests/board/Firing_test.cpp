// Special pieces firing alone: what a column blaster, a row blaster and a bomb clear, and a
// blaster caught in the line of one of its own direction turning across. The fixtures are
// 7 by 7 boards without lines and without fall points, so nothing refills and the board right
// after the blast shows exactly what it took.
#include <ostream>
#include <string>
#include <vector>

#include "FiringSupport.h"
#include "board/ElementCatalogue.h"
#include "shell/PlayerState.h"

namespace {

using boardtest::BoardHarness;
using firingtest::kSide;
using firingtest::occupancy;
using firingtest::PrintTo;

// Hits the element at (col, row) once, as a match or a booster would, and steps frames until
// it has left the board (a bomb blinks before it goes off). Returns false if it never went.
bool fire(BoardHarness& h, int col, int row, int maxFrames = 120) {
    CandyBlock* special = h.at(col, row);
    if (!special) return false;
    platform::RefPtr<CandyBlock> keep(special);
    h.board()->deleteCandy(special, 0);
    for (int i = 0; i < maxFrames && g_pCandys->contains(special); ++i) h.frames(1);
    return !g_pCandys->contains(special);
}

struct FiringCase {
    const char* name;
    int col, row;                    // the special in fire_lines.tmx
    std::vector<std::string> after;  // the board right after it went off
    int scoreGained;                 // the special's own 10 plus the marks of what it hit
};

class SpecialFiresAlone : public ::testing::TestWithParam<FiringCase> {};

TEST_P(SpecialFiresAlone, ClearsExactlyItsLineOrSquareAndScoresByPosition) {
    const FiringCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_lines.tmx"));
    int scoreBefore = g_nScore;

    ASSERT_TRUE(fire(h, k.col, k.row));

    EXPECT_EQ(occupancy(h), k.after);
    EXPECT_EQ(g_nScore - scoreBefore, k.scoreGained);
}

// clang-format off
const std::vector<std::string> kColumnBlasterAfter = {
    "#.#####",
    "#.#####",
    "#.#####",
    "#.#####",
    "#.#####",
    "#.#####",
    "#.#####",
};
const std::vector<std::string> kRowBlasterAfter = {
    "#######",
    "#######",
    "#######",
    "#######",
    "#######",
    ".......",
    "#######",
};
const std::vector<std::string> kBombAfter = {
    "####...",
    "####...",
    "####...",
    "#######",
    "#######",
    "#######",
    "#######",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Specials, SpecialFiresAlone,
                         ::testing::Values(
                             // Column 1 from row 10 down: marks are row x 10 (60 + 40 + 30 + 20 + 10 + 0).
                             FiringCase{"ColumnBlaster", 1, 5, kColumnBlasterAfter, 170},
                             // Row 1 from column 0: marks are column x 10 (0 + 10 + 20 + 30 + 50 + 60).
                             FiringCase{"RowBlaster", 4, 1, kRowBlasterAfter, 180},
                             // The 3 by 3 around (5,5), marks 10 to 80 in column-then-row order.
                             FiringCase{"Bomb", 5, 5, kBombAfter, 370}),
                         firingtest::CaseName());

TEST(SpecialBomb, GoesOffOnlyWhenItsBlinkIsOver) {
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_lines.tmx"));
    const std::vector<std::string> untouched = occupancy(h);
    CandyBlock* bombPiece = h.at(5, 5);
    ASSERT_NE(bombPiece, nullptr);
    ASSERT_EQ(bombPiece->getSpecial(), SPECIAL_BOMB);

    h.board()->deleteCandy(bombPiece, 0);
    h.frames(75);  // 1.25 s: still blinking (three blinks of 0.44 s)
    EXPECT_EQ(occupancy(h), untouched);
    EXPECT_TRUE(g_pCandys->contains(bombPiece));

    h.frames(10);
    EXPECT_FALSE(g_pCandys->contains(bombPiece));
    EXPECT_EQ(occupancy(h)[0], "####...");
}

struct ChainCase {
    const char* name;
    int col, row;  // the blaster set off in fire_chain.tmx
    std::vector<std::string> after;
};

class SpecialChain : public ::testing::TestWithParam<ChainCase> {};

// A blaster in the line of a firing blaster of the same direction is turned across before it
// is hit, so the two make a cross instead of clearing one line twice.
TEST_P(SpecialChain, BlasterOfTheSameDirectionTurnsAcross) {
    const ChainCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_chain.tmx"));

    ASSERT_TRUE(fire(h, k.col, k.row));

    EXPECT_EQ(occupancy(h), k.after);
}

// clang-format off
const std::vector<std::string> kColumnThenRowAfter = {
    "##.####",
    ".......",
    "##.####",
    "##.####",
    "##.####",
    "##.####",
    "##.####",
};
const std::vector<std::string> kRowThenColumnAfter = {
    ".######",
    ".######",
    ".######",
    ".......",
    ".######",
    ".######",
    ".######",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Specials, SpecialChain,
    ::testing::Values(
        // Column 2 from (2,1); the column blaster at (2,5) turns into a row blaster: row 5.
        ChainCase{"ColumnThenRow", 2, 1, kColumnThenRowAfter},
        // Row 3 from (4,3); the row blaster at (0,3) turns into a column blaster: column 0.
        ChainCase{"RowThenColumn", 4, 3, kRowThenColumnAfter}),
    firingtest::CaseName());

struct SkipCase {
    const char* name;
    int firingCol, firingRow;  // the special set off in fire_skips.tmx
    int otherCol, otherRow;    // a special in its reach, given the tag below
    int tag;
    bool otherStays;
};

class SpecialSkips : public ::testing::TestWithParam<SkipCase> {};

// Pieces turned special by a wipe combination (555) wait for their own sequence; a booster's
// (55) are spared by blasters only. A cake is never hit by any special.
TEST_P(SpecialSkips, TaggedSpecialsAndCakes) {
    const SkipCase& k = GetParam();
    BoardHarness h;
    ASSERT_TRUE(firingtest::loadSettled(h, "fire_skips.tmx"));
    CandyBlock* other = h.at(k.otherCol, k.otherRow);
    ASSERT_EQ(other->getSpecial(), SPECIAL_ROW);
    other->setTag(k.tag);
    CandyBlock* cake = h.at(1, 2);
    ASSERT_EQ(cake->getIndex(), 17);

    ASSERT_TRUE(fire(h, k.firingCol, k.firingRow));

    EXPECT_EQ(g_pCandys->contains(other), k.otherStays);
    // Fired, the row blaster takes its whole row with it.
    EXPECT_EQ(occupancy(h)[kSide - 1 - k.otherRow] == std::string(kSide, '.'), !k.otherStays);
    EXPECT_TRUE(g_pCandys->contains(cake));
}

INSTANTIATE_TEST_SUITE_P(
    Specials, SpecialSkips,
    ::testing::Values(SkipCase{"BlasterSetsOffPlainSpecial", 1, 5, 1, 0, -1, false},
                      SkipCase{"BlasterSparesWipeComboPiece", 1, 5, 1, 0, GameBoard::kWipeComboTag, true},
                      SkipCase{"BlasterSparesBoosterPiece", 1, 5, 1, 0, GameBoard::kBoosterSpecialTag, true},
                      SkipCase{"BombSetsOffPlainSpecial", 5, 5, 5, 4, -1, false},
                      SkipCase{"BombSetsOffBoosterPiece", 5, 5, 5, 4, GameBoard::kBoosterSpecialTag, false},
                      SkipCase{"BombSparesWipeComboPiece", 5, 5, 5, 4, GameBoard::kWipeComboTag, true}),
    firingtest::CaseName());

struct AngleCase {
    float dx, dy, degrees;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "(" << c.dx << "," << c.dy << ")";
}

class BulletAngle : public ::testing::TestWithParam<AngleCase> {};

// The direction from one point to another, counter-clockwise from the x axis, 0 up to 360.
TEST_P(BulletAngle, CountsCounterClockwiseFromTheXAxis) {
    const AngleCase& k = GetParam();
    platform::Vec2 from(100, 200);
    EXPECT_NEAR(GameBoard::watchAngle(from, from + platform::Vec2(k.dx, k.dy)), k.degrees, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Specials, BulletAngle,
                         ::testing::Values(AngleCase{10, 10, 45}, AngleCase{-10, 10, 135},
                                           AngleCase{-10, -10, 225}, AngleCase{10, -10, 315},
                                           AngleCase{0, 10, 90}, AngleCase{0, -10, 270}, AngleCase{10, 0, 0},
                                           AngleCase{-10, 0, 180}, AngleCase{0, 0, 0}));

}  // namespace
