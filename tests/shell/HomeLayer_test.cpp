// The home screen: its switches show the settings as they are, switching music off stops the
// menu music and on again stays silent, and the back key saves before the game ends.
#include "shell/HomeLayer.h"

#include "ShellTestSupport.h"
#include "platform/UIWidgets.h"
#include "shell/SoundFiles.h"

namespace {

using shelltest::ShellTest;

// Each test sets the settings, builds a new home screen with showHome and reads its switches
// through standing. A switch is a pair of buttons of which one shows at a time, and tapping the
// one that shows flips the setting.
class HomeLayerTest : public ShellTest {
protected:
    HomeLayer* showHome() {
        // Clears the scene left by the case before, so each call starts with a newly built home
        // screen.
        platform::Director::reset();
        platform::Director::getInstance()->runWithScene(HomeLayer::createScene());
        // createScene hands back the scene, not the layer, so the layer is looked up among the
        // scene's children.
        for (platform::Node* child : platform::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* home = dynamic_cast<HomeLayer*>(child)) return home;
        return nullptr;
    }
    static platform::ui::Button* button(HomeLayer* home, const char* name) {
        platform::Node* bg = home->layoutRoot()->getChildByName("Panel_home")->getChildByName("Image_bg");
        return dynamic_cast<platform::ui::Button*>(bg->getChildByName(name));
    }
    // Which of a switch's two buttons stands: 1 the "on" one, 2 the "off" one, 0 neither or both.
    static int standing(HomeLayer* home, const char* on, const char* off) {
        auto shown = [&](const char* n) {
            return button(home, n)->isVisible() && button(home, n)->isEnabled();
        };
        // Equal answers mean both buttons stand or neither does; either way the switch shows no
        // clear state.
        if (shown(on) == shown(off)) return 0;
        return shown(on) ? 1 : 2;
    }
};

TEST_F(HomeLayerTest, EachSwitchShowsTheSettingItFindsWithoutChangingIt) {
    struct Case {
        bool music, effects;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        // The settings come before showHome, since the screen reads them while it is being built.
        app->setBGMEnable(c.music);
        app->setEffEnable(c.effects);
        audio->clear();
        HomeLayer* home = showHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(standing(home, "Button_music1", "Button_music2"), c.music ? 1 : 2);
        EXPECT_EQ(standing(home, "Button_sound1", "Button_sound2"), c.effects ? 1 : 2);
        EXPECT_EQ(app->isBGMEnable(), c.music);
        EXPECT_EQ(app->isEffEnable(), c.effects);
        // -1 stands for no track: with music off, opening the screen must not start the menu
        // music.
        EXPECT_EQ(app->currentBGM(), c.music ? kMusicMenu : -1) << "music off leaves the music off";
    }
}

TEST_F(HomeLayerTest, SwitchingMusicOffStopsTheMenuMusicAndOnAgainStaysSilent) {
    HomeLayer* home = showHome();
    ASSERT_EQ(app->currentBGM(), kMusicMenu);
    // Drops the calls made while the screen opened. The log is not cleared again, so the check for
    // no playMusic further down covers both taps.
    audio->clear();
    tap(button(home, "Button_music1"));
    EXPECT_EQ(callsStartingWith("stopMusic"), 1);
    EXPECT_EQ(app->currentBGM(), -1);
    EXPECT_EQ(standing(home, "Button_music1", "Button_music2"), 2);

    tap(button(home, "Button_music2"));
    EXPECT_TRUE(app->isBGMEnable());
    EXPECT_EQ(callsStartingWith("playMusic"), 0) << "switching on starts no track by itself";
    EXPECT_EQ(standing(home, "Button_music1", "Button_music2"), 1);
}

TEST_F(HomeLayerTest, TheBackKeySavesTheProgressAndThenEndsTheGame) {
    showHome();
    // Changed after the screen is up, so 4321 can only reach the store through the save made by
    // the back key.
    g_nCoin = 4321;
    // Shows that the wish to exit comes from the key and was not there before.
    EXPECT_FALSE(platform::Director::getInstance()->wantsExit());
    pressKey(platform::KEY_BACK);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin"), 4321);
    EXPECT_TRUE(platform::Director::getInstance()->wantsExit());
}

}  // namespace
