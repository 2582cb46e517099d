// The lucky wheels: the draw and the prizes of both wheels, no spins left, the spin paid by a
// video with its 89-second rest and daily count (saved at once), a spin that starts by itself
// when opened from the shop, the interstitial after the first spin of the day, coin prizes
// counted when the first flying coin lands, and a video never answered.
#include <cstdlib>

#include "RewardTestSupport.h"
#include "host/SDKUtil.h"
#include "rewards/ShopLayer.h"
#include "rewards/SpinLayer.h"
#include "rewards/SpinPrizes.h"

namespace {

using rewardtest::RewardTest;

class LuckySpinTest : public RewardTest {
protected:
    // Reuses the map if one is open, so a test can call showMap() first with its own settings.
    // Counters such as count_cj_1 have to be set before this call, since the wheel opens with
    // them. Gives nullptr if no wheel is open after one frame.
    SpinLayer* openOnMap(int mode) {
        LevelLayer* map = LevelLayer::g_levellayer ? LevelLayer::g_levellayer : showMap();
        map->openDialog(MapDialog::Spin, mode);
        frames(1);
        return top<SpinLayer>();
    }
    platform::ui::Button* spinButton(SpinLayer* s, const char* name) {
        return button(s, {"Panel_spin", name});
    }
    // Plays one spin by video and waits until its result shows.
    void spinByVideo(SpinLayer* wheel) {
        seconds(1.2f);  // the video-ready answer enables the button
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from this one.
        ASSERT_TRUE(spinButton(wheel, "Button_ad")->isEnabled());
        click(spinButton(wheel, "Button_ad"));
        // The recording host answers after 0.5 s by default, so the wheel has been turning for
        // about 0.1 s when the wait ends.
        seconds(0.6f);  // the video
        ASSERT_FALSE(wheel->isIdle());
        seconds(3.6f);
        ASSERT_TRUE(shown(at(wheel, {"Panel_result"})));
    }
    void collect(SpinLayer* wheel) { click(button(wheel, {"Panel_result", "Button_get"})); }
};

TEST_F(LuckySpinTest, TheDrawFollowsTheTableOfAHundredRolls) {
    int counts[kWheelSegments] = {};
    for (int r = 0; r < 100; ++r) ++counts[segmentForRoll(r)];
    const int expected[kWheelSegments] = {20, 20, 20, 10, 10, 7, 7, 6};
    for (int s = 0; s < kWheelSegments; ++s) EXPECT_EQ(counts[s], expected[s]) << "segment " << s;
    // The counts alone would also pass with the rolls shuffled among the segments, so the edges
    // are checked too. The first seven shares add up to 94 (20+20+20+10+10+7+7), which makes 93
    // the last roll of segment 6 and 94 the first of segment 7.
    EXPECT_EQ(segmentForRoll(19), 0);
    EXPECT_EQ(segmentForRoll(20), 1);
    EXPECT_EQ(segmentForRoll(93), 6);
    EXPECT_EQ(segmentForRoll(94), 7);
}

TEST_F(LuckySpinTest, EachSegmentPaysItsPrizeOnBothWheels) {
    // In the two booster columns -1 means that no such booster is given. Wheel 1 gives boosters of
    // both kinds in the rows listed, except for segment 7, which pays coins.
    struct Case {
        int wheel, segment, coins, pre, inGame;
    } cases[] = {
        {0, 0, 100, -1, -1}, {0, 3, 400, -1, -1}, {0, 7, 800, -1, -1}, {1, 0, 0, 0, -1},
        {1, 2, 0, 2, -1},    {1, 3, 0, -1, 1},    {1, 6, 0, -1, 4},    {1, 7, 2000, -1, -1},
    };
    for (const Case& c : cases) {
        SpinPrize p = prizeFor(c.wheel, c.segment);
        EXPECT_EQ(p.coins, c.coins) << c.wheel << "/" << c.segment;
        EXPECT_EQ(p.preLevelBooster, c.pre) << c.wheel << "/" << c.segment;
        EXPECT_EQ(p.inGameBooster, c.inGame) << c.wheel << "/" << c.segment;
    }
}

// A seed whose first draw lands on the segment.
long seedFor(int segment) {
    // The loop has no upper bound; it ends because each segment owns some of the hundred rolls. An
    // argument outside the segments would never return.
    for (long seed = 1;; ++seed) {
        srand48(seed);
        // Repeats the wheel's own draw, so it holds only while the spin takes the first lrand48()
        // after seeding. The search uses up that number, which is why callers pass the result to
        // srand48() again before spinning.
        if (segmentForRoll(static_cast<int>(lrand48() % 100)) == segment) return seed;
    }
}

TEST_F(LuckySpinTest, TheResultShowsEachBoosterSegmentsOwnPictureTheLastOneIncluded) {
    useHost(HostOptions::Mode::Never);
    // Segment 6 is the last one with a booster on wheel 1, as segment 7 pays coins. The pictures
    // are numbered from the segment plus two, so segment 0 shows Image_item2 and segment 6 shows
    // Image_item8.
    for (int segment : {0, 5, 6}) {
        SpinLayer* wheel = openOnMap(1);
        ASSERT_NE(wheel, nullptr);
        srand48(seedFor(segment));
        // Starts the turn directly, without a video, which is why a host that never answers is
        // enough here.
        wheel->spinStart();
        seconds(3.6f);
        ASSERT_EQ(wheel->result(), segment);
        const std::string item = "Image_item" + std::to_string(segment + 2);
        const std::string title = "Image_title" + std::to_string(segment + 2);
        EXPECT_TRUE(shown(at(wheel, {"Panel_result", item.c_str()}))) << segment;
        EXPECT_TRUE(shown(at(wheel, {"Panel_result", title.c_str()}))) << segment;
        EXPECT_FALSE(shown(at(wheel, {"Panel_result", "Image_item1"}))) << segment;
        collect(wheel);
        // Gives the collected wheel time to leave, so that the next round looks at a newly opened
        // one.
        seconds(1.5f);
    }
}

TEST_F(LuckySpinTest, TheWheelTicksTwelveTimesWhileItTurnsAndStopsOnTheDrawnSegment) {
    useHost(HostOptions::Mode::Never);
    SpinLayer* wheel = openOnMap(0);
    srand48(seedFor(3));
    // Cleared after the wheel has opened, so only sounds made during the turn are searched for
    // ticks.
    audio->clear();
    wheel->spinStart();
    seconds(3.2f);
    int ticks = 0;
    for (const std::string& call : audio->calls()) ticks += call.find(" id=47") != std::string::npos;
    EXPECT_EQ(ticks, 12);
    platform::Node* face = at(wheel, {"Panel_spin", "Image_coin"});
    // The total is 2655 degrees, which is seven full turns (2520) plus 135. With eight segments of
    // 45 degrees each, 135 is three segments on.
    EXPECT_FLOAT_EQ(face->getRotation(), 855 + 1800) << "segment 3 under the pointer";
}

TEST_F(LuckySpinTest, WithNoSpinsLeftTheWheelOffersTomorrowAndAsksForNoVideo) {
    count_cj_1 = 0;
    SpinLayer* wheel = openOnMap(0);
    ASSERT_NE(wheel, nullptr);
    // Long enough for a wheel with spins left to have asked for its video, as spinByVideo() finds
    // the button enabled after 1.2 s.
    seconds(2);
    EXPECT_FALSE(shown(spinButton(wheel, "Button_ad")));
    EXPECT_TRUE(shown(spinButton(wheel, "Button_tom")));
    EXPECT_EQ(host->count({"\"Reward\""}), 0);
}

TEST_F(LuckySpinTest, ASpinRestsTheWheel89SecondsAndSpendsOneOfTodaysSpins) {
    sign_flag = true;
    g_nAvailableLevelIndex = 10;  // adverts are on
    platform::KeyValueStore::getInstance()->setIntegerForKey("AvailableLevelIndex", 10);
    srand48(3);
    count_cj_1 = 8;
    g_nCoin = 1000;
    showMap();
    seconds(2.5f);  // the map's welcome-back overlay has gone
    SpinLayer* wheel = openOnMap(0);
    spinByVideo(wheel);
    EXPECT_EQ(count_cj_1, 7);
    EXPECT_EQ(storedInt("cj_cnt_1"), 7) << "the spin is saved as soon as it starts";
    EXPECT_EQ(host->count({"pay_spin"}), 1);
    EXPECT_EQ(host->count({"ad_spin"}), 1);
    // Read before collecting, because the wheel closes by itself afterwards and the pointer must
    // not be used then.
    const int prize = prizeFor(0, wheel->result()).coins;
    collect(wheel);
    seconds(4.0f);  // coins fly, the wheel closes after 3 s and slides away
    EXPECT_EQ(top<SpinLayer>(), nullptr);
    EXPECT_EQ(g_nCoin, 1000 + prize);
    EXPECT_EQ(storedInt("coin"), 1000 + prize);
    // About 7.7 s have passed since the video was answered: 0.1 s in the helper's wait, 3.6 s of
    // turning and 4 s after collecting. A rest of 89 counted down once a second is therefore still
    // above 80.
    EXPECT_GE(g_nTime_cj_1.load(), 80);
    EXPECT_LE(g_nTime_cj_1.load(), 89);
    EXPECT_EQ(host->count({"inters_spin"}), 1) << "the first spin of the day";

    g_nTime_cj_1 = 89;
    wheel = openOnMap(0);
    platform::Node* time = at(wheel, {"Panel_spin", "Image_time", "Bfl_time"});
    EXPECT_EQ(text(time), "01:29");
    EXPECT_TRUE(shown(at(wheel, {"Panel_spin", "Image_time"})));
    seconds(1);
    EXPECT_EQ(text(time), "01:28");
    g_nTime_cj_1 = 0;  // (the shared counter does not matter while the wheel is open)
    wheel->onClose(nullptr);
    seconds(1);
    // The wheel showed 88 when it was closed, so one more second leaves about 87; the bound allows
    // one second of slack. Had the shared zero survived, this would fail.
    EXPECT_GE(g_nTime_cj_1.load(), 86) << "the wheel's own count replaces the shared one";

    // A later spin of the same day asks for no interstitial.
    g_nTime_cj_1 = 0;
    wheel = openOnMap(0);
    spinByVideo(wheel);
    collect(wheel);
    seconds(4.0f);
    EXPECT_EQ(count_cj_1, 6);
    // The record covers all messages since SetUp(), so a total still at one means the second spin
    // added none.
    EXPECT_EQ(host->count({"inters_spin"}), 1);
}

TEST_F(LuckySpinTest, OnTheMapACoinPrizeIsAddedWhenTheFirstCoinLands) {
    srand48(11);
    g_nCoin = 0;
    SpinLayer* wheel = openOnMap(0);
    spinByVideo(wheel);
    const int prize = prizeFor(0, wheel->result()).coins;
    collect(wheel);
    EXPECT_FALSE(wheel->isIdle());
    // Together with the 0.1 s wait below, this places the landing of the first coin between 0.65
    // and 0.75 s after collecting.
    seconds(0.65f);
    EXPECT_EQ(g_nCoin, 0) << "the first coin is still in the air";
    wheel->onClose(nullptr);
    EXPECT_FALSE(wheel->isClosing()) << "no closing while the prize is on its way";
    seconds(0.1f);
    EXPECT_EQ(g_nCoin, prize);
    EXPECT_EQ(host->count({"spin_coin", std::to_string(prize)}), 1);
    EXPECT_TRUE(wheel->isIdle());
}

TEST_F(LuckySpinTest, AWheelOpenedAfterTheShopsVideoSpinsByItselfAfterAThirdOfASecond) {
    count_cj_2 = 5;
    useHost(HostOptions::Mode::Never);  // the shop's own video offer stays hidden
    LevelLayer* map = showMap();
    map->openDialog(MapDialog::Shop, 1);
    ShopLayer* shop = top<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    // Stands in for a video watched to its end in the shop; the wheel opens on top of the shop
    // within this call.
    shop->showAdFinsh();
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->wheel(), 1);
    // The wheel is still idle after 17 frames and turning after 19, so the automatic start falls
    // in one of the two frames between.
    frames(17);
    EXPECT_TRUE(wheel->isIdle());
    frames(2);
    EXPECT_FALSE(wheel->isIdle());
    EXPECT_EQ(count_cj_2, 4);
    EXPECT_EQ(host->count({"\"Video\""}), 0) << "no video asked: it was watched in the shop";
    seconds(3.6f);
    const SpinPrize prize = prizeFor(1, wheel->result());
    // Adds up both kinds of booster, so the check works for whichever segment the unseeded draw
    // lands on: a booster prize raises the sum by one, a coin prize leaves it alone.
    auto owned = [] {
        int n = 0;
        for (int c : g_nBoosterCount) n += c;
        for (int c : g_nBoosterBFCount) n += c;
        return n;
    };
    const int boostersBefore = owned();
    const int coinsBefore = g_nCoin;
    collect(wheel);
    // Coin prizes need the longer wait because the coins fly first and the wheel stays open for a
    // while after that.
    seconds(prize.coins > 0 ? 4.0f : 1.5f);
    EXPECT_EQ(owned(), boostersBefore + (prize.coins > 0 ? 0 : 1));
    EXPECT_EQ(g_nCoin, coinsBefore + prize.coins);
    EXPECT_EQ(top<SpinLayer>(), nullptr);
    EXPECT_EQ(shop->spinsLeft(), 4) << "the shop hears the new count";
    EXPECT_EQ(text(at(shop, {"Panel_shop", "Image_bg", "Bfl_count"})), "4");
}

TEST_F(LuckySpinTest, TheBackKeyLeavesAShopAloneWhileItsWheelTurnsSoNoPrizeIsLost) {
    useHost(HostOptions::Mode::Never);
    LevelLayer* map = showMap();
    map->openDialog(MapDialog::Shop, 0);
    ShopLayer* shop = top<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    shop->showAdFinsh();
    seconds(0.5f);
    SpinLayer* wheel = top<SpinLayer>();
    ASSERT_FALSE(wheel->isIdle());
    // The key reaches every open dialog, so both the shop and the wheel get it and both have to
    // refuse while the wheel turns.
    pressKey(6);
    seconds(0.1f);
    EXPECT_FALSE(shop->isClosing());
    EXPECT_FALSE(wheel->isClosing());
    seconds(3.5f);
    pressKey(6);
    EXPECT_FALSE(shop->isClosing()) << "the prize is still to be collected";
    const int before = g_nCoin;
    const int prize = prizeFor(0, wheel->result()).coins;  // the wheel is gone once collected
    collect(wheel);
    seconds(4);
    EXPECT_EQ(g_nCoin, before + prize);
    // The same key now closes the shop, which shows that the earlier refusals were due to the
    // wheel above it and not to the shop itself.
    pressKey(6);
    EXPECT_TRUE(shop->isClosing());
}

// The host says a video is ready, the player taps for it, and the video's answer never comes:
// no spin starts, the wheel waits open, and neither the spins left nor their rest change.
TEST_F(LuckySpinTest, AVideoThatIsNeverAnsweredNeverStartsASpinAndLeavesTheCountsAlone) {
    count_cj_1 = 8;
    SpinLayer* wheel = openOnMap(0);
    ASSERT_NE(wheel, nullptr);
    seconds(1.2f);  // the video-ready answer enables the button
    ASSERT_TRUE(spinButton(wheel, "Button_ad")->isEnabled());
    useHost(HostOptions::Mode::Never);
    click(spinButton(wheel, "Button_ad"));
    EXPECT_EQ(host->count({"\"type\":\"Video\"", "video_spin"}), 1) << "the video was asked for";
    EXPECT_TRUE(SDKUtil::getInstance()->isVideoInProgress());
    seconds(30);
    EXPECT_TRUE(wheel->isIdle());
    EXPECT_FALSE(wheel->isClosing());
    EXPECT_EQ(top<SpinLayer>(), wheel);
    EXPECT_EQ(count_cj_1, 8);
    EXPECT_EQ(g_nTime_cj_1.load(), 0);
    // The host answers at last, the video not watched: still nothing is spent, and no video is
    // waited for any more (the facade lives on into the next test).
    SDKUtil::getInstance()->getVideoResult("video_spin", 0);
    seconds(1);
    EXPECT_FALSE(SDKUtil::getInstance()->isVideoInProgress());
    EXPECT_EQ(count_cj_1, 8);
}

TEST_F(LuckySpinTest, AnUnwatchedVideoClosesTheWheelAndSpendsNothing) {
    count_cj_1 = 8;
    SpinLayer* wheel = openOnMap(0);
    seconds(1.2f);
    // The host is swapped only once the button is enabled. A failing host from the start would
    // leave the button off, and the click would never reach the unwatched-video path.
    useHost(HostOptions::Mode::Fail);
    click(spinButton(wheel, "Button_ad"));
    seconds(0.6f);
    EXPECT_TRUE(wheel->isClosing());
    EXPECT_EQ(count_cj_1, 8);
}

TEST_F(LuckySpinTest, TheWheelPlaysItsMusicAndGivesTheMapItsOwnBackAtRemoval) {
    LevelLayer* map = showMap();
    (void)map;
    audio->clear();
    SpinLayer* wheel = openOnMap(0);
    EXPECT_EQ(app->currentBGM(), kMusicReels);
    wheel->onClose(nullptr);
    // The map's music returns when the wheel is removed, not when closing begins, so the whole
    // motion has to pass first.
    seconds(1);
    EXPECT_EQ(app->currentBGM(), kMusicMenu);
}

}  // namespace
