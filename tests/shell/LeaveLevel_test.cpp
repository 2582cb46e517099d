// Leaving a lost level from its lose dialog: the map slides in from the right; retry has the
// map open the same level's intro again 0.8 s after it is made, while close opens nothing.
#include "ShellTestSupport.h"
#include "play/GameLayer.h"
#include "play/ScreenPlay.h"
#include "play/TargetLayer.h"
#include "rewards/DialogFrame.h"

namespace {

using shelltest::ShellTest;

class LeaveLevelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        init_flag = false;
        sign_flag = true;
        g_nAvailableLevelIndex = 5;
        play = std::make_unique<ScreenPlay>();
        std::string error;
        ASSERT_TRUE(play->start(
            platform::FileUtils::getInstance()->fullPathForFilename("Sugary_glen/levels/3.tmx"), 3, &error))
            << error;
        ASSERT_TRUE(play->waitUntilIdle(30));
    }
    void TearDown() override {
        play.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<ScreenPlay> play;
};

// Leaves by retry or by close; returns whether level 3's intro was open 0.83 s later and
// checks it was not at 0.77 s (the map asks for it 0.8 s after it is made).
bool introAfterLeaving(ScreenPlay& play, bool retry) {
    GameLayer* screen = play.screen();
    EXPECT_NE(screen, nullptr);
    if (!screen) return false;
    retry ? screen->toRetry() : screen->toHome();
    auto introOpen = [] {
        for (DialogFrame* d : DialogFrame::openDialogs(platform::Director::getInstance()->getRunningScene()))
            if (d->layoutFile() == "targetLayer.csb") return true;
        return false;
    };
    platform::Director::getInstance()->stepFrames(32, shelltest::kFrame);  // the map slides in
    EXPECT_NE(LevelLayer::g_levellayer, nullptr);
    if (!LevelLayer::g_levellayer) return false;
    EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), LevelLayer::g_levellayer->getParent());
    platform::Director::getInstance()->stepFrames(14, shelltest::kFrame);
    EXPECT_FALSE(introOpen()) << "not before 0.8 s";
    platform::Director::getInstance()->stepFrames(4, shelltest::kFrame);
    EXPECT_EQ(g_nAvailableLevelIndex, 5) << "a lost level unlocks nothing";
    return introOpen() && g_nLevelIndex == 3;
}

TEST_F(LeaveLevelTest, RetryOpensTheSameLevelsIntroOnTheNewMap) {
    EXPECT_TRUE(introAfterLeaving(*play, true));
}

TEST_F(LeaveLevelTest, CloseReturnsToTheMapAndOpensNothing) {
    EXPECT_FALSE(introAfterLeaving(*play, false));
}

}  // namespace
