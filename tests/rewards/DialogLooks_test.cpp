// The dialogs a level opens, drawn offscreen over the play screen: the pause dialog and the
// buy-booster dialog, whose buttons and picture must read on the phone-shaped screen, and the
// daily quests dialog asking for covers. With
// SUGARY_SHOTS=DIR set, each picture is also written to DIR/NAME.png.
#include <gtest/gtest.h>

#include <string>

#include "../play/PlayHarness.h"
#include "../play/SceneLooks.h"
#include "../shell/ShellTestSupport.h"
#include "rewards/BuyBooster.h"
#include "rewards/TodayLayer.h"
#include "shell/DataFiles.h"
#include "shell/PlayerState.h"
#include "shell/PauseLayer.h"

namespace {

using playtest::PlayHarness;
using playtest::Rgb;

class DialogLooks : public playtest::SceneLooksTest {
protected:
    void SetUp() override {
        SceneLooksTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    }

    PlayHarness h;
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
