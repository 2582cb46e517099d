// In-game boosters on the play screen: dragged from the panel onto the board with the cells
// they will hit lit, each using one from the stock; the flash booster tapped. Timed steps are
// followed frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "host/SubstituteHost.h"
#include "platform/Armature.h"
#include "platform/Label.h"
#include "platform/Ref.h"
#include "play/BoosterPanel.h"
#include "play/InGameBoosters.h"
#include "shell/PlayerState.h"

namespace {

using platform::RefPtr;
using playtest::PlayHarness;

constexpr float kFrame = 1.f / 60;

// boosters.tmx (see the file): 11 by 7, nothing refills, row 6 only in columns 6 to 10, a cake
// at (1, 2) and a basket at (8, 1). Every booster is unlocked and two of each are in stock.
struct BoosterPlay : PlayHarness {
    bool open(long seed = 1) {
        if (!start("boosters.tmx", 30, seed)) return false;
        for (int i = 0; i < kInGameBoosterCount; ++i) g_nBoosterCount[i] = 2;
        screen()->updateBooster(nullptr);
        ScreenPlay::State state;
        return play().waitUntilIdle(30, &state) && state == ScreenPlay::State::Playing;
    }
    CandyBlock* at(int col, int row) const { return board()->getCandy(col, row); }
    bool onBoard(CandyBlock* c) const { return g_pCandys->contains(c); }
};

// Seconds until `gone` holds, stepping frame by frame; -1 when it never does within `limit`.
template <class F>
float secondsUntil(PlayHarness& h, F gone, float limit = 10) {
    for (float t = 0; t < limit; t += kFrame) {
        if (gone()) return t;
        h.play().stepFrame();
    }
    return -1;
}

// Every piece stands alone in its cell at its resting place.
::testing::AssertionResult piecesAtRest() {
    std::vector<bool> taken(GameBoard::kCells, false);
    for (CandyBlock* c : *g_pCandys) {
        int pos = c->getPos();
        if (pos < 0 || pos >= GameBoard::kCells) continue;
        if (taken[static_cast<size_t>(pos)])
            return ::testing::AssertionFailure() << "two pieces in cell " << pos;
        taken[static_cast<size_t>(pos)] = true;
        if (c->getPosition() != CandyBlock::restingPosition(pos))
            return ::testing::AssertionFailure()
                   << "the piece of cell " << pos << " (id " << c->getIndex()
                   << ") is off its place: " << c->getPosition().x << "," << c->getPosition().y << " not "
                   << CandyBlock::restingPosition(pos).x << "," << CandyBlock::restingPosition(pos).y;
    }
    return ::testing::AssertionSuccess();
}

platform::Armature* boosterArmature(GameLayer* screen) {
    for (platform::Node* child : screen->getChildren())
        if (auto* arm = dynamic_cast<platform::Armature*>(child); arm && arm->getArmatureName() == "daoju")
            return arm;
    return nullptr;
}

// What a drag lights decides whether the drop is taken: a drop with nothing lit uses nothing.
TEST(Boosters, TheDragLightsTheCellsTheBoosterWillHit) {
    struct Case {
        const char* what;
        int booster, col, row;
        std::vector<int> lit;  // cells, in lighting order
    };
    const Case cases[] = {
        {"hammer on a cake", BOOSTER_HAMMER, 1, 2, {}},
        {"hammer on a piece", BOOSTER_HAMMER, 4, 4, {4 + 4 * 11}},
        // The square around (2, 2) holds the cake at (1, 2), which is left out.
        {"bomb beside the cake", BOOSTER_BOMB, 2, 2, {12, 34, 13, 24, 35, 3 + 11, 3 + 22, 3 + 33}},
        {"row booster on row 6", BOOSTER_ROW, 8, 6, {72, 73, 74, 75, 76}},
        {"row booster on the cake's row", BOOSTER_ROW, 1, 2, {22, 24, 25, 26, 27, 28, 29, 30, 31, 32}},
        {"column booster takes the cake too", BOOSTER_CREAM, 1, 0, {1, 12, 23, 34, 45, 56}},
        {"outside the board", BOOSTER_BOMB, 2, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoosterPlay h;
        ASSERT_TRUE(h.open());
        h.play().dragBoosterTo(c.booster, c.col, c.row);
        EXPECT_EQ(h.screen()->litCells(), c.lit);
        h.play().releaseBooster(c.col, c.row);
        h.play().stepSeconds(0.5f);
        EXPECT_EQ(g_nBoosterCount[c.booster], c.lit.empty() ? 2 : 1)
            << "one from the stock for a lit drop only";
        EXPECT_TRUE(h.screen()->litCells().empty()) << "the lights go out when the finger lifts";
    }
}

TEST(Boosters, TheHammerClearsItsPieceForTenAfterHalfASecond) {
    BoosterPlay h;
    ASSERT_TRUE(h.open());
    RefPtr<CandyBlock> piece = h.at(4, 4);
    h.play().useBooster(BOOSTER_HAMMER, 4, 4);
    float t = secondsUntil(h, [&] { return !h.onBoard(piece.get()); });
    EXPECT_NEAR(t, 0.5f, 2 * kFrame);
    EXPECT_EQ(piece->mark, 10);
}

// The bomb scores its nine cells 30 a column and 10 a row to the right and up; the bottom-left
// corner's nothing becomes 10.
TEST(Boosters, TheBombScoresItsNineCellsByWhereTheyLie) {
    BoosterPlay h;
    ASSERT_TRUE(h.open());
    const int marks[3][3] = {{10, 10, 20}, {30, 40, 50}, {60, 70, 80}};  // [column offset][row offset]
    RefPtr<CandyBlock> square[3][3];
    for (int dc = 0; dc < 3; ++dc)
        for (int dr = 0; dr < 3; ++dr) square[dc][dr] = h.at(5 + dc - 1, 3 + dr - 1);
    EXPECT_TRUE(h.play().useBooster(BOOSTER_BOMB, 5, 3));
    for (int dc = 0; dc < 3; ++dc)
        for (int dr = 0; dr < 3; ++dr) {
            EXPECT_FALSE(h.onBoard(square[dc][dr].get())) << "cleared at once: " << dc << "," << dr;
            EXPECT_EQ(square[dc][dr]->mark, marks[dc][dr]) << dc - 1 << "," << dr - 1;
        }
}

// The row booster starts at the row's first piece, half a cell to its left, and clears one
// cell every 0.11 s from 0.1 s on, each for its column times ten (column 0 for nothing).
TEST(Boosters, TheRowBoosterClearsFromTheFirstPieceAcrossTheRow) {
    struct Case {
        int row, firstCol;
    };
    for (Case c : {Case{6, 6}, Case{0, 0}}) {
        SCOPED_TRACE(c.row);
        BoosterPlay h;
        ASSERT_TRUE(h.open());
        std::vector<RefPtr<CandyBlock>> pieces;
        for (int col = c.firstCol; col < 11; ++col) pieces.push_back(h.at(col, c.row));
        h.play().dragBoosterTo(BOOSTER_ROW, 8, c.row);
        h.play().releaseBooster(8, c.row);
        platform::Armature* arm = boosterArmature(h.screen());
        ASSERT_TRUE(arm);
        GameBoard* b = h.board();
        EXPECT_NEAR(arm->getPositionX(), b->getPositionX() + (c.firstCol - 0.5f) * 87 * b->getScaleX(),
                    0.01f);
        EXPECT_NEAR(arm->getPositionY(), b->getPositionY() + (c.row + 0.5f) * 87 * b->getScaleY(), 0.01f);
        for (size_t k = 0; k < pieces.size(); ++k) {
            // Each step waits on the frame after its 0.11 s, so the gaps are timed one by one.
            float gap = secondsUntil(h, [&] { return !h.onBoard(pieces[k].get()); });
            int col = c.firstCol + static_cast<int>(k);
            EXPECT_NEAR(gap, k == 0 ? 0.1f : 0.11f, 1.5f * kFrame) << "column " << col;
            EXPECT_EQ(pieces[k]->mark, col * 10) << "column " << col;
        }
        EXPECT_EQ(g_nBoosterCount[BOOSTER_ROW], 1);
    }
}

// The column booster turns the column into line blasters one row every 0.5 s from 0.4 s on,
// then fires them.
TEST(Boosters, TheColumnBoosterTurnsItsColumnRowByRowThenFiresIt) {
    BoosterPlay h;
    ASSERT_TRUE(h.open());
    const int col = 9;
    std::vector<RefPtr<CandyBlock>> pieces;
    for (int row = 0; row < 7; ++row) pieces.push_back(h.at(col, row));
    h.play().dragBoosterTo(BOOSTER_CREAM, col, 3);
    h.play().releaseBooster(col, 3);
    float elapsed = 0;
    for (int row = 0; row < 7; ++row) {
        elapsed +=
            secondsUntil(h, [&] { return pieces[static_cast<size_t>(row)]->getSpecial() != SPECIAL_NONE; });
        EXPECT_NEAR(elapsed, 0.4f + 0.5f * static_cast<float>(row), (row + 1) * kFrame) << "row " << row;
        int special = pieces[static_cast<size_t>(row)]->getSpecial();
        EXPECT_TRUE(special == SPECIAL_ROW || special == SPECIAL_COLUMN) << special;
        EXPECT_TRUE(h.onBoard(pieces[static_cast<size_t>(row)].get())) << "turned, not yet fired";
    }
    // Rows 7 to 10 hold nothing; the firing starts after the last of the eleven steps.
    h.play().stepSeconds(0.4f + 0.5f * 11 - elapsed - 2 * kFrame);
    EXPECT_TRUE(h.onBoard(pieces[6].get()));
    EXPECT_FALSE(h.screen()->m_bColToolFiring);
    h.play().stepSeconds(14 * kFrame);
    EXPECT_TRUE(h.screen()->m_bColToolFiring);
    EXPECT_GT(secondsUntil(
                  h, [&] { return !h.screen()->m_bColToolFiring; }, 20),
              0);
    for (const RefPtr<CandyBlock>& p : pieces) EXPECT_FALSE(h.onBoard(p.get())) << "every blaster fired";
}

// Pieces shuffled, bounced, turned or fallen under a booster all come to rest in their cells
// (the row booster on row 6 bounces the row beneath it while nothing falls; on row 2 the
// pieces above fall while it bounces them).
TEST(Boosters, AfterEachBoosterThePiecesComeToRest) {
    struct Use {
        int booster, col, row;
    };
    for (Use u : {Use{BOOSTER_HAMMER, 4, 4}, Use{BOOSTER_BOMB, 5, 3}, Use{BOOSTER_ROW, 8, 6},
                  Use{BOOSTER_CREAM, 9, 3}}) {
        SCOPED_TRACE(u.booster);
        BoosterPlay h;
        ASSERT_TRUE(h.open());
        ASSERT_TRUE(h.play().useBooster(u.booster, u.col, u.row));
        EXPECT_GT(secondsUntil(
                      h, [&] { return !h.screen()->isBoosterActionRunning() && h.board()->isSettled(); }, 30),
                  0);
        h.play().stepSeconds(1);
        EXPECT_TRUE(piecesAtRest());
    }
}

// The flash booster shuffles baskets with the pieces, where the no-move reshuffle keeps them.
TEST(Boosters, TheFlashShuffleMovesTheBasket) {
    BoosterPlay h;
    ASSERT_TRUE(h.open());
    RefPtr<CandyBlock> basket = h.at(8, 1);
    RefPtr<CandyBlock> cake = h.at(1, 2);
    ASSERT_TRUE(isBasket(basket->getIndex()));
    EXPECT_TRUE(h.play().useBooster(BOOSTER_FLASH, 0, 0));
    EXPECT_EQ(g_nBoosterCount[BOOSTER_FLASH], 1);
    h.play().stepSeconds(1);
    EXPECT_NE(basket->getPos(), 8 + 11) << "the basket took another piece's cell";
    EXPECT_EQ(cake->getPos(), 1 + 22) << "the cake stays";
}

TEST(Boosters, TheNoMoveReshuffleLeavesTheBasketWhereItIs) {
    PlayHarness h;
    ASSERT_TRUE(h.start("stuck_basket.tmx"));
    RefPtr<CandyBlock> basket = h.board()->getCandy(0, 0);
    ASSERT_TRUE(basket && isBasket(basket->getIndex()));
    h.play().stepSeconds(8);
    EXPECT_GE(h.screen()->reshuffleCount(), 1);
    EXPECT_EQ(basket->getPos(), 0);
}

TEST(Boosters, AnEmptyStockOpensTheShopWhichBuysOneWhenTheCoinsAllow) {
    struct Case {
        int coins;
        bool used;
    };
    for (Case c : {Case{nPriceBooster[BOOSTER_BOMB], true}, Case{nPriceBooster[BOOSTER_BOMB] - 1, false}}) {
        SCOPED_TRACE(c.coins);
        BoosterPlay h;
        ASSERT_TRUE(h.open());
        g_nBoosterCount[BOOSTER_BOMB] = 0;
        g_nCoin = c.coins;
        EXPECT_EQ(h.play().useBooster(BOOSTER_BOMB, 5, 3), c.used);
        EXPECT_EQ(g_nBoosterCount[BOOSTER_BOMB], 0) << "bought one and used it, or none at all";
        EXPECT_EQ(g_nCoin, c.used ? 0 : c.coins);
        EXPECT_FALSE(g_GamePause) << "play goes on once the shop has gone";
    }
}

TEST(Boosters, ALockedBoosterIsNotTaken) {
    BoosterPlay h;
    ASSERT_TRUE(h.start("boosters.tmx", 10, 1, 10));  // only the flash booster is unlocked
    h.play().waitUntilIdle(30);
    g_nBoosterCount[BOOSTER_BOMB] = 2;
    EXPECT_FALSE(h.play().useBooster(BOOSTER_BOMB, 5, 3));
    EXPECT_EQ(g_nBoosterCount[BOOSTER_BOMB], 2);
    EXPECT_FALSE(h.screen()->boosterPanel()->picture(BOOSTER_BOMB)->isVisible());
    EXPECT_TRUE(h.screen()->boosterPanel()->lock(BOOSTER_BOMB)->isVisible());
}

// The level that unlocks the hammer (level 12 while it is the newest) gives three, breaks the
// lock half a second into play and shows the count once the hammer has been used.
TEST(Boosters, TheUnlockingLevelGivesTheHammerAndBreaksItsLock) {
    PlayHarness h;
    ASSERT_TRUE(h.start("boosters_unlock.tmx", 12, 1, 12));
    BoosterPanel* panel = h.screen()->boosterPanel();
    EXPECT_TRUE(h.screen()->m_bUnlockTutorial);
    EXPECT_EQ(g_nBoosterCount[BOOSTER_HAMMER], 3);
    EXPECT_TRUE(panel->lock(BOOSTER_HAMMER)->isVisible());
    EXPECT_FALSE(panel->picture(BOOSTER_HAMMER)->isVisible());
    ScreenPlay::State state;
    ASSERT_TRUE(h.play().waitUntilIdle(30, &state));
    EXPECT_FALSE(panel->lock(BOOSTER_HAMMER)->isVisible()) << "the lock broke";
    EXPECT_TRUE(panel->picture(BOOSTER_HAMMER)->isVisible());
    EXPECT_FALSE(panel->countLabel(BOOSTER_HAMMER)->isVisible()) << "the count waits for the first use";
    EXPECT_TRUE(isBoosterUnlocked(BOOSTER_HAMMER)) << "unlocked for good once play shows it";
    EXPECT_FALSE(h.play().useBooster(BOOSTER_FLASH, 0, 0)) << "only the hammer is taken in its tutorial";
    EXPECT_TRUE(h.play().useBooster(BOOSTER_HAMMER, 4, 4));
    EXPECT_FALSE(h.screen()->m_bUnlockTutorial);
    EXPECT_TRUE(panel->countLabel(BOOSTER_HAMMER)->isVisible());
    EXPECT_EQ(g_nBoosterCount[BOOSTER_HAMMER], 2);
}

// Each use is reported to the host: the flash booster as 4, a drag booster as its index + 4.
TEST(Boosters, EachUseIsReportedWithTheBoostersNumber) {
    struct Use {
        int booster, col, row;
        const char* info;
    };
    for (Use u : {Use{BOOSTER_FLASH, 0, 0, "4"}, Use{BOOSTER_HAMMER, 4, 4, "5"}, Use{BOOSTER_BOMB, 5, 3, "6"},
                  Use{BOOSTER_ROW, 8, 6, "7"}, Use{BOOSTER_CREAM, 9, 3, "8"}}) {
        SCOPED_TRACE(u.booster);
        BoosterPlay h;
        ASSERT_TRUE(h.open());
        HostOptions options;
        options.logPath = ::testing::TempDir() + "sugary-booster-use-" + std::to_string(u.booster) + ".log";
        std::remove(options.logPath.c_str());
        {
            auto host = SubstituteHost::install(options);
            ASSERT_TRUE(h.play().useBooster(u.booster, u.col, u.row));
        }
        std::ifstream log(options.logPath);
        std::string line, uses;
        int count = 0;
        while (std::getline(log, line))
            if (line.find("\"eventcode\":\"use\"") != std::string::npos) uses += line, ++count;
        EXPECT_EQ(count, 1) << uses;
        EXPECT_NE(uses.find(std::string("\"info\":\"") + u.info + "\""), std::string::npos) << uses;
        std::remove(options.logPath.c_str());
    }
}

}  // namespace
