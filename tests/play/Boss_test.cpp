// Boss mode on the play screen: the health bar and its marker follow the damage dealt, the boss
// flinches once per hit reaction, and the meteor counts moves down and turns a plain piece.
#include <gtest/gtest.h>

#include <string>

#include "PlayHarness.h"
#include "board/CandyBlock.h"
#include "platform/Armature.h"
#include "platform/Label.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"

namespace {

using playtest::PlayHarness;

struct BossPlay : PlayHarness {
    bool open(const std::string& fixture) {
        // The mode has to be set before the level starts. The result is false when the start fails
        // or when play is not waiting for a move within 30 seconds.
        setGameMode(GAME_MODE_BOSS);
        if (!start(fixture)) return false;
        ScreenPlay::State state;
        return play().waitUntilIdle(30, &state) && state == ScreenPlay::State::Playing;
    }
};

TEST(Boss, TheBarAndMarkerShowTheHealthLeftAndStayEmptyPastTheNeededSum) {
    struct Case {
        int got;           // of 30 needed
        double left;       // health left
        bool markerShown;  // only between full and empty
    };
    // The share left is 1 - got / 30, so 24 leaves 0.2. With 45 it would be -0.5, and the last
    // case checks that it stops at 0.
    const Case cases[] = {
        {0, 1.0, false}, {15, 0.5, true}, {24, 0.2, true}, {30, 0.0, false}, {45, 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.got);
        BossPlay h;
        ASSERT_TRUE(h.open("boss_meteor.tmx"));
        GameLayer* s = h.screen();
        // Sets the collected count directly instead of playing for it; updateGameInfos then
        // carries it to the bar and the marker, which are read a little later.
        s->m_nTargetGot[0] = c.got;
        s->updateGameInfos();
        h.play().stepSeconds(0.3f);
        EXPECT_NEAR(s->bossHealthLeft(), c.left, 1e-9);
        EXPECT_NEAR(s->bossBar()->getPercentage(), c.left * 100, 0.01);
        EXPECT_EQ(s->bossMarker()->isVisible(), c.markerShown);
        if (c.markerShown) {
            // The marker travels 235 to the left, from 369 at full health towards 134 at none:
            // half the health puts it at 251.5, a fifth at 181.
            EXPECT_NEAR(s->bossMarker()->getPositionX(), 369 - (1 - c.left) * 235, 0.01);
        }
    }
}

TEST(Boss, AHitDuringTheHitReactionShowsNoSecondOne) {
    BossPlay h;
    ASSERT_TRUE(h.open("boss_meteor.tmx"));
    GameLayer* s = h.screen();
    s->mouthShotStarted();
    EXPECT_FALSE(s->bossArmature(0)->isVisible());
    EXPECT_TRUE(s->bossArmature(1)->isVisible());
    h.play().stepSeconds(0.1f);
    s->mouthShotStarted();  // ignored: the first reaction still runs
    // This makes 0.27 s since the first hit, just past the reaction's 0.25 s. Had the second hit
    // restarted it, it would run until 0.35 s and the checks below would still find armature 1
    // showing.
    h.play().stepSeconds(0.17f);
    EXPECT_TRUE(s->bossArmature(0)->isVisible()) << "the first reaction's 0.25 s are over";
    EXPECT_FALSE(s->bossArmature(1)->isVisible());
}

TEST(Boss, TheMeteorCountsMovesDownAndTurnsAPlainPiece) {
    BossPlay h;
    ASSERT_TRUE(h.open("boss_meteor.tmx"));
    GameLayer* s = h.screen();
    ASSERT_TRUE(s->meteorLabel());
    EXPECT_EQ(s->meteorLabel()->getString(), "2");
    s->increaseMoves();
    EXPECT_EQ(s->meteorLabel()->getString(), "1");
    // Counts the pieces on the board with index 43, the one a meteor leaves behind. It is 0 before
    // the landing, so the 1 afterwards can only come from the meteor.
    auto count43 = [&] {
        int n = 0;
        for (CandyBlock* c : *g_pCandys) n += c->getIndex() == 43;
        return n;
    };
    EXPECT_EQ(count43(), 0);
    // The second move uses up the count of 2 and sends the meteor; the time that follows lets it
    // land before the board is counted.
    s->increaseMoves();
    h.play().stepSeconds(1.5f);
    EXPECT_EQ(count43(), 1) << "the meteor landed on one piece";
    EXPECT_EQ(s->meteorLabel()->getString(), "2") << "and the count starts again";
}

TEST(Boss, AMeteorWithoutAPlainPieceIsLostAndTriedAgainNextMove) {
    BossPlay h;
    h.setGameMode(GAME_MODE_BOSS);
    ASSERT_TRUE(h.start("boss_no_plain.tmx"));  // a board without a swap: no waiting for one
    h.play().stepSeconds(6);
    GameLayer* s = h.screen();
    ASSERT_TRUE(s->meteorLabel());
    // The counter stays at 1 after a lost meteor instead of starting again, so the very next move
    // tries once more. Two rounds show that this repeats.
    for (int move = 0; move < 2; ++move) {
        s->increaseMoves();
        h.play().stepSeconds(1);
        EXPECT_EQ(s->meteorLabel()->getString(), "1");
        for (CandyBlock* c : *g_pCandys) EXPECT_NE(c->getIndex(), 43);
    }
}

TEST(Boss, ALevelWithoutABossMeteorHasNoCounter) {
    BossPlay h;
    ASSERT_TRUE(h.open("play_win.tmx"));
    EXPECT_EQ(h.screen()->meteorLabel(), nullptr);
    int moves = h.screen()->m_nMoves;
    h.screen()->increaseMoves();
    // Despite its name, increaseMoves takes one from the moves left, and it must do so without a
    // meteor counter to update.
    EXPECT_EQ(h.screen()->m_nMoves, moves - 1);
}

TEST(Boss, TheBossFallsWhenTheTargetIsCollectedAndTheLevelIsWon) {
    BossPlay h;
    ASSERT_TRUE(h.open("play_win.tmx"));
    // This single swap collects the whole target, so settling ends in a win, with armature 2 shown
    // in place of armature 0 and sound 52 played just once.
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    EXPECT_EQ(h.settle(), ScreenPlay::State::Won);
    EXPECT_TRUE(h.screen()->isBossDefeated());
    EXPECT_TRUE(h.screen()->bossArmature(2)->isVisible());
    EXPECT_FALSE(h.screen()->bossArmature(0)->isVisible());
    EXPECT_EQ(h.soundCount(52), 1);
}

}  // namespace
