// The seven-day sign-in: which day is offered, the stamps of the days taken, the rewards of
// the cycle, and the collect that closes the dialog by itself and only then asks for an advert.
#include <cstdio>

#include "DailyTestSupport.h"
#include "rewards/SignLayer.h"

namespace {

using dailytest::DailyTest;

class SignInTest : public DailyTest {
protected:
    platform::Node* bg(SignLayer* d) const { return d->background(); }
    // Builds a node name from its day, so "Image_yes%d" with 4 gives "Image_yes4". Text beyond 31
    // characters would be cut off, which these short names never reach.
    static std::string nth(const char* pattern, int k) {
        char text[32];
        snprintf(text, sizeof text, pattern, k);
        return text;
    }
};

TEST_F(SignInTest, OpeningShowsTheStampsTakenAndOnlyTodaysDayIsActive) {
    struct Case {
        // The number of days already taken in this cycle, while the next field says whether
        // today's was among them. With index 2 and nothing taken today, days 1 and 2 are stamped
        // and day 3 is active; with index 3 taken today, three stamps show and no day is active.
        int index;
        bool taken;
        int stampsShown;  // days 1..n stamped
        int activeDay;    // 0: none
        bool collectShown;
        int indexAfterOpening;
    } cases[] = {
        {0, false, 0, 1, true, 0},    {2, false, 2, 3, true, 2},
        {3, true, 3, 0, false, 3},    {7, false, 0, 1, true, 0},  // after day 7 a new cycle starts at day 1
        {7, true, 7, 0, false, 7},  // day 7 taken today: everything stamped, nothing active
        {-1, false, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        // Both globals must be set before create(), since opening reads them and may write the
        // index back: a finished cycle of 7 not yet taken today restarts at 0.
        sign_index = c.index;
        sign_flag = c.taken;
        SignLayer* d = open(SignLayer::create());
        ASSERT_NE(d, nullptr);
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(visible(child(bg(d), nth("Image_yes%d", k))), k <= c.stampsShown)
                << "index " << c.index << " day " << k;
            EXPECT_EQ(enabled(child(bg(d), nth("Button_day%d", k))), k == c.activeDay)
                << "index " << c.index << " day " << k;
        }
        EXPECT_EQ(visible(child(bg(d), "Button_get")), c.collectShown) << "index " << c.index;
        EXPECT_EQ(visible(child(bg(d), "Button_tom")), !c.collectShown) << "index " << c.index;
        EXPECT_EQ(sign_index, c.indexAfterOpening);
        d->closeDlg();
    }
}

TEST_F(SignInTest, EachDayOfTheCycleGivesItsReward) {
    struct Case {
        int day, coins, booster, count;
    } cases[] = {{1, 300, -1, 0}, {2, 0, 1, 3}, {3, 500, -1, 0}, {4, 0, 2, 1},
                 {5, 700, -1, 0}, {6, 0, 3, 1}, {7, 1200, -1, 0}};
    for (const Case& c : cases) {
        // Puts the coins back to 888 and empties the boosters; otherwise each day's reward would
        // pile onto the previous one and the sums below would fail.
        resetPlayerState();
        // The index counts days already taken, so day n is on offer at n - 1 and collecting it
        // moves the index to n.
        sign_index = c.day - 1;
        SignLayer* d = open(SignLayer::create());
        ASSERT_NE(d, nullptr);
        d->onGet(child(bg(d), "Button_get"));
        EXPECT_EQ(g_nCoin, 888 + c.coins) << "day " << c.day;
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(g_nBoosterCount[b], b == c.booster ? c.count : 0)
                << "day " << c.day << " booster " << b;
        EXPECT_EQ(sign_index, c.day);
        EXPECT_TRUE(sign_flag);
        d->closeDlg();
    }
}

TEST_F(SignInTest, CollectingStampsTheDayAndClosesOneSecondLaterAskingForTheAdvertThen) {
    sign_index = 3;
    SignLayer* d = open(SignLayer::create());
    // The dialog removes itself during this test, and the extra reference keeps it valid for the
    // getParent() check at the end.
    d->retain();
    // The day's own button collects just as Button_get does. Index 3 offers day 4, whose reward is
    // one booster of kind 2.
    d->onGet(child(bg(d), "Button_day4"));
    EXPECT_TRUE(visible(child(bg(d), "Image_yes4")));
    d->onGet(child(bg(d), "Button_get"));  // a second press while the stamp grows takes nothing more
    EXPECT_EQ(g_nBoosterCount[2], 1);
    EXPECT_EQ(sign_index, 4);
    seconds(0.5f);
    EXPECT_NEAR(child(bg(d), "Image_yes4")->getScaleX(), 2.5f, 0.1f) << "the stamp grows first";
    // Brings the clock to 0.95 s, just short of the automatic close; the 0.1 s step after the
    // checks carries it past one second.
    seconds(0.45f);
    EXPECT_FALSE(d->isClosing());
    EXPECT_EQ(sentWith("inters_dailyreward"), 0);
    seconds(0.1f);
    EXPECT_TRUE(d->isClosing()) << "one second after collecting the dialog closes by itself";
    EXPECT_EQ(sentWith("inters_dailyreward"), 1);
    seconds(0.6f);
    EXPECT_EQ(d->getParent(), nullptr);
    d->release();
}

TEST_F(SignInTest, ClosingWithoutCollectingAsksForNoAdvertAndTakesNothing) {
    SignLayer* d = open(SignLayer::create());
    d->onClose(child(bg(d), "Button_close"));
    // Covers the closing motion and would also cover the one-second wait after a collect, so a
    // late advert request would be seen here.
    seconds(1.0f);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(sentWith("inters_dailyreward"), 0);
    EXPECT_EQ(sign_index, 0);
    EXPECT_FALSE(sign_flag);
    EXPECT_EQ(g_nCoin, 888);
}

}  // namespace
