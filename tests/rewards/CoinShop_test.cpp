// The coin shop: the six packs through the host's purchase flow (granted, saved and shown at
// once, the shop staying open; nothing on a failed or unanswered purchase), the free-spin
// corner and its video, and a shop opened from the buy-booster dialog.
#include <regex>
#include <set>

#include "RewardTestSupport.h"
#include "play/PlayState.h"
#include "rewards/BuyBooster.h"
#include "rewards/ShopLayer.h"
#include "rewards/SpinLayer.h"
#include "rewards/WatchAD.h"

namespace {

using rewardtest::RewardTest;

// Fixture for the shop tests: each test sets the globals and the host's behaviour first, then
// opens the shop, because the shop starts asking for its video soon after it opens.
class CoinShopTest : public RewardTest {
protected:
    // Reuses the map that is already up, so a test can open the shop several times in a row. One
    // frame runs before the lookup, and callers should expect null if no shop came up.
    ShopLayer* openShop(int mode) {
        LevelLayer* map = LevelLayer::g_levellayer ? LevelLayer::g_levellayer : showMap();
        map->openDialog(MapDialog::Shop, mode);
        frames(1);
        return top<ShopLayer>();
    }
};

TEST_F(CoinShopTest, EveryPackGrantsItsCoinsSavesThemAndTheShopStaysOpen) {
    const int granted[] = {1600, 8000, 19000, 37000, 98000, 201000};
    g_nCoin = 100;
    count_cj_1 = 0;  // no free-spin offer slides over the packs
    ShopLayer* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    // Running total across the purchases: 100 becomes 1700 after pack 1, 9700 after pack 2, and
    // 364700 after pack 6.
    int expected = 100;
    for (int k = 1; k <= 6; ++k) {
        // The temporary string behind c_str() lives until the end of this whole statement, so the
        // path stays valid during the lookup.
        click(button(shop, {"Panel_shop", "Image_bg", ("Button_" + std::to_string(k)).c_str()}));
        // Event codes run from 1000 for pack 1 to 1005 for pack 6. The closing quote makes the
        // whole code match, and a count of one means a single request per click.
        EXPECT_EQ(host->count({"\"Buy\"", "\"eventcode\":\"" + std::to_string(999 + k) + "\""}), 1)
            << "pack " << k;
        EXPECT_EQ(g_nCoin, expected) << "nothing before the host answers";
        seconds(0.6f);
        expected += granted[k - 1];
        EXPECT_EQ(g_nCoin, expected) << "pack " << k;
        EXPECT_EQ(storedInt("coin"), expected) << "saved at once";
        EXPECT_EQ(top<ShopLayer>(), shop) << "the shop stays open";
    }
    // The map's counter climbs to a new total instead of jumping, so it needs time before it is
    // compared.
    seconds(1.2f);
    EXPECT_EQ(LevelLayer::g_levellayer->shownCoins(), expected) << "the map's counter reached the new total";
}

TEST_F(CoinShopTest, AFailedOrUnansweredPurchaseGrantsNothing) {
    // The host mode is set before the shop opens in each round; the map from the first round
    // serves the second.
    for (HostOptions::Mode mode : {HostOptions::Mode::Fail, HostOptions::Mode::Never}) {
        useHost(mode);
        g_nCoin = 500;
        count_cj_1 = 0;
        ShopLayer* shop = openShop(0);
        click(button(shop, {"Panel_shop", "Image_bg", "Button_6"}));
        seconds(3);
        EXPECT_EQ(g_nCoin, 500) << modeName(mode);
        EXPECT_EQ(top<ShopLayer>(), shop);
        // The closing shop stays in the tree for a while, so the wait keeps the next round's
        // lookup from finding the old one.
        shop->onClose(nullptr);
        seconds(1);
    }
}

TEST_F(CoinShopTest, WithNoSpinsLeftTheCornerSaysTomorrowAndNoVideoIsAsked) {
    count_cj_1 = 0;
    ShopLayer* shop = openShop(0);
    // Well past the 0.3 s at which a shop with a ready spin would first ask, so a count of zero
    // really means no request.
    seconds(3);
    EXPECT_TRUE(shown(at(shop, {"Panel_shop", "Image_bg", "Image_tom"})));
    for (const char* name : {"Image_title_ok", "Image_left", "Bfl_time", "Bfl_count"})
        EXPECT_FALSE(shown(at(shop, {"Panel_shop", "Image_bg", name}))) << name;
    EXPECT_FALSE(button(shop, {"Panel_shop", "Image_bg", "Button_ad"})->isEnabled());
    EXPECT_EQ(host->count({"\"Reward\""}), 0);
    EXPECT_FALSE(shop->videoPanel()->isVisible());
}

TEST_F(CoinShopTest, AReadySpinEnablesTheWheelButtonAtOnceAndSlidesTheVideoPanelIn) {
    count_cj_1 = 3;
    // Spins left and no cooldown running together make the spin ready.
    g_nTime_cj_1 = 0;
    useHost(HostOptions::Mode::Succeed, 0.2f);
    ShopLayer* shop = openShop(0);
    EXPECT_TRUE(button(shop, {"Panel_shop", "Image_bg", "Button_ad"})->isEnabled());
    EXPECT_TRUE(shown(at(shop, {"Panel_shop", "Image_bg", "Image_title_ok"})));
    // With the frame run in openShop this is 16 frames, about 0.27 s at 60 a second; the four
    // after it make 20, about 0.33 s, just past the first ask.
    frames(15);
    EXPECT_EQ(host->count({"\"Reward\"", "video_spin"}), 0) << "the first ask comes after 0.3 s";
    frames(4);
    EXPECT_EQ(host->count({"\"Reward\"", "video_spin"}), 1);
    // Outlasts the host's 0.2 s answer, which is what brings the panel in.
    seconds(0.3f);
    ASSERT_TRUE(shop->videoPanel()->isVisible());
    EXPECT_EQ(shop->videoPanel()->kind(), 3);
    const int asks = host->count({"\"Reward\""});
    seconds(2);
    EXPECT_EQ(host->count({"\"Reward\""}), asks) << "asking stopped at the first ready answer";
}

TEST_F(CoinShopTest, ARunningCooldownCountsDownOnTheCornerAndThenOffersTheSpin) {
    count_cj_1 = 5;
    g_nTime_cj_1 = 2;
    ShopLayer* shop = openShop(0);
    platform::Node* time = at(shop, {"Panel_shop", "Image_bg", "Bfl_time"});
    EXPECT_EQ(text(time), "00:02");
    EXPECT_TRUE(shown(at(shop, {"Panel_shop", "Image_bg", "Image_left"})));
    EXPECT_EQ(text(at(shop, {"Panel_shop", "Image_bg", "Bfl_count"})), "5");
    seconds(1);
    EXPECT_EQ(text(time), "00:01");
    EXPECT_FALSE(button(shop, {"Panel_shop", "Image_bg", "Button_ad"})->isEnabled());
    // The extra 0.05 s carries the clock past the two-second mark, so the check doesn't sit on the
    // boundary.
    seconds(1.05f);
    EXPECT_TRUE(button(shop, {"Panel_shop", "Image_bg", "Button_ad"})->isEnabled());
    EXPECT_TRUE(shown(at(shop, {"Panel_shop", "Image_bg", "Image_title_ok"})));
}

TEST_F(CoinShopTest, AVideoWatchedInTheCoinShopsPanelOpensTheCoinWheelSpinningOnceThePanelIsGone) {
    count_cj_1 = 8;
    useHost(HostOptions::Mode::Succeed, 0.2f);
    ShopLayer* shop = openShop(0);
    // Covers the ask at 0.3 s and the answer 0.2 s later.
    seconds(1);
    WatchAD* panel = shop->videoPanel();
    ASSERT_TRUE(panel->isVisible());
    seconds(0.7f);  // slid in
    click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
    // Just beyond the 0.2 s answer: the reward has been noted while the panel is still sliding
    // out.
    seconds(0.25f);
    EXPECT_TRUE(panel->rewarded());
    EXPECT_EQ(top<SpinLayer>(), nullptr) << "not before the panel has slid out";
    seconds(0.35f);
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getParent(), shop);
    EXPECT_EQ(wheel->wheel(), 0);
    seconds(0.35f);
    EXPECT_FALSE(wheel->isIdle()) << "it spins by itself";
    // The automatic spin has already used one of the eight.
    EXPECT_EQ(wheel->spinsLeft(), 7);
}

TEST_F(CoinShopTest, TheWheelButtonOpensTheWheelWhichAloneAsksForItsVideo) {
    count_cj_1 = 8;
    // A silent host keeps the shop's own panel from sliding in before the wheel button is pressed.
    useHost(HostOptions::Mode::Never);
    ShopLayer* shop = openShop(0);
    click(button(shop, {"Panel_shop", "Image_bg", "Button_ad"}));
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getParent(), shop);
    EXPECT_EQ(wheel->getLocalZOrder(), 0);
    // From here any request is answered, so a shop still asking behind the wheel would show its
    // panel and fail the check below.
    useHost(HostOptions::Mode::Succeed, 0.2f);
    seconds(2);
    EXPECT_FALSE(shop->videoPanel()->isVisible()) << "the shop's offer stays hidden behind the wheel";
    EXPECT_TRUE(button(wheel, {"Panel_spin", "Button_ad"})->isEnabled())
        << "the wheel heard its video is ready";
}

TEST_F(CoinShopTest, ClosingThePanelUnwatchedOpensNoWheel) {
    count_cj_1 = 8;
    useHost(HostOptions::Mode::Succeed, 0.2f);
    ShopLayer* shop = openShop(0);
    seconds(1.5f);
    click(button(shop->videoPanel(), {"Panel_ad", "Image_bg", "Button_close"}));
    seconds(1);
    EXPECT_EQ(top<SpinLayer>(), nullptr);
    EXPECT_EQ(top<ShopLayer>(), shop);
}

TEST_F(CoinShopTest, AShopOverTheBuyBoosterDialogRefreshesItAtOnceAndTellsTheHostItIsVisibleLater) {
    // In a level the buy-booster dialog opens over the play screen; the map stands in for it.
    platform::Scene* scene = platform::Scene::create();
    platform::Director::getInstance()->runWithScene(scene);
    g_nCoin = 100;
    BuyBooster* buy = BuyBooster::create(3);
    scene->addChild(buy, DialogFrame::kMapZOrder);
    click(button(buy, {"Panel_booster", "Image_bg", "Button_shop"}));
    ShopLayer* shop = top<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), ShopLayer::kFromBuyBoosterZOrder);
    // Stands in for a purchase made while the shop is open; the dialog beneath has to pick up the
    // new total when the shop closes.
    g_nCoin = 8100;
    // Counted before closing, so only a message sent by the close itself adds to it.
    const int visibleBefore = host->count({"\"shop\"", "\"visible\""});
    shop->onClose(nullptr);
    // 23 frames are about 0.38 s and 25 about 0.42 s, one on each side of the 0.4 s mark.
    frames(23);
    EXPECT_EQ(host->count({"\"shop\"", "\"visible\""}), visibleBefore) << "not before 0.4 s";
    frames(2);
    EXPECT_EQ(host->count({"\"shop\"", "\"visible\""}), visibleBefore + 1);
    EXPECT_NE(top<ShopLayer>(), nullptr) << "the shop is removed only at 0.5 s";
    seconds(0.2f);
    EXPECT_EQ(top<ShopLayer>(), nullptr);
    seconds(0.5f);
    EXPECT_EQ(buy->shownCoins(), 8100) << "the buy-booster dialog counted to the new total";
    EXPECT_EQ(text(at(buy, {"Panel_booster", "Image_bg", "Bfl_coin_cnt"})), "8100");
}

}  // namespace

namespace {

// As in a store, every pack shows its price: a label inside its button, clear of its coins.
TEST_F(CoinShopTest, EveryPackShowsItsPriceInsideItsButtonClearOfItsCoins) {
    count_cj_1 = 0;
    ShopLayer* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    seconds(1);  // opened
    // A set drops duplicates, so two packs with the same price would leave fewer than six entries.
    std::set<std::string> prices;
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Kept in a named string because several paths below point into it.
        const std::string pack = "Button_" + std::to_string(k);
        platform::Node* price = at(shop, {"Panel_shop", "Image_bg", pack.c_str(), "Text_price"});
        platform::Node* coins = at(shop, {"Panel_shop", "Image_bg", pack.c_str(), "Text_coins"});
        ASSERT_NE(price, nullptr);
        ASSERT_TRUE(price->isVisibleOnScreen());
        const std::string shownPrice = text(price);
        // The whole text must match: a dollar sign, digits, a point and exactly two decimals, so
        // "$4.99" passes and "$4.9" does not.
        EXPECT_TRUE(std::regex_match(shownPrice, std::regex(R"(\$[0-9]+\.[0-9]{2})"))) << shownPrice;
        prices.insert(shownPrice);
        platform::Rect box = shelltest::screenBox(at(shop, {"Panel_shop", "Image_bg", pack.c_str()}));
        EXPECT_TRUE(shelltest::inside(shelltest::screenBox(price), box));
        EXPECT_FALSE(shelltest::screenBox(price).intersectsRect(shelltest::screenBox(coins)));
    }
    EXPECT_EQ(prices.size(), 6u) << "each pack its own price";
}

}  // namespace
