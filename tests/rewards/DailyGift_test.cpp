// The daily gift: the two slots of the drawn record, the video asked for until one is ready,
// the grant (unlimited lives capped at an hour), and the gift taken once a day.
#include "rewards/DailyGift.h"

#include "DailyTestSupport.h"
#include "host/CPPNativeCallHandler.h"
#include "host/SubstituteHost.h"
#include "shell/DataFiles.h"

namespace {

using dailytest::DailyTest;

// Feeds the daily gift dialog with host answers written by hand, so each test decides when a video
// is ready and whether it was watched. The dialog asks hasReward until it hears a 1, which turns
// its button on. showAd then asks for the video, and the answer to VideoCallBack grants the gift
// or not. The drawn record comes from the global gift_eds list, which the fixture fills and
// empties around each test.
std::string answer(const char* method, int result) {
    return SubstituteHost::answerText(method, result, "video_gift", 0, false);
}

class DailyGiftTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        GIFTEDS g;
        g.id = 1;
        g.GiftGold = 500;
        g.GiftLifeTime = 30;
        // With a single record in the list the random draw has one possible result, so the tests
        // can name exact amounts.
        gift_eds = {g};
    }
    void TearDown() override {
        // The list is global and would otherwise carry its records over into the next test.
        gift_eds.clear();
        DailyTest::TearDown();
    }
    // Opens the dialog and answers its first readiness question with a ready video.
    DailyGift* openReady() {
        DailyGift* d = open(DailyGift::create());
        // The first readiness question goes out after 0.3 s, so it has been asked by the time the
        // answer arrives.
        seconds(0.35f);
        CPPNativeCallHandler(answer("hasReward", 1));
        return d;
    }
};

TEST_F(DailyGiftTest, CoinsAndMinutesFillTheTwoSlotsAndAWatchedVideoGivesBoth) {
    DailyGift* d = openReady();
    platform::Node* bg = d->background();
    EXPECT_EQ(textOf(child(bg, "Bfl_cnt1")), "X500");
    EXPECT_EQ(child<platform::ui::ImageView>(bg, "Image_icon1")->getTextureFile(),
              "Sugary_glen/ui/rewards/coin_big.png")
        << "coins keep the layout's own icon";
    EXPECT_EQ(child<platform::ui::ImageView>(bg, "Image_icon2")->getTextureFile(),
              "spin/result/item_limit.png");
    EXPECT_TRUE(visible(child(bg, "Image_min")));
    EXPECT_EQ(textOf(child(child(bg, "Image_min"), "Bfl_time")), "30");
    ASSERT_TRUE(enabled(child(bg, "Button_ad")));
    d->showAd(child(bg, "Button_ad"));
    // The button goes off as soon as the video is asked for, before any answer has come.
    EXPECT_FALSE(enabled(child(bg, "Button_ad")));
    EXPECT_EQ(sentWith("\"eventcode\":\"video_gift\",\"to_be_called\":\"VideoCallBack\""), 1);
    CPPNativeCallHandler(answer("VideoCallBack", 1));
    // The player starts with 888 coins, and the gift adds 500.
    EXPECT_EQ(g_nCoin, 1388);
    // The gift counts in minutes and the running time in seconds: 30 * 60 = 1800.
    EXPECT_EQ(g_nInfinity_Time.load(), 1800);
    EXPECT_TRUE(isFinsh_DailyGift);
    EXPECT_TRUE(visible(child(bg, "Image_get")));
    EXPECT_FALSE(visible(child(bg, "Image_lb")));
    EXPECT_TRUE(d->isClosing());
}

TEST_F(DailyGiftTest, UnlimitedLivesFromTheGiftStopAtAnHour) {
    g_nInfinity_Time = 3000;
    DailyGift* d = openReady();
    d->showAd(nullptr);
    CPPNativeCallHandler(answer("VideoCallBack", 1));
    // 3000 + 1800 would be 4800, which is cut to the hour's 3600 seconds.
    EXPECT_EQ(g_nInfinity_Time.load(), 3600);
}

TEST_F(DailyGiftTest, AVideoNotWatchedGivesNothingClosesAndLeavesTheGiftForLater) {
    DailyGift* d = openReady();
    d->showAd(nullptr);
    CPPNativeCallHandler(answer("VideoCallBack", 0));
    EXPECT_EQ(g_nCoin, 888);
    // The flag marks today's gift as taken, so it must stay off for the player to try again.
    EXPECT_FALSE(isFinsh_DailyGift);
    EXPECT_TRUE(d->isClosing());
}

TEST_F(DailyGiftTest, TheVideoButtonWaitsForAReadyVideoAskingEveryThreeTenthsOfASecond) {
    DailyGift* d = open(DailyGift::create());
    seconds(1.0f);
    // Asks fall at 0.3, 0.6 and 0.9 s. The count is of all messages sent so far, so the same 3
    // after the next second means no further ask.
    EXPECT_EQ(sentWith("\"to_be_called\":\"hasReward\""), 3);
    EXPECT_FALSE(enabled(child(d->background(), "Button_ad")));
    CPPNativeCallHandler(answer("hasReward", 1));
    EXPECT_TRUE(enabled(child(d->background(), "Button_ad")));
    seconds(1.0f);
    EXPECT_EQ(sentWith("\"to_be_called\":\"hasReward\""), 3) << "a ready video stops the asking";
}

TEST_F(DailyGiftTest, WithTodaysGiftTakenAFreshRecordShowsButTheVideoStaysOff) {
    GIFTEDS boosters;
    boosters.GiftOne = 2;
    boosters.GiftThree = 1;
    gift_eds.push_back(boosters);
    isFinsh_DailyGift = true;
    // The record is drawn at random, so the dialog is opened several times. The picture checks
    // below run only on openings that drew the booster record.
    for (int i = 0; i < 6; ++i) {
        DailyGift* d = open(DailyGift::create());
        seconds(1.0f);
        EXPECT_EQ(sentWith("hasReward"), 0);
        EXPECT_FALSE(enabled(child(d->background(), "Button_ad")));
        // Called directly, past the disabled button, so the method itself has to refuse once the
        // gift is taken.
        d->showAd(nullptr);
        EXPECT_EQ(sentWith("VideoCallBack"), 0);
        if (d->drawnRecord() == 1) {
            EXPECT_EQ(child<platform::ui::ImageView>(d->background(), "Image_icon1")->getTextureFile(),
                      "spin/result/spin_38.png");
            EXPECT_EQ(textOf(child(d->background(), "Bfl_cnt2")), "X1");
        }
        d->closeDlg();
    }
}

TEST_F(DailyGiftTest, AnEmptyGiftListShowsNoGiftIconAndOpensNothing) {
    auto giftIcons = [] {
        int n = 0;
        // Held in a std::function because the lambda calls itself to go down through the children.
        std::function<void(platform::Node*)> walk = [&](platform::Node* node) {
            n += node->getName() == "onDaily";
            for (platform::Node* c : node->getChildren()) walk(c);
        };
        for (platform::Node* bar : LevelLayer::g_levellayer->barNodes())
            if (bar) walk(bar);
        return n;
    };
    sign_flag = true;
    // Replaces the whole scene, since the change to the gift list is looked for on a newly built
    // map.
    auto newMap = [this] {
        platform::Director::getInstance()->replaceScene(LevelLayer::scene());
        frames(2);
    };
    newMap();
    EXPECT_EQ(giftIcons(), 1);
    gift_eds.clear();
    newMap();
    EXPECT_EQ(giftIcons(), 0);
    EXPECT_EQ(DailyGift::create(), nullptr);
    EXPECT_FALSE(LevelLayer::makeDialog(MapDialog::Daily, 0));
}

TEST_F(DailyGiftTest, EachGiftEntryGrantsItsOwnBooster) {
    // The entries do not follow the booster numbers: the first gives booster 4, and the second to
    // fifth give boosters 0 to 3.
    const int booster[] = {4, 0, 1, 2, 3};
    for (int e = 0; e < 5; ++e) {
        resetPlayerState();
        GIFTEDS g;
        int* amounts[] = {&g.GiftOne, &g.GiftTwo, &g.GiftThree, &g.GiftFour, &g.GiftFive};
        *amounts[e] = 2;
        // Just one amount is set per round, so each of the other four counters must stay at zero.
        grantDailyGift(g);
        for (int b = 0; b < 5; ++b) EXPECT_EQ(g_nBoosterCount[b], b == booster[e] ? 2 : 0) << "entry " << e;
    }
}

}  // namespace
