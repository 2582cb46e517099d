// What a hit does to a cell: degrade chains, overlays taking the hit, covers under destroyed
// pieces, indestructible elements, the blinking bomb, the score marks, and the looks and
// counters of one element.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "shell/PlayerState.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// A 3 by 3 board without lines whose top middle cell (1, 2) holds `element`. Nothing lies
// above that cell, so nothing falls into it once it is empty.
constexpr int kCol = 1, kRow = 2;
bool loadAround(BoardHarness& h, const std::string& element, BoardPlan plan = BoardPlan()) {
    plan.jewels = {"2 " + element + " 2", "4 3 4", "2 6 2"};
    return h.loadPlan("cell_hit", plan, 10);
}

// Hits the element there and lets half a second pass; returns the id left there.
int hitCentre(BoardHarness& h) {
    h.board()->deleteCandy(h.at(kCol, kRow), 0);
    h.frames(30);
    return h.id(kCol, kRow);
}

TEST(CellHit, DegradeChains) {
    struct Case {
        const char* what;
        const char* id;
        std::vector<int> afterEachHit;
    } cases[] = {
        {"rock", "30", {31, 32, 0}},
        {"seed grows into a flower that is taken at once", "33", {34, 35, 0}},
        {"double lollipop", "29", {15, 0}},
        {"plain piece", "5", {0}},
        {"chocolate machine", "42", {42, 42}},
        {"vine seed", "68", {68, 68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        ASSERT_TRUE(loadAround(h, c.id)) << h.lastError;
        CandyBlock* element = h.at(kCol, kRow);
        for (size_t i = 0; i < c.afterEachHit.size(); ++i) {
            EXPECT_EQ(hitCentre(h), c.afterEachHit[i]) << "after hit " << i + 1;
            if (c.afterEachHit[i]) {
                EXPECT_EQ(h.at(kCol, kRow), element) << "the same element degrades in place";
            }
        }
    }
}

TEST(CellHit, ScoreOfASeedGrowingIntoAFlower) {
    BoardHarness h;
    ASSERT_TRUE(loadAround(h, "33"));
    for (int i = 0; i < 3; ++i) hitCentre(h);
    // Two growth popups of 10, then the flower's own 10 and the last growth's 10.
    EXPECT_EQ(g_nScore, 40);
}

TEST(CellHit, OverlaysTakeTheHitFirst) {
    struct Case {
        const char* what;
        int maskValue;
        int hitsToFree;  // hits until the overlay is gone
    } cases[] = {{"ice", 1, 1}, {"lock", 2, 1}, {"burrowing monster", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        BoardPlan plan;
        plan.masks = {". " + std::to_string(c.maskValue) + " .", ". . .", ". . ."};
        ASSERT_TRUE(loadAround(h, "5", plan)) << h.lastError;
        CandyBlock* piece = h.at(kCol, kRow);
        for (int i = 0; i < c.hitsToFree; ++i) {
            ASSERT_NE(h.maskId(kCol, kRow), 0);
            EXPECT_EQ(hitCentre(h), 5);
            EXPECT_EQ(h.at(kCol, kRow), piece);
        }
        EXPECT_EQ(h.maskId(kCol, kRow), 0);
        EXPECT_EQ(hitCentre(h), 0);  // now the piece itself goes
    }
}

TEST(CellHit, CoversWearUnderDestroyedPieces) {
    BoardHarness h;
    BoardPlan plan;
    plan.covers = {". 2 .", ". . .", ". . ."};
    ASSERT_TRUE(loadAround(h, "5", plan));
    ASSERT_EQ(h.coverId(kCol, kRow), 28);
    hitCentre(h);
    EXPECT_EQ(h.coverId(kCol, kRow), 27);
    // Nothing refills this cell; put a new piece on the cover and destroy it too.
    h.board()->createCandy(6, kCol + kRow * 11);
    hitCentre(h);
    EXPECT_EQ(h.coverId(kCol, kRow), 0);
}

TEST(CellHit, IceOverACoverPassesItsBreakToTheCover) {
    BoardHarness h;
    BoardPlan plan;
    plan.masks = {". 1 .", ". . .", ". . ."};
    plan.covers = {". 2 .", ". . .", ". . ."};
    ASSERT_TRUE(loadAround(h, "5", plan));
    EXPECT_EQ(hitCentre(h), 5);
    EXPECT_EQ(h.maskId(kCol, kRow), 0);
    EXPECT_EQ(h.coverId(kCol, kRow), 27);  // the breaking ice wore the cover, the piece stayed
    EXPECT_EQ(hitCentre(h), 0);
    EXPECT_EQ(h.coverId(kCol, kRow), 0);
}

TEST(CellHit, APieceIsDestroyedAndScoredOnceWhenHitTwice) {
    BoardHarness h;
    ASSERT_TRUE(loadAround(h, "5"));
    CandyBlock* piece = h.at(kCol, kRow);
    piece->setMark(70);
    h.board()->deleteCandy(piece, 0);
    h.board()->deleteCandy(piece, 0);
    h.frames(30);
    EXPECT_EQ(g_nScore, 70);
}

TEST(CellHit, ADelayedHitTakesThePieceOffAtOnceAndDestroysItLater) {
    BoardHarness h;
    BoardPlan plan;
    plan.covers = {". 1 .", ". . .", ". . ."};
    ASSERT_TRUE(loadAround(h, "5", plan));
    CandyBlock* piece = h.at(kCol, kRow);
    h.board()->deleteCandy(piece, 0.25f);
    EXPECT_FALSE(g_pCandys->contains(piece));
    h.frames(14);  // 0.233 s
    EXPECT_EQ(h.coverId(kCol, kRow), 27);
    h.frames(2);
    EXPECT_EQ(h.coverId(kCol, kRow), 0);
}

TEST(CellHit, ABlinkingBombIgnoresHitsThenGoes) {
    BoardHarness h;
    ASSERT_TRUE(loadAround(h, "52"));
    CandyBlock* bomb = h.at(kCol, kRow);
    h.board()->deleteCandy(bomb, 0);
    EXPECT_TRUE(bomb->bombBlinking);
    EXPECT_TRUE(g_pCandys->contains(bomb));
    h.frames(30);
    h.board()->deleteCandy(bomb, 0);  // ignored while it blinks
    EXPECT_TRUE(g_pCandys->contains(bomb));
    EXPECT_TRUE(bomb->bombBlinking);
    h.frames(60);  // three blinks of 0.44 s are over
    EXPECT_FALSE(g_pCandys->contains(bomb));
}

TEST(CellHit, CellsClearedDuringATurnAreCounted) {
    BoardHarness h;
    ASSERT_TRUE(loadAround(h, "5"));
    GameBoard* b = h.board();
    b->deleteCandy(h.at(0, 0), 0);  // no turn open: not counted
    EXPECT_TRUE(b->clearedCells.empty());
    b->turnActive = 1;
    b->deleteCandy(h.at(2, 2), 0);
    EXPECT_EQ(b->clearedCells, std::vector<int>{2 + 2 * 11});
}

TEST(CandyBlockLook, SpecialTypeAndPictureFromTheId) {
    struct Case {
        int id, colour, type;
        const char* picture;
    } cases[] = {
        {53, 2, SPECIAL_ROW, "jewel_1.png"},          {54, 2, SPECIAL_COLUMN, "jewel_1.png"},
        {67, 6, SPECIAL_BOMB, "jewel_5.png"},         {12, 4, SPECIAL_NONE, "monster_3.png"},
        {47, 4, SPECIAL_NONE, "jewel_counter_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::RefPtr<CandyBlock> e(CandyBlock::create());
        e->initWithIndex(c.id, 5);
        EXPECT_EQ(e->getColour(), c.colour);
        EXPECT_EQ(e->getSpecial(), c.type);
        EXPECT_EQ(e->getPictureName(), c.picture);
        EXPECT_EQ(e->mark, 10);
        EXPECT_EQ(e->getPosition(), CandyBlock::restingPosition(5));
    }
}

TEST(CandyBlockLook, SpecialLooksAndTheirReset) {
    struct Case {
        int id, type;
        const char* picture;
    } cases[] = {
        {3, SPECIAL_COLUMN, "jewel_2_2.png"}, {3, SPECIAL_ROW, "jewel_2_1.png"},
        {3, SPECIAL_BOMB, "jewel_2_3.png"},   {56, SPECIAL_ROW, "jewel_2_1.png"},
        {22, SPECIAL_BOMB, "jewel_21_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        platform::RefPtr<CandyBlock> e(CandyBlock::create());
        e->initWithIndex(c.id, 5);
        e->runCandyAction(c.type);
        EXPECT_EQ(e->getPictureName(), c.picture);
        EXPECT_NE(e->getActionByTag(CandyBlock::kIdleTag), nullptr);
        e->runCandyAction(SPECIAL_NONE);  // back to the catalogue picture, same id
        EXPECT_EQ(e->getIndex(), c.id);
        EXPECT_EQ(e->getPictureName(), jewelInfo(c.id).image);
        EXPECT_EQ(e->getActionByTag(CandyBlock::kIdleTag), nullptr);
    }
    platform::RefPtr<CandyBlock> wipe(CandyBlock::create());
    wipe->initWithIndex(4, 5);
    wipe->runCandyAction(SPECIAL_WIPE);
    EXPECT_EQ(wipe->getIndex(), 24);
    EXPECT_EQ(wipe->getSpecial(), SPECIAL_WIPE);
}

TEST(CandyBlockLook, TimeBombCounter) {
    struct Case {
        int shown;
        bool goesOn;
        int after;
    } cases[] = {{3, true, 2}, {1, false, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        platform::RefPtr<CandyBlock> e(CandyBlock::create());
        e->initWithIndex(45, 5);
        e->setTimeCount(c.shown);
        EXPECT_EQ(e->updateTimeCount(), c.goesOn);
        EXPECT_EQ(e->getTimeCount(), c.after);
    }
    platform::RefPtr<CandyBlock> plain(CandyBlock::create());
    plain->initWithIndex(2, 5);
    EXPECT_TRUE(plain->updateTimeCount());  // no counter: nothing to run out
}

}  // namespace
