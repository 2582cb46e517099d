// The pause dialog over a level: its video for extra moves (none once today's are used up; a
// watched one adds the moves, an unwatched one leaves them), its music switch, and leaving
// for the map without the level's life coming back.
#include <gtest/gtest.h>

#include "../play/PlayHarness.h"
#include "ShellTestSupport.h"
#include "host/SubstituteHost.h"
#include "platform/Director.h"
#include "platform/UIWidgets.h"
#include "shell/LevelLayer.h"
#include "shell/PauseLayer.h"

namespace {

using playtest::PlayHarness;

// Each test starts with a level in play. It sets the globals it cares about, such as ad_move or
// g_nTime, opens the dialog with pause(), finds buttons with part() and moves time forward with
// stepSeconds(). Nothing here waits on the real clock, so an answer or animation arrives only once
// enough time has been stepped.
class PauseDialogTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on a level
    // being in play.
    void SetUp() override { ASSERT_TRUE(h.startPlaying("play_two_slots.tmx")); }

    // The dialog the pause button opens; none (and the test stops at its ASSERT) if it opened
    // nothing.
    PauseLayer* pause() {
        h.screen()->OnPause(h.screen());  // the pause button
        // Other kinds of dialog may be open too; the cast picks out the pause dialog and passes
        // over the rest.
        for (DialogFrame* d : DialogFrame::openDialogs(h.screen()))
            if (auto* pause = dynamic_cast<PauseLayer*>(d)) return pause;
        return nullptr;
    }
    // Puts in a host that gives the chosen answer half a second after it is asked. Calling it
    // again replaces the host, which lets a test change the answer while the dialog is open.
    void useHost(HostOptions::Mode mode) {
        HostOptions options;
        options.mode = mode;
        options.delaySeconds = 0.5f;
        m_host = SubstituteHost::install(options);
    }
    // Gives null when the dialog has no background, or when the named child is absent or not a
    // button.
    static platform::ui::Button* part(PauseLayer* d, const char* name) {
        platform::Node* bg = d->background();
        return bg ? dynamic_cast<platform::ui::Button*>(bg->getChildByName(name)) : nullptr;
    }
    // A missing button counts as unusable, so the expectation fails without a null pointer being
    // followed.
    static bool usable(platform::ui::Button* b) { return b && b->isVisible() && b->isEnabled(); }

    PlayHarness h;
    std::shared_ptr<SubstituteHost> m_host;
};

TEST_F(PauseDialogTest, WithNoExtraMoveVideosLeftTheVideoButtonNeverShows) {
    // Set before pause(), so the dialog opens with the day's videos already used up.
    ad_move = 0;
    PauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr) << "the pause button opened no pause dialog";
    // Three seconds is well past the 1.2 after which the next test finds the button usable, so a
    // button that merely came late would be caught.
    h.play().stepSeconds(3);
    EXPECT_FALSE(part(dialog, "Button_ad")->isVisible());
}

// Both cases run in the same level, one after the other, so each sets ad_move back to 3 and reads
// the move count afresh. A watched video takes ad_move from 3 to 2 and adds 2 moves; a failed one
// changes neither.
TEST_F(PauseDialogTest, AWatchedVideoAddsMovesAndAnUnwatchedOneLeavesThemWithTheButtonsBack) {
    struct Case {
        HostOptions::Mode answer;
        int movesGained, videosUsed;
    } cases[] = {{HostOptions::Mode::Succeed, 2, 1}, {HostOptions::Mode::Fail, 0, 0}};
    for (const Case& c : cases) {
        // Both cases open the dialog under a succeeding host; only the answer to the tap differs,
        // through the second useHost() below.
        useHost(HostOptions::Mode::Succeed);
        ad_move = 3;
        PauseLayer* dialog = pause();
        ASSERT_NE(dialog, nullptr) << "the pause button opened no pause dialog";
        h.play().stepSeconds(1.2f);
        ASSERT_TRUE(usable(part(dialog, "Button_ad")));
        h.play().stepSeconds(0.4f);  // it has popped in
        useHost(c.answer);
        const int moves = h.screen()->m_nMoves;
        // No time is stepped between this tap and the 0.6 seconds below, so the checks in between
        // see the dialog while the host's answer is still due.
        ScreenPlay::tap(part(dialog, "Button_ad"));
        for (const char* name :
             {"Button_close", "Button_retry", "Button_home", "Button_music1", "Button_sound1"})
            EXPECT_FALSE(part(dialog, name)->isEnabled()) << name << " while the video plays";
        dialog->onClose(nullptr);  // the back key
        EXPECT_FALSE(dialog->isClosing()) << "the back key waits for the video's answer";
        // Just longer than the host's delay of 0.5 seconds, so the answer has arrived.
        h.play().stepSeconds(0.6f);
        EXPECT_EQ(h.screen()->m_nMoves, moves + c.movesGained);
        EXPECT_EQ(ad_move, 3 - c.videosUsed);
        // The video button goes after a failed video as well, although ad_move still stands at 3.
        EXPECT_FALSE(part(dialog, "Button_ad")->isVisible());
        for (const char* name :
             {"Button_close", "Button_retry", "Button_home", "Button_music1", "Button_sound1"})
            EXPECT_TRUE(usable(part(dialog, name))) << name << " after the video";
        // The same call that was held back during the video now closes the dialog. The next case
        // needs this, since it pauses the running level again.
        dialog->onClose(nullptr);
        h.play().stepSeconds(0.3f);
        EXPECT_FALSE(g_GamePause) << "closing resumes the level";
    }
}

TEST_F(PauseDialogTest, MusicSwitchedOffStopsAtOnceAndSwitchedOnWaitsForTheLevelToResume) {
    PauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr) << "the pause button opened no pause dialog";
    // The level's track must be playing first, or the -1 expected after switching off would prove
    // nothing.
    ASSERT_EQ(g_App->currentBGM(), kMusicLevel);
    ScreenPlay::tap(part(dialog, "Button_music1"));
    EXPECT_FALSE(g_App->isBGMEnable());
    EXPECT_EQ(g_App->currentBGM(), -1) << "stopped at once";
    EXPECT_TRUE(usable(part(dialog, "Button_music2")));
    ScreenPlay::tap(part(dialog, "Button_music2"));
    EXPECT_TRUE(g_App->isBGMEnable());
    // The setting and the playing track are separate: the switch is on again, yet no track runs
    // until the dialog closes.
    EXPECT_EQ(g_App->currentBGM(), -1) << "still silent while paused";
    ScreenPlay::tap(part(dialog, "Button_close"));
    EXPECT_EQ(g_App->currentBGM(), kMusicLevel) << "resuming plays the level music";
    EXPECT_FALSE(g_GamePause);
}

TEST_F(PauseDialogTest, LeavingForTheMapDoesNotGiveTheLifeBack) {
    // Below the 9000 that a new save holds, so a life given back would have room to show as a
    // higher number.
    g_nTime = 5400;
    PauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr) << "the pause button opened no pause dialog";
    ScreenPlay::tap(part(dialog, "Button_home"));
    h.play().stepSeconds(1);
    EXPECT_NE(LevelLayer::g_levellayer, nullptr) << "the map is shown";
    EXPECT_EQ(g_nTime.load(), 5400);
}

}  // namespace

namespace {

// The video button's caption keeps a margin of at least a tenth of the button on each side.
TEST_F(PauseDialogTest, TheVideoButtonsCaptionKeepsClearOfItsEdges) {
    useHost(HostOptions::Mode::Succeed);
    ad_move = 3;
    PauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr) << "the pause button opened no pause dialog";
    // Measuring earlier could catch the button part-way through its pop-in, with boxes that are
    // not yet its final size.
    h.play().stepSeconds(1.6f);  // the button has popped in
    platform::ui::Button* ad = part(dialog, "Button_ad");
    ASSERT_TRUE(usable(ad));
    ASSERT_NE(ad->getTitleRenderer(), nullptr);
    platform::Rect button = shelltest::screenBox(ad);
    platform::Rect caption = shelltest::screenBox(ad->getTitleRenderer());
    // For a button 200 wide the margin is 20, so the caption must lie between 20 and 180 from the
    // button's left edge.
    const float margin = button.size.width * 0.1f;
    EXPECT_GE(caption.getMinX(), button.getMinX() + margin)
        << caption.getMinX() << " in " << button.getMinX();
    EXPECT_LE(caption.getMaxX(), button.getMaxX() - margin)
        << caption.getMaxX() << " in " << button.getMaxX();
}

}  // namespace
