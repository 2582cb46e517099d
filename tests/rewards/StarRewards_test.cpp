// Star rewards: the stars a stage's range holds, the first non-zero gift only, the collect
// that moves on to the next stage, and the last stage shown as collected.
#include "DailyTestSupport.h"
#include "rewards/StarLayer.h"
#include "shell/DataFiles.h"

namespace {

using dailytest::DailyTest;

// Sets only the range and the stars needed. The gift fields keep their defaults, so a test has to
// set the gift it wants given.
STARS stage(int begin, int end, int need) {
    STARS s;
    s.beginLevel = begin;
    s.endLevel = end;
    s.needStar = need;
    return s;
}

class StarRewardsTest : public DailyTest {
protected:
    void TearDown() override {
        // The stage list is a global and would otherwise carry over into the next test.
        stars.clear();
        DailyTest::TearDown();
    }
    void earn(int begin, int end, int total) {  // spreads `total` stars over the levels, 3 at most each
        // Levels count from 1 and the array from 0. Spreading 29 stars over levels 1 to 11 gives
        // nine levels 3 each and level 10 the last 2, leaving level 11 as it was. Stars beyond
        // three per level are dropped.
        for (int l = begin; l <= end && total > 0; ++l) {
            g_nLevelStars[l - 1] = std::min(3, total);
            total -= g_nLevelStars[l - 1];
        }
    }
    platform::Node* item(StarLayer* d) const { return child(d->background(), "Image_item"); }
};

TEST_F(StarRewardsTest, AStageOpensOnceItsLevelsHoldTheStarsItAsksFor) {
    struct Case {
        int earned;
        bool ready;
    } cases[] = {{29, false}, {30, true}, {31, true}};  // more than needed never locks a player out
    for (const Case& c : cases) {
        resetPlayerState();
        STARS s = stage(1, 11, 30);
        s.GiftGold = 100;
        // The list takes a copy, so the gift has to be set on s before this line, and the list has
        // to be filled before the dialog is created.
        stars = {s};
        earn(1, 11, c.earned);
        // With 29 earned, wrongly counting these three would make 32 and open the stage too early.
        g_nLevelStars[11] = 3;  // level 12 lies outside the range
        EXPECT_EQ(starsCollected(s), c.earned);
        StarLayer* d = open(StarLayer::create());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(enabled(child(item(d), "Button_get")), c.ready) << c.earned << " stars";
        EXPECT_EQ(textOf(child(item(d), "Bfl_loading_title")), std::to_string(c.earned) + "/30");
        d->closeDlg();
    }
}

TEST_F(StarRewardsTest, OnlyTheFirstNonZeroGiftIsShownAndGiven) {
    STARS first = stage(1, 10, 3);
    first.GiftOne = 2;
    first.GiftGold = 500;
    STARS second = stage(11, 20, 3);
    second.GiftLifeTime = 30;
    stars = {first, second};
    earn(1, 10, 3);
    // The second stage's 30 minutes are 1800 s, which would make 4800 s; this start value is what
    // makes the cap of 3600 s show.
    g_nInfinity_Time = 3000;
    StarLayer* d = open(StarLayer::create());
    EXPECT_EQ(textOf(child(item(d), "Bfl_cnt")), "X2");
    EXPECT_EQ(child<platform::ui::ImageView>(item(d), "Image_icon")->getTextureFile(), "tools4.png");
    d->onGetReword(child(item(d), "Button_get"));
    EXPECT_EQ(g_nBoosterCount[0], 2);
    EXPECT_EQ(g_nCoin, 888) << "the coins after the first gift are not given";
    EXPECT_EQ(star_index, 1);
    seconds(0.8f);  // the panel has slid out and is refilled for the next stage
    EXPECT_TRUE(visible(child(d->background(), "Image_min")));
    EXPECT_EQ(textOf(child(child(d->background(), "Image_min"), "Bfl_time")), "30");
    // Levels 11 to 20 hold no stars yet, so the second stage is shown but cannot be collected.
    EXPECT_FALSE(enabled(child(item(d), "Button_get")));
    earn(11, 20, 3);
    // The dialog was filled before these stars were earned, so it is refilled here for the new
    // total to count.
    d->setDataInit();
    d->onGetReword(child(item(d), "Button_get"));
    EXPECT_EQ(g_nInfinity_Time.load(), 3600) << "unlimited lives are capped at an hour";
}

TEST_F(StarRewardsTest, TheCollectedLastStageShowsAsCollectedWithItsButtonOff) {
    STARS only = stage(1, 1, 3);
    only.GiftGold = 200;
    stars = {only};
    g_nLevelStars[0] = 3;
    StarLayer* d = open(StarLayer::create());
    d->onGetReword(child(item(d), "Button_get"));
    // 888 at the start plus the gift of 200.
    EXPECT_EQ(g_nCoin, 1088);
    seconds(1.5f);
    EXPECT_FALSE(enabled(child(item(d), "Button_get")));
    EXPECT_TRUE(visible(child(item(d), "Text_finished")));
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // the second payment.
    d->onGetReword(child(item(d), "Button_get"));
    EXPECT_EQ(g_nCoin, 1088) << "a finished stage pays once";
    d->onClose(nullptr);
    EXPECT_EQ(sentWith("inters_starreward"), 1);
    seconds(1.0f);

    // A new dialog has no memory of the collect and must work out the finished state from the
    // saved progress alone.
    StarLayer* again = open(StarLayer::create());
    EXPECT_FALSE(enabled(child(item(again), "Button_get")));
    EXPECT_TRUE(visible(child(item(again), "Text_finished")));
    EXPECT_EQ(textOf(child(item(again), "Bfl_loading_title")), "3/3");
}

TEST_F(StarRewardsTest, TheListShowsEveryStageWithItsRangeAndStars) {
    stars = {stage(1, 20, 40), stage(21, 40, 45)};
    stars[0].GiftGold = stars[1].GiftGold = 100;
    earn(1, 20, 12);
    StarLayer* d = open(StarLayer::create());
    auto* list = child<platform::ui::ListView>(d->background(), "ListView_1");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isScrollBarEnabled());
    // An ASSERT, because the lines below index into the list and must not run if a row is absent.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(textOf(child(list->getItem(0), "Bfl_level")), "1 - 20");
    EXPECT_EQ(textOf(child(list->getItem(0), "Bfl_title")), "12/40");
    EXPECT_EQ(textOf(child(list->getItem(1), "Bfl_level")), "21 - 40");
    EXPECT_EQ(textOf(child(list->getItem(1), "Bfl_title")), "0/45");
}

TEST_F(StarRewardsTest, TheShippedStagesCoverTheMapAndAskForStarsTheirLevelsCanHold) {
    ASSERT_TRUE(readStarRewards());
    ASSERT_FALSE(stars.empty());
    // The level the next stage has to begin with. Carrying it from one stage to the next rules out
    // gaps and overlaps between the ranges.
    int next = 1;
    for (const STARS& s : stars) {
        EXPECT_EQ(s.beginLevel, next);
        // A level holds three stars at most, so a stage over levels 1 to 20 could ask for no more
        // than 60.
        EXPECT_LE(s.needStar, 3 * (s.endLevel - s.beginLevel + 1));
        // A kind of -1 means the stage has no gift at all, which would leave nothing to collect.
        EXPECT_NE(starGiftOf(s).kind, -1);
        next = s.endLevel + 1;
    }
    // One past the last level covered, so the stages together run from level 1 to level 200.
    EXPECT_EQ(next, 201);
}

}  // namespace
