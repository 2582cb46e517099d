// The loading screen: its work spread over 120 frames and the map after exactly 121,
// whatever the progress bar shows.
#include "shell/LoadScene.h"

#include "ShellTestSupport.h"
#include "platform/Armature.h"
#include "platform/Log.h"
#include "shell/DataFiles.h"

namespace {

using shelltest::ShellTest;

// Tests here drive the loading frame by frame: showLoading() puts the scene on the director and
// frames(n) moves it on, so each check falls at a known frame number.
class LoadSceneTest : public ShellTest {
protected:
    // createScene() hands back the surrounding scene, so the layer is found by its child name. The
    // result is null when no child has that name or it is of another type.
    LoadScene* showLoading() {
        platform::Scene* scene = LoadScene::createScene();
        platform::Director::getInstance()->runWithScene(scene);
        return dynamic_cast<LoadScene*>(scene->getChildByName("LoadScene"));
    }
};

TEST_F(LoadSceneTest, TheMapComesAtTheHundredAndTwentyFirstFrameWithAFlip) {
    // Emptied first, so the 13 files counted at the end were loaded by this run.
    platform::ArmatureDataManager::getInstance()->clear();
    LoadScene* loading = showLoading();
    ASSERT_NE(loading, nullptr);
    frames(120);
    EXPECT_EQ(LevelLayer::g_levellayer, nullptr) << "still loading after 120 frames";
    EXPECT_EQ(loading->frameCount(), 120);
    frames(1);
    ASSERT_NE(LevelLayer::g_levellayer, nullptr) << "the map is built on the 121st frame";
    // The map already exists after frame 121; the flip is looked for as the running scene one
    // frame later.
    frames(1);
    auto* flip =
        dynamic_cast<platform::TransitionScene*>(platform::Director::getInstance()->getRunningScene());
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->getKind(), platform::TransitionKind::FlipX);
    EXPECT_FLOAT_EQ(flip->getDuration(), 0.5f);
    EXPECT_EQ(platform::ArmatureDataManager::getInstance()->getLoadedFiles().size(), 13u);
}

TEST_F(LoadSceneTest, TheBarCreepsAtRandomAndIsNotTiedToTheSwitch) {
    LoadScene* loading = showLoading();
    // A fixed seed gives the same random steps on each run. 60 frames of at most 1.5 make the
    // bound of 90 below.
    srand48(3);
    frames(60);
    const float halfway = loading->percentage();
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 90.f) << "at most 1.5 a frame";
    frames(60);
    // 120 steps of up to 1.5 could add up to 180, so the bar has its own limit of 100.
    EXPECT_LE(loading->percentage(), 100.f);
}

TEST_F(LoadSceneTest, TheDataFilesAreReadAtTheirFramesAndTheFirstPreloadEntryIsSkipped) {
    // Both lists are global and may be filled already, so they are emptied to show what this run
    // reads.
    stars.clear();
    m_helpItems.clear();
    showLoading();
    // 19 frames and then one more pin help.xml to frame 20 exactly. The star rewards are pinned
    // less tightly: not read by frame 20, read by frame 60.
    frames(19);
    EXPECT_TRUE(m_helpItems.empty());
    frames(1);
    EXPECT_FALSE(m_helpItems.empty()) << "help.xml at frame 20";
    EXPECT_TRUE(stars.empty());
    frames(40);
    EXPECT_FALSE(stars.empty()) << "starrewards.xml at frame 60";
    frames(60);
    int preloads = 0;
    bool achievement = false;
    for (const auto& c : audio->calls()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (c.rfind("preloadMusic", 0) != 0) continue;
        ++preloads;
        achievement = achievement || c.find("music/achieve.mp3") != std::string::npos;
    }
    EXPECT_EQ(preloads, 59);
    EXPECT_FALSE(achievement);
    EXPECT_EQ(audio->calls().back(), "setEffectsVolume 1.00") << "the audio set-up runs at frame 120";
}

TEST_F(LoadSceneTest, ADamagedDataFileIsReportedAndLoadingStillReachesTheMap) {
    // A root whose only data file is broken; pictures and layouts still come from the game.
    shelltest::useFixtureData();
    // The capture begins before the scene is shown, so it covers every frame of the loading.
    platform::LogCapture log;
    showLoading();
    frames(121);
    EXPECT_TRUE(log.contains("Sugary_glen/starrewards.xml: not well-formed XML"));
    EXPECT_TRUE(stars.empty());
    EXPECT_NE(LevelLayer::g_levellayer, nullptr);
}

}  // namespace
