// The watch-a-video panel: each kind shows only its own title and today's count, slides in
// when its owner finds a video, and grants its kind's reward once the video was watched.
#include "rewards/WatchAD.h"

#include "../shell/ShellTestSupport.h"
#include "RewardTestSupport.h"

namespace {

using rewardtest::RewardTest;

// Opens a panel the way the map does, slides it in and leaves it ready to press. The tests then
// press Button_ad through the stored host, let the video's time run, and read the coins, the day's
// counter and the panel's closing state.
class WatchADTest : public RewardTest {
protected:
    WatchAD* openPanel(int kind) {
        // A map that already stands is used again, so a test that opens all five kinds in a row
        // builds only one.
        LevelLayer* map = LevelLayer::g_levellayer ? LevelLayer::g_levellayer : showMap();
        WatchAD* panel = WatchAD::create(kind);
        // The null for an unknown kind goes back to the test before addChild can receive it.
        if (!panel) return nullptr;
        map->addChild(panel, WatchAD::zOrderFor(kind));
        panel->showMove();
        // By 0.7 s the slide is over, so positions can be read and buttons pressed.
        seconds(0.7f);
        return panel;
    }
};

TEST_F(WatchADTest, EachKindShowsItsOwnTitleAndTodaysCount) {
    // Each counter holds the number of its own kind, so a label that reads the wrong counter shows
    // a wrong digit. Note the crossing: count_cj_2 belongs to kind 2 and count_cj_1 to kind 3.
    ad_life_cnt = 1, count_cj_2 = 2, count_cj_1 = 3, ad_relive_cnt = 4, ad_coin_200_cnt = 5;
    const char* titles[] = {"Image_title_life", "Image_title_booster", "Image_title_coin",
                            "Image_title_relive", "Image_title_coin_200"};
    const char* counts[] = {"Bfl_life_cnt", "Bfl_bt_cnt", "Bfl_coin_cnt", "Bfl_relive_cnt",
                            "Bfl_coin_200_cnt"};
    // Kind 4 breaks the run of 100 + kind: it lies at 100003, far above the others.
    const int zOrders[] = {101, 102, 103, 100003, 105};
    for (int kind = 1; kind <= 5; ++kind) {
        WatchAD* panel = openPanel(kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(WatchAD::zOrderFor(kind), zOrders[kind - 1]);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(shown(at(panel, {"Panel_ad", "Image_bg", titles[k - 1]})), k == kind)
                << kind << "/" << k;
            EXPECT_EQ(shown(at(panel, {"Panel_ad", "Image_bg", counts[k - 1]})), k == kind)
                << kind << "/" << k;
        }
        EXPECT_EQ(text(at(panel, {"Panel_ad", "Image_bg", counts[kind - 1]})), std::to_string(kind));
        EXPECT_EQ(panel->background()->getPosition(), platform::Vec2(256, 455.5f)) << "slid to the middle";
        panel->closeDlg();
    }
    // 0 and 6 lie just outside the range 1 to 5.
    EXPECT_EQ(WatchAD::create(0), nullptr);
    EXPECT_EQ(WatchAD::create(6), nullptr);
}

// Every kind's title sits in the light band along the panel's top (18 px below the top of its
// 300 px picture down to 18% lower), inside the panel and clear of the close button.
TEST_F(WatchADTest, EachKindsTitleSitsInTheTitleBandClearOfTheCloseButton) {
    const char* titles[] = {"Image_title_life", "Image_title_booster", "Image_title_coin",
                            "Image_title_relive", "Image_title_coin_200"};
    for (int kind = 1; kind <= 5; ++kind) {
        WatchAD* panel = openPanel(kind);
        ASSERT_NE(panel, nullptr);
        platform::Node* text = at(panel, {"Panel_ad", "Image_bg", titles[kind - 1], "Text"});
        ASSERT_NE(text, nullptr) << kind;
        platform::Rect title = shelltest::screenBox(text);
        platform::Rect box = shelltest::screenBox(panel->background());
        platform::Rect close = shelltest::screenBox(at(panel, {"Panel_ad", "Image_bg", "Button_close"}));
        EXPECT_FALSE(title.intersectsRect(close)) << "kind " << kind;
        EXPECT_GE(title.getMinX(), box.getMinX()) << "kind " << kind;
        EXPECT_LE(title.getMaxX(), box.getMaxX()) << "kind " << kind;
        // Both limits scale with the picture's height. In a box 300 high the title must lie
        // between 228 and 282 above the bottom edge: 300 - 18 = 282, and 18% of 300 lower is 228.
        EXPECT_LE(title.getMaxY(), box.getMaxY() - box.size.height * 18.f / 300) << "kind " << kind;
        EXPECT_GE(title.getMinY(), box.getMaxY() - box.size.height * (18.f / 300 + 0.18f)) << "kind " << kind;
        panel->closeDlg();
    }
}

TEST_F(WatchADTest, TheTwoHundredCoinVideoPaysSavesAndUsesOneOfTodaysVideos) {
    g_nCoin = 50;
    ad_coin_200_cnt = 5;
    WatchAD* panel = openPanel(5);
    click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
    EXPECT_EQ(host->count({"\"Video\"", "video_coin"}), 1);
    EXPECT_FALSE(button(panel, {"Panel_ad", "Image_bg", "Button_close"})->isEnabled())
        << "while the video plays";
    // Neither coins nor counter are read until the 0.6 s have passed; then 50 + 200 gives 250, in
    // memory and in the store alike.
    seconds(0.6f);
    EXPECT_EQ(g_nCoin, 250);
    EXPECT_EQ(storedInt("coin"), 250);
    EXPECT_EQ(ad_coin_200_cnt, 4);
    EXPECT_EQ(host->count({"ad_coin"}), 1);
    EXPECT_TRUE(panel->isClosing());
}

TEST_F(WatchADTest, AnUnwatchedVideoGrantsNothingAndThePanelSlidesOut) {
    useHost(HostOptions::Mode::Fail);
    g_nCoin = 50;
    WatchAD* panel = openPanel(5);
    click(button(panel, {"Panel_ad", "Image_bg", "Button_ad"}));
    seconds(0.6f);
    EXPECT_EQ(g_nCoin, 50);
    // This test never sets the counter, so 5 is the value it starts with.
    EXPECT_EQ(ad_coin_200_cnt, 5);
    EXPECT_TRUE(panel->isClosing());
    // isClosing turns true while the panel is still sliding; 0.4 s later it has left the scene.
    seconds(0.4f);
    EXPECT_EQ(top<WatchAD>(), nullptr);
}

}  // namespace
