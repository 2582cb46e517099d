// The dialogs a level opens, drawn offscreen over the play screen: the pause dialog and the
// buy-booster dialog, whose buttons and picture must read on the phone-shaped screen. With
// SUGARY_SHOTS=DIR set, each picture is also written to DIR/NAME.png.
#include <gtest/gtest.h>

#include <string>

#include "../play/PlayHarness.h"
#include "../play/SceneLooks.h"
#include "rewards/BuyBooster.h"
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

}  // namespace
