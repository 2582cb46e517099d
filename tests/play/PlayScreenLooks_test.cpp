// What the player sees of the play screen, drawn offscreen at the moments that matter: the
// mascot above the board, the reshuffle bottle, the failure and lose dialogs and the level
// complete dialog. With SUGARY_SHOTS=DIR set, each picture is also written to DIR/NAME.png.
#include <gtest/gtest.h>

#include <string>

#include "PlayHarness.h"
#include "SceneLooks.h"

namespace {

using playtest::PlayHarness;
using playtest::Rgb;

class PlayScreenLooks : public playtest::SceneLooksTest {};

constexpr Rgb kMascotFace{255, 224, 200};
constexpr Rgb kGreenButton{70, 190, 80};
constexpr Rgb kLoseRibbon{122, 79, 184};
constexpr Rgb kCompletePanel{255, 249, 252};
constexpr Rgb kBottleCork{192, 122, 58};
constexpr Rgb kVideoPanel{234, 246, 255};
constexpr Rgb kPlayBlue{44, 118, 232};

TEST_F(PlayScreenLooks, TheMascotStandsAboveTheBoardWhilePlaying) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    draw("play-start");
    // The mascot stands at (W / 2, H * 0.82); its face is in the upper part of its figure.
    EXPECT_TRUE(shows(256, 911 * 0.82f + 28, kMascotFace, "the mascot's face"));
}

TEST_F(PlayScreenLooks, TheReshuffleBottleShowsWhileThePiecesArePoured) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_stuck.tmx"));
    for (int frame = 0; frame < 60 * 10 && !h.screen()->isBottleVisible(); ++frame) h.play().stepFrame();
    ASSERT_TRUE(h.screen()->isBottleVisible());
    h.play().stepSeconds(1.2f);  // grown to full size and shaking
    draw("play-reshuffle");
    EXPECT_TRUE(shows(256, 460 + 81, kBottleCork, "the bottle's cork"));
}

TEST_F(PlayScreenLooks, TheFailureDialogThenTheLoseDialog) {
    PlayHarness h;
    ad_relive_cnt = 0;  // no continue video today: the lose dialog stands alone
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(30), ScreenPlay::State::Failed);
    h.play().stepSeconds(0.5f);  // the opening timeline has run
    draw("play-failure");
    EXPECT_TRUE(shows(256 + 60, 335 + 20, kGreenButton, "the continue button"));
    EXPECT_FALSE(h.play().answerFailure(ScreenPlay::Answer::Decline));
    h.play().stepSeconds(0.5f);
    draw("play-lose");
    EXPECT_TRUE(shows(150, 635, kLoseRibbon, "the lose dialog's title ribbon"));
}

// A continue video is ready: the shared watch-a-video panel slides in over the failure dialog.
TEST_F(PlayScreenLooks, TheContinueVideoPanelOverTheFailureDialog) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(30), ScreenPlay::State::Failed);
    h.play().stepSeconds(3);  // the host has a video; the panel has slid in
    draw("play-continue-video");
    EXPECT_TRUE(shows(120, 455, kVideoPanel, "the video panel"));
    EXPECT_TRUE(shows(225, 436, kPlayBlue, "its video button"));
}

// The level complete dialog once its stars are shown and its buttons have popped in.
TEST_F(PlayScreenLooks, TheLevelCompleteDialogAfterBonusTime) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_win.tmx", 10));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(60), ScreenPlay::State::Won);
    h.play().stepSeconds(3.f);
    draw("play-won");
    EXPECT_TRUE(shows(60, 631, kCompletePanel, "the complete dialog's panel"));
    EXPECT_TRUE(shows(393, 218, kGreenButton, "the next button"));
}

}  // namespace
