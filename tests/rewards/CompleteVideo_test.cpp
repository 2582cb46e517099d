// The level complete dialog's 200-coins video: offered on about one won level in five while
// today's allowance lasts, through the shared watch-a-video panel, which pays on a watched video.
#include <cstdlib>

#include "RewardTestSupport.h"
#include "board/LevelsData.h"
#include "rewards/WatchAD.h"
#include "shell/CompleteLayer.h"

namespace {

using rewardtest::RewardTest;

// Wins a level under a chosen random seed and checks whether the complete dialog offers its coin
// video. The offer needs both a draw below 20 out of 100 and videos left for the day, and the
// panel exists but stays hidden when either is missing. Seeding the shared generator just before
// the dialog is created makes the random choice repeatable.
class CompleteVideoTest : public RewardTest {
protected:
    // A seed whose first draw falls on the wanted side of the one-in-five check.
    static long seedDrawing(bool below20) {
        // Seeds are tried upwards from 1 until one fits, so the same seed is found on every run.
        // The draw must be computed as the dialog does it, or the seed would fall on the wrong
        // side.
        for (long s = 1;; ++s) {
            srand48(s);
            if ((lrand48() % 100 < 20) == below20) return s;
        }
    }
    CompleteLayer* win(long seed) {
        g_nLevelIndex = 9;
        g_nAvailableLevelIndex = 10;
        // Stars are stored from index 0, so level 9 is entry 8. Zero makes this a first win.
        g_nLevelStars[8] = 0;
        g_nScore = 100;
        m_GameData = LevelsData::sharedUserData()->loadLevel(9);
        platform::Scene* play = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(play);
        // Seeded last on purpose: a random number drawn between here and the dialog's own check
        // would shift the sequence, and the chosen seed would no longer decide the offer.
        srand48(seed);
        CompleteLayer* dialog = CompleteLayer::create();
        if (dialog) play->addChild(dialog, DialogFrame::kMapZOrder);
        return dialog;
    }
};

TEST_F(CompleteVideoTest, TheOfferIsAHiddenCoinPanelThatSlidesInOnlyOnALuckyDrawWithVideosLeft) {
    struct Case {
        bool lucky;
        int videosLeft;
        bool offered;
    } cases[] = {{true, 5, true}, {false, 5, false}, {true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lucky " << c.lucky << ", videos " << c.videosLeft);
        useHost(HostOptions::Mode::Succeed);
        ad_coin_200_cnt = c.videosLeft;
        CompleteLayer* d = win(seedDrawing(c.lucky));
        ASSERT_NE(d, nullptr);
        WatchAD* panel = d->videoOffer();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->kind(), 5);
        EXPECT_EQ(panel->getLocalZOrder(), 105);
        EXPECT_FALSE(panel->isVisible());
        seconds(3);
        EXPECT_EQ(host->count({"video_coin"}) > 0, c.offered) << "asked the host for a video";
        EXPECT_EQ(panel->isVisible(), c.offered);
        if (c.offered) {
            EXPECT_EQ(panel->background()->getPosition(), platform::Vec2(256, 455.5f)) << "slid in";
        }
        platform::Director::reset();
    }
}

TEST_F(CompleteVideoTest, AWatchedVideoPaysTwoHundredCoinsOnTopOfTheLevelsOwn) {
    ad_coin_200_cnt = 5;
    CompleteLayer* d = win(seedDrawing(true));
    ASSERT_NE(d, nullptr);
    seconds(3);
    ASSERT_TRUE(d->videoOffer()->isVisible());
    ASSERT_FALSE(d->isCounting()) << "the level's coins are paid";
    // Taken only after the level's own coins have finished counting, so the difference of 200
    // comes from the video alone.
    const int coins = g_nCoin;
    click(button(d->videoOffer(), {"Panel_ad", "Image_bg", "Button_ad"}));
    seconds(1);
    EXPECT_EQ(g_nCoin, coins + 200);
    EXPECT_EQ(ad_coin_200_cnt, 4);
    EXPECT_EQ(host->count({"ad_coin"}), 1);
}

}  // namespace
