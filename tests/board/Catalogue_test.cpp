// The element catalogue, colour and special rules, neighbours by direction and the cell
// lookups of the board.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"

namespace {

TEST(Catalogue, EveryRowIsItsOwnIdAndDegradesInsideTheTable) {
    for (int id = 0; id < kElementCount; ++id) {
        // The table is indexed directly by id, so a row out of place would give an element another
        // one's data. The next field is an id into the same table, with 0 ending a chain.
        EXPECT_EQ(g_JewelInfos[id].id, id);
        EXPECT_GE(g_JewelInfos[id].next, 0);
        EXPECT_LT(g_JewelInfos[id].next, kElementCount);
    }
    // Outside the table reads as "no element".
    EXPECT_EQ(jewelInfo(80).id, 0);
    EXPECT_EQ(jewelInfo(-3).id, 0);
}

// Each next is what one hit leaves: 30 turns into 31, then 32, then 0 for nothing. The matchable
// flag does not decide alone whether pieces line up, since 29 has it set and yet three of them
// form no line in the match tests.
TEST(Catalogue, DegradeChainsAndLayers) {
    struct Case {
        int id, next, matchable, kind;
    } cases[] = {
        {28, 27, 1, KIND_COVER}, {27, 0, 1, KIND_COVER},  {29, 15, 1, KIND_PIECE}, {15, 0, 0, KIND_PIECE},
        {30, 31, 1, KIND_BLOCK}, {31, 32, 1, KIND_BLOCK}, {32, 0, 1, KIND_BLOCK},  {35, 21, 1, KIND_BLOCK},
        {42, 0, 0, KIND_BLOCK},  {68, 0, 0, KIND_BLOCK},  {69, 0, 1, KIND_MASK},   {16, 0, 1, KIND_MASK},
        {73, 0, 1, KIND_BASKET}, {24, 0, 1, KIND_PIECE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(jewelInfo(c.id).next, c.next);
        EXPECT_EQ(jewelInfo(c.id).matchable, c.matchable);
        EXPECT_EQ(jewelInfo(c.id).kind, c.kind);
    }
}

// Several id ranges share the six colours. In these cases 9 to 14 give id - 8, 44 to 49 give id -
// 43, and from 50 on each colour has three ids, so 67 gives (67 - 50) / 3 + 1 = 6. The other ids
// listed stand for themselves.
TEST(Catalogue, ColourIndexBySource) {
    struct Case {
        int id, colour;
    } cases[] = {
        {1, 1},  {6, 6},  {9, 1},  {12, 4}, {14, 6}, {44, 1}, {47, 4},  {49, 6},  {50, 1},
        {52, 1}, {53, 2}, {54, 2}, {67, 6}, {7, 7},  {8, 8},  {15, 15}, {24, 24}, {37, 37},
    };
    for (const Case& c : cases) EXPECT_EQ(colourIndex(c.id), c.colour) << "id " << c.id;
}

// From 50 to 67 the types repeat as row, column, bomb: 67 - 50 = 17 leaves 2 when divided by 3, a
// bomb. 49 and 68 are the ids just outside that range. The colour wipe, 24, gets no type from its
// id; it has to be set separately.
TEST(Catalogue, SpecialTypeFromId) {
    struct Case {
        int id, type;
    } cases[] = {
        {50, SPECIAL_ROW},    {51, SPECIAL_COLUMN}, {52, SPECIAL_BOMB}, {53, SPECIAL_ROW},
        {54, SPECIAL_COLUMN}, {67, SPECIAL_BOMB},   {49, SPECIAL_NONE}, {68, SPECIAL_NONE},
        {24, SPECIAL_NONE},   {1, SPECIAL_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(specialTypeForId(c.id), c.type) << "id " << c.id;
}

// Directions 1 to 4 are up (+11), down (-11), left (-1) and right (+1). Sideways steps must not
// wrap: 21 is the last column of row 1, so going right gives -1 and not 22. An unknown direction
// gives 0, which is also a real cell, so only -1 means there is no neighbour.
TEST(Grid, NeighbourByDirection) {
    struct Case {
        int pos, dir, expected;
    } cases[] = {
        {120, 1, -1}, {0, 2, -1},  {11, 3, -1}, {21, 4, -1},   {60, 7, 0},  {60, 0, 0},   {60, 1, 71},
        {60, 2, 49},  {60, 3, 59}, {60, 4, 61}, {109, 1, 120}, {10, 4, -1}, {110, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameBoard::getPos(c.pos, c.dir), c.expected) << "pos " << c.pos << " dir " << c.dir;
}

TEST(Grid, RestingPlaceAndCentreOfACell) {
    // Cell 25 is column 3, row 2.
    EXPECT_EQ(CandyBlock::restingPosition(25), platform::Vec2(3.5f * 87, 2 * 87));
    // The resting place is the middle of the cell's bottom edge, (304.5, 174), while the centre
    // uses a whole 43 as half of 87 and gives (304, 217). The two x values therefore differ by
    // half a unit.
    EXPECT_EQ(GameBoard::cellCentre(25), platform::Vec2(3 * 87 + 43, 2 * 87 + 43));
}

TEST(Grid, LookupsByCellStayInsideTheBoard) {
    boardtest::BoardHarness h;
    ASSERT_TRUE(h.loadPlan("grid_lookup", {{"1 2 3", "4 5 6", "3 1 2"}})) << h.lastError;
    GameBoard* b = h.board();
    EXPECT_EQ(b->getCandy(-1, 5), nullptr);
    EXPECT_EQ(b->getCandy(3, 11), nullptr);
    // Column 11 has to be refused by itself: 11 + 0 * 11 would otherwise name cell 11, which is
    // column 0 of row 1.
    EXPECT_EQ(b->getCandy(11, 0), nullptr);
    ASSERT_NE(b->getCandy(0, 0), nullptr);
    EXPECT_EQ(b->getCandy(0, 0)->getIndex(), 3);  // the file's bottom row is board row 0
    EXPECT_EQ(b->getCandy(2, 2)->getIndex(), 3);
    EXPECT_TRUE(b->isHole(3));  // column 3 is outside the 3 by 3 map
    EXPECT_FALSE(b->isHole(2));

    // A piece waiting above the board is found by its index only while it waits there.
    EXPECT_EQ(b->getCandy(125), nullptr);
    // 125 is 11 * 11 + 4, column 4 of the first row above the board.
    CandyBlock* waiting = b->createCandy(4, 125);
    EXPECT_EQ(b->getCandy(125), waiting);
    waiting->setPos(3);
    EXPECT_EQ(b->getCandy(125), nullptr);
}

TEST(Grid, TheBoardIsCentredWhereThePlayScreenPutsIt) {
    boardtest::BoardHarness h;
    ASSERT_TRUE(h.loadPlan("centred", {{"1 2 3 4", "4 5 6 1", "3 1 2 3"}})) << h.lastError;
    GameBoard* b = h.board();
    // The map is 4 by 3 cells of 87; the scaled map's centre lands on (256, 355.5).
    float scale = b->getScaleX();
    // The position is the map's lower left corner, so half the scaled size is taken off the
    // centre: 256 - 174 * scale across and 355.5 - 130.5 * scale up.
    EXPECT_NEAR(b->getPositionX(), 256 - 4 * 87 * scale / 2, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 355.5f - 3 * 87 * scale / 2, 1e-3);
    b->setCenterPos({100, 200});
    EXPECT_NEAR(b->getPositionX(), 100 - 4 * 87 * scale / 2, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 200 - 3 * 87 * scale / 2, 1e-3);
}

TEST(Grid, CellIndexFollowsElementsAsTheyMove) {
    boardtest::BoardHarness h;
    ASSERT_TRUE(h.loadPlan("grid_index", {{"1 2 3", "4 5 6", "3 1 2"}})) << h.lastError;
    GameBoard* b = h.board();
    CandyBlock* a = b->getCandy(0, 0);
    CandyBlock* c = b->getCandy(1, 0);
    a->swap(c);  // cells change at once, the move takes 0.2 s
    // No frame has run since the swap, so the lookup must follow the cell change and not the end
    // of the move.
    EXPECT_EQ(b->getCandy(1, 0), a);
    EXPECT_EQ(b->getCandy(0, 0), c);
    // The element is added again below, so taking it off the list must not free it at once.
    g_pCandys->eraseObject(a);
    EXPECT_EQ(b->getCandy(1, 0), nullptr);
    b->addCandy(a);
    b->addCandy(a);  // at most once on the list
    // The piece goes back at the end, index 8 of nine. A second entry would make the size 10 and
    // break this equality.
    EXPECT_EQ(g_pCandys->getIndex(a), static_cast<long>(g_pCandys->size()) - 1);
    EXPECT_EQ(b->getCandy(1, 0), a);
}

}  // namespace
