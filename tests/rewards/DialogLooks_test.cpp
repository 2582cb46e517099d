// The dialogs a level opens, drawn offscreen over the play screen: the pause dialog and the
// buy-booster dialog, whose buttons and picture must read on the phone-shaped screen. With
// SUGARY_SHOTS=DIR set, each picture is also written to DIR/NAME.png.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../play/PlayHarness.h"
#include "../shell/ShellTestSupport.h"
#include "platform/Director.h"
#include "platform/SdlOffscreen.h"
#include "rewards/BuyBooster.h"
#include "rewards/TodayLayer.h"
#include "shell/DataFiles.h"
#include "shell/PlayerState.h"
#include "shell/PauseLayer.h"

namespace {

using playtest::PlayHarness;

struct Rgb {
    int r, g, b;
};

class DialogLooks : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        std::string error;
        target = platform::SdlOffscreen::create(512, 911, error);
        ASSERT_TRUE(target) << error;
        ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    }
    void TearDown() override { target.reset(); }

    void draw(const std::string& name) {
        platform::Director* director = platform::Director::getInstance();
        director->setCanvas(&target->canvas());
        target->beginFrame({10, 10, 10, 255});
        director->render();
        director->setCanvas(nullptr);
        if (const char* dir = std::getenv("SUGARY_SHOTS"))
            target->saveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    ::testing::AssertionResult shows(float x, float y, Rgb want, const char* what) {
        platform::Color4B c = target->pixelAt(int(x), int(911 - y));
        if (std::abs(c.r - want.r) <= 45 && std::abs(c.g - want.g) <= 45 && std::abs(c.b - want.b) <= 45)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << ": (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") at " << x << "," << y;
    }

    PlayHarness h;
    std::unique_ptr<platform::SdlOffscreen> target;
};

constexpr Rgb kGreen{58, 180, 72};
constexpr Rgb kOrange{247, 140, 26};
constexpr Rgb kPanelBlue{234, 246, 255};
constexpr Rgb kGlaze{243, 166, 200};
constexpr Rgb kIcing{251, 228, 238};

TEST_F(DialogLooks, ThePauseDialogShowsItsSwitchesAndItsTwoWaysOut) {
    h.screen()->OnPause(h.screen());
    h.play().stepSeconds(0.5f);  // opened
    draw("pause");
    EXPECT_TRUE(shows(256, 600, kPanelBlue, "the panel"));
    EXPECT_TRUE(shows(290, 306, kGreen, "the map button"));
    EXPECT_TRUE(shows(95, 306, kOrange, "the restart button"));
}

TEST_F(DialogLooks, TheBuyBoosterDialogShowsTheBoosterOnSaleAndItsBuyButton) {
    BuyBooster* dialog = BuyBooster::create(3);
    ASSERT_NE(dialog, nullptr);
    h.screen()->addChild(dialog, DialogFrame::kMapZOrder);
    h.play().stepSeconds(0.5f);
    draw("buy-booster");
    EXPECT_TRUE(shows(256, 242, kGreen, "the buy button"));
    EXPECT_TRUE(shows(256, 505, kGreen, "the row clearer's bar"));
}

TEST_F(DialogLooks, ADailyQuestForCoversShowsTheCover) {
    DailyLevel area;
    area.QuestLevel = 1;
    Daily covers;
    covers.NeedElementId = 26;  // the floor covers
    covers.NeedNum = 30;
    covers.RewardId = 8;
    covers.RewardNum = 100;
    covers.weight = 1;
    area.quests = {covers};
    m_dailyItems = {area};
    d_ms = DailyQuestRecord{};
    TodayLayer* dialog = TodayLayer::create();
    ASSERT_NE(dialog, nullptr);
    h.screen()->addChild(dialog, DialogFrame::kMapZOrder);
    h.play().stepSeconds(3);  // the first slot's cover has slid away
    draw("daily-quest-covers");
    m_dailyItems.clear();
    platform::Node* icon =
        dialog->slotPanel(0)->getChildByName("Node_playing")->getChildByName("Image_target_icon");
    ASSERT_NE(icon, nullptr);
    // The board's own cover picture: pink glaze crossed by a white sugar lattice, whose two
    // diagonals meet in the middle, so it reads as a cover and not as a blank square.
    platform::Rect box = shelltest::screenBox(icon);
    EXPECT_TRUE(shows(box.getMidX(), box.getMidY(), kIcing, "the lattice"));
    EXPECT_TRUE(shows(box.getMidX(), box.getMidY() + box.size.height * 0.13f, kGlaze, "the glaze"));
    EXPECT_FALSE(shows(box.getMidX(), box.getMidY(), kGlaze, "the lattice"));
}

}  // namespace
