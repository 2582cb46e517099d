// Buying lives on the map: the buy-lives button with full lives, the refill for 1500 coins
// (and the coin shop on top with one coin too few), the life video with its cap at five
// lives, and no video while unlimited lives run.
#include "RewardTestSupport.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/ShopLayer.h"
#include "rewards/WatchAD.h"

namespace {

using rewardtest::RewardTest;

// Drives the buy-lives dialog through the map's own button handler, with the clock, lives and
// coins held in globals that each test sets before opening. Clicks go to buttons found by their
// path in the layout, and virtual time is then moved on by frames or seconds. Results are read
// from the same globals, from the stored values and from the messages the host received. Tests
// that loop over cases reset the director after each one, so the next case builds a new map.
class BuyLivesTest : public RewardTest {
protected:
    BuyLifeLayer* open(int clock) {
        g_nTime = clock;
        // The division drops a life that is only partly refilled: 3000 / 1800 gives 1 and 8000 /
        // 1800 gives 4. A clock of 9000 would give five lives, and the map then opens no dialog,
        // so callers must stay below that.
        g_nLife = clock / 1800;  // as the life display derives it
        LevelLayer* map = showMap();
        map->onBuyLife(map);
        frames(1);
        return top<BuyLifeLayer>();
    }
};

TEST_F(BuyLivesTest, WithFiveLivesTheButtonClicksAndOpensNothing) {
    LevelLayer* map = showMap();
    ASSERT_EQ(g_nLife, 5);
    // Drops the sounds made while the map was built, so the count of one below can only be the
    // click.
    audio->clear();
    map->onBuyLife(map);
    frames(2);
    EXPECT_EQ(top<BuyLifeLayer>(), nullptr);
    EXPECT_EQ(callsStartingWith("playEffect"), 1) << "the click still plays";
    EXPECT_FALSE(map->isBusy());
}

TEST_F(BuyLivesTest, TheRefillCostsFifteenHundredCoinsAndOneCoinLessOpensTheShopOnTop) {
    struct Case {
        int coins;
        bool refilled;
    } cases[] = {{1500, true}, {1499, false}};
    for (const Case& c : cases) {
        // Coins are set before the dialog opens. The two cases sit on both sides of the price:
        // 1500 leaves exactly 0, and 1499 must stay untouched.
        g_nCoin = c.coins;
        BuyLifeLayer* dialog = open(3000);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(at(dialog, {"Panel_life", "Image_bg", "Bfl_source"})), "1");
        click(button(dialog, {"Panel_life", "Image_bg", "Button_fill"}));
        if (c.refilled) {
            EXPECT_EQ(g_nCoin, 0);
            EXPECT_EQ(g_nLife, 5);
            // Filling up means moving the clock as well as the life count: 5 lives at 1800 seconds
            // each is 9000.
            EXPECT_EQ(g_nTime.load(), 9000);
            EXPECT_EQ(storedInt("coin"), 0) << "saved at once";
            EXPECT_EQ(storedInt("nTime"), 9000);
            EXPECT_TRUE(dialog->isClosing());
            // A closing dialog stays in the tree while it animates out, so its removal and the
            // release of the map are checked only after this wait.
            seconds(0.6f);
            EXPECT_EQ(top<BuyLifeLayer>(), nullptr);
            EXPECT_FALSE(LevelLayer::g_levellayer->isBusy());
        } else {
            EXPECT_EQ(g_nCoin, 1499);
            ShopLayer* shop = top<ShopLayer>();
            ASSERT_NE(shop, nullptr);
            // The shop hangs under the dialog, not under the map, which is why closing it uncovers
            // the dialog again.
            EXPECT_EQ(shop->getParent(), dialog);
            EXPECT_EQ(shop->getLocalZOrder(), BuyLifeLayer::kShopZOrder);
            shop->onClose(nullptr);
            seconds(0.6f);
            EXPECT_EQ(top<ShopLayer>(), nullptr);
            EXPECT_EQ(top<BuyLifeLayer>(), dialog) << "the buy-lives dialog stays";
            EXPECT_TRUE(LevelLayer::g_levellayer->isBusy()) << "and the map's bars stay off";
        }
        platform::Director::reset();
    }
}

TEST_F(BuyLivesTest, WhileTheCoinShopIsOpenOnTopTheLifeVideoWaits) {
    g_nCoin = 0;
    // With no spins left the shop has no free-spin video of its own to offer.
    count_cj_1 = 0;
    BuyLifeLayer* dialog = open(3000);
    click(button(dialog, {"Panel_life", "Image_bg", "Button_fill"}));
    ShopLayer* shop = top<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    // Two seconds is longer than the 1.2 s after which the other tests find the panel on screen,
    // so the silence is due to the shop and not to a short wait.
    seconds(2);
    EXPECT_EQ(host->count({"\"Reward\"", "video_life"}), 0);
    EXPECT_FALSE(dialog->videoPanel()->isVisible());
    shop->onClose(nullptr);
    seconds(1.5f);
    EXPECT_TRUE(dialog->videoPanel()->isVisible()) << "offered once the shop has gone";
}

TEST_F(BuyLivesTest, WhileUnlimitedLivesRunNoVideoIsAsked) {
    g_nInfinity_Time = 600;
    g_nTime = 3000;
    // The map counts five lives while unlimited ones run, so the dialog is opened straight.
    LevelLayer* map = showMap();
    BuyLifeLayer* dialog = BuyLifeLayer::create();
    ASSERT_NE(dialog, nullptr);
    map->addChild(dialog, DialogFrame::kMapZOrder);
    seconds(3);
    EXPECT_EQ(host->count({"\"Reward\""}), 0);
    EXPECT_FALSE(dialog->videoPanel()->isVisible());
}

TEST_F(BuyLivesTest, TheLifeVideoAddsHalfAnHourCappedAtFiveLives) {
    struct Case {
        int clockBefore, clockAfter, livesAfter;
        bool closes;
    } cases[] = {{8000, 9000, 5, true}, {3000, 4800, 2, false}};
    for (const Case& c : cases) {
        useHost(HostOptions::Mode::Succeed, 0.2f);
        // The case before leaves the allowance at 4, so it is put back for the counts below to
        // hold.
        ad_life_cnt = 5;
        BuyLifeLayer* dialog = open(c.clockBefore);
        const int livesBefore = g_nLife;
        seconds(1.2f);
        WatchAD* panel = dialog->videoPanel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(text(at(panel, {"Panel_ad", "Image_bg", "Bfl_life_cnt"})), "5");
        click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
        // The host answers 0.2 s after the click. Stopping just past that catches the dialog while
        // it is closing but still in the tree.
        seconds(0.25f);
        EXPECT_EQ(g_nTime.load(), c.clockAfter) << c.clockBefore;
        // Below the cap the life clock's own rule turns the clock into lives (4800 s: two).
        EXPECT_EQ(g_nLife, c.livesAfter) << c.clockBefore;
        EXPECT_EQ(livesBefore, c.clockBefore / 1800);
        EXPECT_EQ(ad_life_cnt, 4);
        EXPECT_EQ(storedInt("ad_life_cnt"), 4) << "saved at once";
        EXPECT_TRUE(dialog->isClosing()) << "the dialog closes after a watched video";
        EXPECT_FALSE(panel->isVisible()) << "the panel goes with it, without sliding out";
        EXPECT_EQ(host->count({"ad_life"}), 1);
        platform::Director::reset();
    }
}

TEST_F(BuyLivesTest, AnUnwatchedLifeVideoGivesNothingAndOnlyThePanelCloses) {
    useHost(HostOptions::Mode::Succeed, 0.2f);
    BuyLifeLayer* dialog = open(3000);
    seconds(1.2f);
    // The first host has to report a ready video so that the panel appears. Only then is it
    // swapped, so that the failure falls on the watching.
    useHost(HostOptions::Mode::Fail, 0.2f);
    click(button(dialog->videoPanel(), {"Panel_ad", "Image_bg", "Button_ad"}));
    seconds(1);
    EXPECT_EQ(g_nTime.load(), 3000);
    EXPECT_EQ(ad_life_cnt, 5);
    EXPECT_EQ(top<BuyLifeLayer>(), dialog);
    EXPECT_EQ(top<WatchAD>(), nullptr);
}

}  // namespace

namespace {

// The video panel slides over the dialog but takes only the touches on itself: the refill
// button in sight beneath it still works, and so does the panel's own video button; a touch
// on the panel's body reaches nothing hidden under it.
TEST_F(BuyLivesTest, WithTheVideoPanelShownTheRefillButtonBeneathStillWorks) {
    enum class Press { Refill, Video, PanelBody, RefillWhileTheVideoPlays };
    for (Press press : {Press::Refill, Press::Video, Press::PanelBody, Press::RefillWhileTheVideoPlays}) {
        useHost(HostOptions::Mode::Succeed, 0.2f);
        ad_life_cnt = 5;
        g_nCoin = 2000;
        BuyLifeLayer* dialog = open(3600);
        seconds(1.2f);
        WatchAD* panel = dialog->videoPanel();
        ASSERT_TRUE(panel->isVisible());
        switch (press) {
            case Press::Refill:
                click(button(dialog, {"Panel_life", "Image_bg", "Button_fill"}));
                EXPECT_EQ(g_nCoin, 500);
                EXPECT_EQ(g_nLife, 5);
                EXPECT_TRUE(dialog->isClosing());
                break;
            case Press::Video:
                click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
                seconds(0.25f);
                EXPECT_EQ(g_nTime.load(), 5400);
                EXPECT_EQ(g_nCoin, 2000);
                break;
            case Press::PanelBody: {
                platform::Node* body = panel->background();
                auto* events = platform::Director::getInstance()->getEventDispatcher();
                platform::Vec2 p = body->convertToWorldSpace({20, 20});  // no button of the panel there
                events->dispatchTouchBegan(p);
                events->dispatchTouchEnded(p);
                EXPECT_EQ(g_nCoin, 2000);
                EXPECT_FALSE(dialog->isClosing());
                break;
            }
            case Press::RefillWhileTheVideoPlays:
                // While its video plays the panel takes every touch: nothing beneath acts.
                click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
                tap(button(dialog, {"Panel_life", "Image_bg", "Button_fill"}));
                EXPECT_EQ(g_nCoin, 2000);
                seconds(0.25f);
                EXPECT_EQ(g_nTime.load(), 5400) << "the video's own reward";
                EXPECT_EQ(g_nCoin, 2000);
                break;
        }
        platform::Director::reset();
    }
}

}  // namespace
