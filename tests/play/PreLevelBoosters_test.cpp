// The pre-level boosters chosen in the level intro, applied when play would start: one every
// 1.3 s (five moves, then the line blaster, then the extra flash booster), each flying to
// where it acts; play starts from the first arrival that finds nothing left to apply.
#include "play/PreLevelBoosters.h"

#include <gtest/gtest.h>

#include "PlayHarness.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "play/InGameBoosters.h"
#include "play/PreLevelPurchase.h"
#include "shell/PlayerState.h"

namespace {

using playtest::PlayHarness;

constexpr float kFrame = 1.f / 60;

int specialsOnBoard() {
    int n = 0;
    for (CandyBlock* c : *g_pCandys) n += c->getSpecial() != SPECIAL_NONE;
    return n;
}

// All three selected: the times of each step, measured from the first booster's start.
TEST(PreLevelBoosters, AllThreeApplyInTurnAndPlayStartsAtTheLineBlastersShot) {
    PlayHarness h;
    for (int p = 0; p < kPreLevelBoosterCount; ++p) {
        g_nBoosterBFCount[p] = 1;
        preLevelBoosterSelected(p) = 1;
    }
    ASSERT_TRUE(h.start("boosters.tmx", 30));
    int moves = -1, flash = g_nBoosterCount[BOOSTER_FLASH];
    float first = -1, moreMoves = -1, blaster = -1, extraFlash = -1, started = -1, turned = -1,
          flashBack = -1;
    for (float t = 0; t < 12; t += kFrame) {
        h.play().stepFrame();
        GameLayer* s = h.screen();
        if (first < 0 && g_nBoosterBFCount[2] == 0) {
            first = t;
            moves = s->m_nMoves;
        }
        if (first < 0) continue;
        if (moreMoves < 0 && s->m_nMoves == moves + 5) moreMoves = t - first;
        if (blaster < 0 && !isBFToolsSelect_2) blaster = t - first;
        if (extraFlash < 0 && !isBFToolsSelect_1) extraFlash = t - first;
        if (started < 0 && !g_GamePause) started = t - first;
        if (turned < 0 && specialsOnBoard() == 1) turned = t - first;
        if (flashBack < 0 && g_nBoosterCount[BOOSTER_FLASH] == flash + 1) flashBack = t - first;
    }
    ASSERT_GE(first, 0) << "the five moves were never applied";
    const float tolerance = 2 * kFrame;
    EXPECT_NEAR(blaster, 1.3f, tolerance);
    EXPECT_NEAR(extraFlash, 2.6f, tolerance);
    EXPECT_NEAR(moreMoves, 2.5f, tolerance) << "grow, shrink, wait, then the 1.5 s flight to the moves";
    EXPECT_NEAR(started, 3.2f, tolerance) << "the line blaster's shot finds no selection left";
    EXPECT_GT(turned, started) << "the bullet is still on its way when play starts";
    EXPECT_NEAR(flashBack, 4.4f, tolerance);
    for (int p = 0; p < kPreLevelBoosterCount; ++p) EXPECT_EQ(g_nBoosterBFCount[p], 0) << p;
}

// Play takes back only the extra flash boosters the intro gave for free on the level that
// unlocks them; those bought or won stay the player's.
TEST(PreLevelBoosters, PlayTakesBackOnlyTheFreeExtraFlashesOfTheUnlockingIntro) {
    struct Case {
        int owned, given, left;
    } cases[] = {{3, 0, 3}, {1, 2, 1}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.owned << " owned, " << c.given << " given");
        PlayHarness h;
        g_nBoosterBFCount[0] = c.owned;
        g_nBoosterBFCount[2] = 3;
        giveFreeExtraFlashes(c.given);
        EXPECT_EQ(g_nBoosterBFCount[0], c.owned + c.given);
        ASSERT_TRUE(h.startPlaying("boosters.tmx", 30));
        EXPECT_EQ(g_nBoosterBFCount[0], c.left);
        EXPECT_EQ(g_nBoosterBFCount[2], 3) << "the other stocks are kept";
        EXPECT_EQ(g_nFreeExtraFlashes, 0);
    }
}

// The intro's choice, as the lab makes it: an empty booster is chosen only when the coins
// cover it together with the other empty ones already chosen, and paid for at the start.
TEST(PreLevelBoosters, ChoosingEmptyBoostersNeverCommitsMoreCoinsThanThereAre) {
    PlayHarness h;
    g_nAvailableLevelIndex = 30;
    g_nCoin = nPriceBoosterForce[2] + nPriceBoosterForce[1] - 1;
    EXPECT_TRUE(selectPreLevelBooster(2));
    EXPECT_FALSE(selectPreLevelBooster(1)) << "both together cost one coin more than there is";
    g_nBoosterBFCount[0] = 1;
    EXPECT_TRUE(selectPreLevelBooster(0)) << "one in stock costs nothing";
    buySelectedPreLevelBoosters();
    EXPECT_EQ(g_nCoin, nPriceBoosterForce[1] - 1);
    EXPECT_EQ(g_nBoosterBFCount[2], 1);
    EXPECT_EQ(g_nBoosterBFCount[0], 1);
    for (int p = 0; p < kPreLevelBoosterCount; ++p) preLevelBoosterSelected(p) = 0;
}

}  // namespace
