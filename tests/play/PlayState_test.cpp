// The play state of a level: the intro wait and the loading picture, moves and their
// warnings, the score counter.
#include "play/PlayState.h"

#include <gtest/gtest.h>

#include "PlayHarness.h"
#include "play/GameTagert.h"
#include "shell/Loading.h"

namespace {

using playtest::PlayHarness;

// Only the screen's direct children are looked at, not their children. The dynamic_cast also
// accepts a type derived from T, and a null child simply does not match.
template <class T>
bool hasChild(GameLayer* screen) {
    for (platform::Node* child : screen->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

bool introShown(GameLayer* screen) {
    return hasChild<GameTagert>(screen);
}

TEST(PlayState, TheTargetIntroWaitsLongerOnceThePlayerIsPastTheFirstLevel) {
    struct Case {
        int available;
        float wait;
    };
    for (Case c : {Case{1, 1.0f}, Case{2, 2.2f}, Case{40, 2.2f}}) {
        SCOPED_TRACE(c.available);
        PlayHarness fresh;
        ASSERT_TRUE(fresh.start("play_win.tmx", 1, 1, c.available));
        EXPECT_TRUE(g_GamePause) << "touches wait for the intro";
        EXPECT_EQ(hasChild<Loading>(fresh.screen()), c.available >= 2) << "the loading picture, past level 1";
        // The wait is bracketed by one tenth of a second on each side: for a wait of 2.2 s the
        // screen is checked at 2.1 s and again at 2.3 s.
        fresh.play().stepSeconds(c.wait - 0.1f);
        EXPECT_FALSE(introShown(fresh.screen()));
        fresh.play().stepSeconds(0.2f);
        EXPECT_TRUE(introShown(fresh.screen()));
    }
}

TEST(PlayState, PlayStartsAfterTheIntroAndTheBoardThenTakesASwap) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    EXPECT_TRUE(h.board()->busy);
    ASSERT_EQ(h.settle(10), ScreenPlay::State::Playing);
    EXPECT_FALSE(g_GamePause);
    EXPECT_TRUE(h.play().swap(2, 1, 2));
    EXPECT_EQ(h.screen()->m_nMoves, 4);
}

TEST(PlayState, TheFiveMovesWarningSoundsEachTimeFiveAreLeft) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* s = h.screen();
    // Despite its name, increaseMoves takes one move away. From 7 the three calls leave 6, 5 and
    // 4, and sound 50 may play only on the step that lands on 5.
    s->m_nMoves = 7;
    h.clearSounds();
    s->increaseMoves();  // 6
    EXPECT_EQ(h.soundCount(50), 0);
    s->increaseMoves();  // 5
    EXPECT_EQ(h.soundCount(50), 1);
    s->increaseMoves();  // 4
    EXPECT_EQ(h.soundCount(50), 1);
    // A grant of five moves from none: 0 + 6 - 1 lands on 5 again.
    s->m_nMoves = 0;
    // The field is written directly here, so the second warning has to come from the increaseMoves
    // call below.
    s->m_nMoves += 6;
    s->increaseMoves();
    EXPECT_EQ(s->m_nMoves, 5);
    EXPECT_EQ(h.soundCount(50), 2);
}

TEST(PlayState, TheLastMoveStopsSwapsAtOnceButTheFailureWaitsForTheBoard) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* s = h.screen();
    s->m_nMoves = 1;
    // This call spends the last move, and no frame is stepped afterwards, so the checks see what
    // it sets by itself.
    s->increaseMoves();
    EXPECT_TRUE(no_moves_flag);
    EXPECT_FALSE(s->m_bFailPending) << "the failure test runs only once the board has been still";
}

TEST(PlayState, TheScoreCountsUpInTwentyTicksAndFollowsNewPoints) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* s = h.screen();
    g_nScore = 200;
    s->startUpdate();
    // 200 points in twenty ticks are 10 a tick, and one second is about ten ticks, so about 100 is
    // shown. The tolerance of 10.5 lets the count be one tick early or late.
    h.play().stepSeconds(1.0f);
    EXPECT_NEAR(s->m_fShowScore, 100, 10.5) << "half way after ten ticks";
    // More points while counting: the step is worked out again from what is shown.
    g_nScore = 300;
    s->startUpdate();
    // The new step spreads what is still missing over twenty ticks again: with 100 shown it would
    // be (300 - 100) / 20 = 10.
    float shown = s->m_fShowScore;
    EXPECT_NEAR(s->m_fScoreStep, (300 - shown) / 20, 1e-3);
    h.play().stepSeconds(1.0f);
    EXPECT_LT(s->m_fShowScore, 300);
    // Together with the second before, this makes 2.2 s, a little more than twenty ticks need, so
    // the counter must have reached 300 and unscheduled itself.
    h.play().stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(s->m_fShowScore, 300);
    EXPECT_FALSE(s->isScheduled("updateInfos")) << "the counter stops once it shows the score";
}

}  // namespace
