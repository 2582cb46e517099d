// Sound and music by id: the music machine (no track, or one id playing), the switches, the
// silent ids and the loading steps that preload and then set the audio up.
#include <string>

#include "ShellTestSupport.h"
#include "shell/SoundFiles.h"

namespace {

using shelltest::ShellTest;

class SoundTest : public ShellTest {};

// The size test comes first because the sizes are unsigned: with a tail longer than the string the
// subtraction would wrap round and compare would throw. Only the end is compared, so whatever path
// the backend records in front of the asset's own name does not matter.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(SoundTest, MusicOffPlaysNothingAndLeavesNoTrackSoTheNextScreenStartsItsMusicOnceSwitchedOn) {
    app->setBGMEnable(false);
    app->playBGM(kMusicMenu, true);
    EXPECT_EQ(app->currentBGM(), -1);
    EXPECT_EQ(callsStartingWith("playMusic"), 0);

    app->setBGMEnable(true);
    EXPECT_EQ(callsStartingWith("playMusic"), 0) << "switching music on starts no track by itself";
    app->playBGM(kMusicMenu, true);
    EXPECT_EQ(app->currentBGM(), kMusicMenu);
    ASSERT_EQ(callsStartingWith("playMusic"), 1);
    EXPECT_TRUE(endsWith(audio->calls().back(), "Sugary_glen/music/menu.mp3 loop=1"));
}

TEST_F(SoundTest, TheRunningTrackGoesOnWhenAskedAgainAndAnotherIdStopsItAndDrawsAFreshLevelTrack) {
    // The second request must record nothing. If it drew again, the count would be 2 and the level
    // music could change in the middle of a track.
    app->playBGM(kMusicLevel, true);
    app->playBGM(kMusicLevel, true);
    EXPECT_EQ(callsStartingWith("playMusic"), 1) << "the same id again keeps the first draw";

    app->playBGM(kMusicMenu, true);
    audio->clear();
    // Seeding here and again before the expected name is worked out replays the same random
    // number, so the test follows the draw without knowing its value: odd gives level_bg.mp3, even
    // level_bg2.mp3. This holds only while the draw in playBGM is the first lrand48 call after
    // seeding.
    srand48(7);
    app->playBGM(kMusicLevel, true);
    ASSERT_EQ(audio->calls().size(), 2u);
    EXPECT_EQ(audio->calls()[0], "stopMusic");
    srand48(7);
    const char* expected = lrand48() % 2 ? "level_bg.mp3 loop=1" : "level_bg2.mp3 loop=1";
    EXPECT_TRUE(endsWith(audio->calls()[1], expected)) << audio->calls()[1];
}

TEST_F(SoundTest, BothLevelTracksComeUpOverManyDraws) {
    bool first = false, second = false;
    for (int i = 0; i < 40; ++i) {
        // Without the stop, the id would count as still running from the second round on, nothing
        // would be drawn or recorded, and back() would be called on an empty list.
        app->stopBGM();
        audio->clear();
        app->playBGM(kMusicLevel, false);
        first = first || endsWith(audio->calls().back(), "level_bg.mp3 loop=0");
        second = second || endsWith(audio->calls().back(), "level_bg2.mp3 loop=0");
    }
    EXPECT_TRUE(first && second);
}

TEST_F(SoundTest, SwitchingMusicOffStopsTheTrack) {
    app->playBGM(kMusicMenu, true);
    audio->clear();
    app->setBGMEnable(false);
    EXPECT_EQ(audio->calls(), std::vector<std::string>{"stopMusic"});
    EXPECT_EQ(app->currentBGM(), -1);
}

TEST_F(SoundTest, EffectIdsWithoutAFileAndEffectsOffAreSilentAndHarmless) {
    // Silent ids stand beside sounding ones, such as 57 after 56, while -1 and 1000 try both far
    // ends, where an unchecked table lookup would read out of bounds.
    struct Case {
        int id;
        bool heard;
    } cases[] = {{0, true},  {12, true},  {15, false},   {16, false},
                 {56, true}, {57, false}, {1000, false}, {-1, false}};
    for (const Case& c : cases) {
        audio->clear();
        app->playEff(c.id);
        EXPECT_EQ(callsStartingWith("playEffect"), c.heard ? 1 : 0) << "effect " << c.id;
    }
    audio->clear();
    app->playEff(12);
    EXPECT_TRUE(endsWith(audio->calls().back(), "Sugary_glen/sounds/bn_pressed.mp3 id=12"));
    app->setEffEnable(false);
    audio->clear();
    app->playEff(12);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundTest, LoadingPreloadsByTableIndexAndItsLastStepLeavesNoMusicRunning) {
    // A second application object is needed because the fixture's own has already run its audio
    // set-up, so it could not show the state before the engine exists.
    GameApp fresh;
    audio->clear();
    fresh.playBGM(kMusicMenu, true);
    EXPECT_FALSE(fresh.hasAudioEngine());
    fresh.soundInit(1);
    EXPECT_TRUE(fresh.hasAudioEngine());
    fresh.soundInit(59);
    fresh.soundInit(60);
    std::vector<std::string> calls = audio->calls();
    // Two preloads come in the order of the steps, then the three calls of the closing step: the
    // stop and both volumes. Entry 0 is left unchecked, but it counts towards the six.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_TRUE(endsWith(calls[1], "Sugary_glen/music/level_bg.mp3"));
    EXPECT_TRUE(endsWith(calls[2], "Sugary_glen/sounds/play.mp3"));
    EXPECT_EQ(calls[3], "stopMusic");
    EXPECT_EQ(calls[4], "setMusicVolume 0.70");
    EXPECT_EQ(calls[5], "setEffectsVolume 1.00");
    // With the id back at -1, the next request for the menu music starts it instead of being taken
    // for a track that already runs.
    EXPECT_EQ(fresh.currentBGM(), -1);
}

TEST_F(SoundTest, EveryFileTheGamePlaysIsShippedUnderTheAssets) {
    auto* files = platform::FileUtils::getInstance();
    for (int id = 0; id < kEffectCount; ++id) {
        // An id without a sound has an empty name, not a null one, as the first character is read
        // unchecked.
        if (*effectFile(id)) {
            EXPECT_TRUE(files->isFileExist(effectFile(id))) << effectFile(id);
        }
    }
    for (int i = 0; i < kPreloadCount; ++i) EXPECT_TRUE(files->isFileExist(preloadFile(i))) << preloadFile(i);
}

}  // namespace

namespace {

// The window leaving the screen (or its focus) and a video over the game each hold the music
// and every effect; the sound comes back only once neither holds it, and an effect asked for
// while it is held stays silent.
TEST_F(SoundTest, LeavingTheScreenOrAVideoHoldsMusicAndEffectsUntilBothHaveEnded) {
    app->soundInit(kPreloadCount);  // the audio engine is up
    app->playBGM(kMusicMenu, true);
    audio->clear();
    app->enterBackground();
    EXPECT_EQ(callsStartingWith("pauseMusic"), 1);
    EXPECT_EQ(callsStartingWith("pauseAllEffects"), 1);
    EXPECT_TRUE(app->isSoundPaused());
    app->enterBackground();  // minimised after losing the focus: held once
    EXPECT_EQ(callsStartingWith("pauseAllEffects"), 1);
    app->playEff(kEffectButton);
    EXPECT_EQ(callsStartingWith("playEffect"), 0) << "no effect sounds in the background";

    app->setAllMusicAndSound(false);  // a video starts meanwhile
    // One return undoes both enterBackground calls above, so the background hold is a flag and not
    // a count. The video's hold is separate and still stands.
    app->enterForeground();
    EXPECT_EQ(callsStartingWith("resumeMusic"), 0) << "the video still plays";
    EXPECT_TRUE(app->isSoundPaused());
    app->setAllMusicAndSound(true);
    EXPECT_EQ(callsStartingWith("resumeMusic"), 1);
    EXPECT_EQ(callsStartingWith("resumeAllEffects"), 1);
    EXPECT_FALSE(app->isSoundPaused());
    app->playEff(kEffectButton);
    // The count runs from the clear before the first hold, so 1 also shows that the effect refused
    // in the background is not played late.
    EXPECT_EQ(callsStartingWith("playEffect"), 1);

    // With music off the effects are held all the same; the music is left alone.
    app->setBGMEnable(false);
    audio->clear();
    app->enterBackground();
    EXPECT_EQ(callsStartingWith("pauseMusic"), 0);
    EXPECT_EQ(callsStartingWith("pauseAllEffects"), 1);
    app->enterForeground();
    EXPECT_EQ(callsStartingWith("resumeAllEffects"), 1);
}

}  // namespace
