// A reward on its way is never lost to a dialog closing: a free spin earned by the coin
// shop's video survives the back key between the video's end and the wheel turning; a turning
// wheel keeps the shop and the dialog beneath it open; one spin left pays one prize, even
// when the shop's video offer answers just after the wheel was opened from the corner.
#include "RewardTestSupport.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/ShopLayer.h"
#include "rewards/SpinLayer.h"
#include "rewards/SpinPrizes.h"
#include "rewards/WatchAD.h"

namespace {

using rewardtest::RewardTest;

class RewardOnItsWayTest : public RewardTest {
protected:
    ShopLayer* openShopOnNewMap() {
        showMap()->openDialog(MapDialog::Shop, 0);
        frames(1);
        return top<ShopLayer>();
    }
    platform::ui::Button* corner(ShopLayer* shop) {
        return button(shop, {"Panel_shop", "Image_bg", "Button_ad"});
    }
    // Collects a turned wheel's prize and waits for its coins; the prize paid.
    int collect(SpinLayer* wheel) {
        const int prize = prizeFor(0, wheel->result()).coins;
        click(button(wheel, {"Panel_result", "Button_get"}));
        seconds(4);
        return prize;
    }
};

// The panel's video is answered 0.2 s after the click; the panel slides out for 0.3 s, then
// the wheel opens and starts turning 0.3 s later. Back at any moment of that keeps the spin.
TEST_F(RewardOnItsWayTest, TheBackKeyBetweenTheShopsVideoAndTheTurningWheelLosesNoSpin) {
    for (float pressAt : {0.25f, 0.45f, 0.55f, 0.75f, 0.8f, 0.85f}) {
        SCOPED_TRACE(pressAt);
        count_cj_1 = 8;
        g_nTime_cj_1 = 0;
        g_nCoin = 1000;
        useHost(HostOptions::Mode::Succeed, 0.2f);
        ShopLayer* shop = openShopOnNewMap();
        ASSERT_NE(shop, nullptr);
        seconds(1.7f);  // the offer answered and slid in
        WatchAD* panel = shop->videoPanel();
        ASSERT_TRUE(panel->isVisible());
        click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
        seconds(pressAt);
        pressKey(6);
        seconds(1.2f - pressAt);
        EXPECT_FALSE(shop->isClosing());
        SpinLayer* wheel = top<SpinLayer>();
        ASSERT_NE(wheel, nullptr) << "the earned spin opened its wheel";
        EXPECT_FALSE(wheel->isIdle()) << "and it turns";
        seconds(3.5f);
        const int prize = collect(wheel);
        EXPECT_EQ(g_nCoin, 1000 + prize);
        EXPECT_EQ(count_cj_1, 7);
        platform::Director::reset();
    }
}

// buy lives -> coin shop -> the shop's wheel turning: one back press closes nothing, so the
// spin is not spent for nothing; once the prize is paid one press closes both.
TEST_F(RewardOnItsWayTest, NoDialogClosesWhileADialogAboveItsWheelTurns) {
    useHost(HostOptions::Mode::Never);
    g_nLife = 2;
    g_nCoin = 100;
    count_cj_1 = 8;
    LevelLayer* map = showMap();
    map->openDialog(MapDialog::BuyLives, 0);
    frames(1);
    BuyLifeLayer* lives = top<BuyLifeLayer>();
    ASSERT_NE(lives, nullptr);
    click(button(lives, {"Panel_life", "Image_bg", "Button_fill"}));  // too few coins: the shop
    ShopLayer* shop = top<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getParent(), lives);
    shop->showAdFinsh();  // as after the shop's own video
    seconds(0.5f);
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_FALSE(wheel->isIdle());
    for (int key : {6, 7}) {
        pressKey(key);
        seconds(0.1f);
        EXPECT_FALSE(lives->isClosing()) << "key " << key;
        EXPECT_FALSE(shop->isClosing()) << "key " << key;
        EXPECT_FALSE(wheel->isClosing()) << "key " << key;
    }
    click(button(lives, {"Panel_life", "Image_bg", "Button_close"}));
    EXPECT_FALSE(lives->isClosing()) << "nor by its close button";
    seconds(3.5f);
    const int prize = collect(wheel);
    EXPECT_EQ(g_nCoin, 100 + prize);
    pressKey(6);
    EXPECT_TRUE(shop->isClosing());
    EXPECT_TRUE(lives->isClosing());
}

// One coin-wheel spin left: the shop asks for a video at 0.3 s (answered at 0.8 s); the
// corner is tapped at 0.5 s. The late answer must not slide a second offer over the wheel.
TEST_F(RewardOnItsWayTest, OneSpinLeftPaysOnePrizeWhenTheShopsOfferAnswersAfterTheWheelOpened) {
    count_cj_1 = 1;
    g_nTime_cj_1 = 0;
    g_nCoin = 0;
    useHost(HostOptions::Mode::Succeed, 0.5f);
    ShopLayer* shop = openShopOnNewMap();
    ASSERT_NE(shop, nullptr);
    seconds(0.5f);
    click(corner(shop));
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_NE(wheel, nullptr);
    click(corner(shop));
    EXPECT_EQ(open<SpinLayer>().size(), 1u) << "one wheel at a time";
    seconds(1.5f);
    EXPECT_FALSE(shop->videoPanel()->isVisible()) << "no offer over the open wheel";
    ASSERT_TRUE(button(wheel, {"Panel_spin", "Button_ad"})->isEnabled());
    click(button(wheel, {"Panel_spin", "Button_ad"}));
    seconds(0.6f);
    ASSERT_FALSE(wheel->isIdle());
    seconds(3.6f);
    const int prize = collect(wheel);
    EXPECT_EQ(g_nCoin, prize);
    EXPECT_EQ(count_cj_1, 0);
    seconds(2);
    EXPECT_EQ(open<SpinLayer>().size(), 0u);
    EXPECT_FALSE(shop->videoPanel()->isVisible()) << "no spin is left to offer";
    shop->showAdFinsh();  // even a stray earned spin finds no allowance
    seconds(5);
    if (SpinLayer* extra = top<SpinLayer>()) {
        EXPECT_TRUE(extra->isIdle());
    }
    EXPECT_EQ(g_nCoin, prize);
    EXPECT_EQ(count_cj_1, 0);
}

}  // namespace
