// The level intro dialog: booster selection and what the start of the level charges, the
// unlock presentation, the life taken, boss targets, and the way to the play screen.
#include "play/TargetLayer.h"

#include "ShellTestSupport.h"
#include "board/LevelsData.h"
#include "platform/Sprite.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"

namespace {

using shelltest::inside;
using shelltest::screenBox;
using shelltest::ShellTest;

// Each test puts a real intro on a real map and presses its buttons through the touch dispatcher.
// Selections, stock, coins and lives are globals, so they outlive the dialog and can be set or
// read between its steps.
class TargetLayerTest : public ShellTest {
protected:
    // The base set-up has to run first: it points the files at the game's assets and clears every
    // dialog opener, which would undo the fixture data and the shop recorder set here.
    void SetUp() override {
        ShellTest::SetUp();
        // Fixture levels 9, 11, 15, 20 and 200 (and a broken 30); pictures and layouts from the game.
        shelltest::useFixtureData();
        init_flag = false;
        sign_flag = true;
        // Stands in for the shop: it notes each opening and returns null, so no dialog covers the
        // intro and later presses still reach it.
        LevelLayer::setDialogOpener(MapDialog::Shop, [this](int mode) -> platform::Node* {
            shopOpenings.push_back(mode);
            return nullptr;
        });
    }
    // The intro of `level` on a map where `available` is the newest level.
    TargetLayer* openIntro(int level, int available) {
        g_nAvailableLevelIndex = 1;  // a map without the return overlay, which takes touches for 2 s
        map = showMap();
        // create() takes no arguments, so the level reaches it through these globals and both must
        // be set before the call. The result is null when the level cannot be read, and is then
        // handed on without being added to the map.
        g_nAvailableLevelIndex = available;
        g_nLevelIndex = level;
        TargetLayer* intro = TargetLayer::create();
        if (intro) map->addChild(intro, DialogFrame::kMapZOrder);
        return intro;
    }
    // Gives null for a name the layout does not have; shown() and press() use the result directly,
    // so they need names that exist.
    static platform::Node* node(TargetLayer* t, const std::string& name) {
        return t->background()->getChildByName(name);
    }
    static bool shown(TargetLayer* t, const std::string& name) { return node(t, name)->isVisible(); }
    // Boosters count from 0 here and from 1 in the layout: press(t, 0) taps Button_tool1, which
    // belongs to isBFToolsSelect_1 and g_nBoosterBFCount[0].
    static void press(TargetLayer* t, int p) { tap(node(t, "Button_tool" + std::to_string(p + 1))); }

    LevelLayer* map = nullptr;
    std::vector<int> shopOpenings;
};

TEST_F(TargetLayerTest, AnEmptyBoosterSelectedWithEnoughCoinsIsPaidOnlyWhenPlayStarts) {
    g_nCoin = 500;
    TargetLayer* intro = openIntro(20, 20);
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(shown(intro, "Image_lock1")) << "unlocked above level 9";
    press(intro, 0);
    EXPECT_TRUE(shown(intro, "Image_right1"));
    EXPECT_FALSE(shown(intro, "Image_add1"));
    EXPECT_EQ(isBFToolsSelect_1, 1);
    EXPECT_EQ(g_nCoin, 500);
    // Calling onplay() directly skips the button and the heart's flight. The selected booster is
    // bought at this point: 500 - 100 leaves 400, and the stock goes from 0 to 1.
    intro->onplay();
    EXPECT_EQ(g_nCoin, 400);
    EXPECT_EQ(g_nBoosterBFCount[0], 1);
    EXPECT_EQ(isBFToolsSelect_1, 1) << "level play consumes the flag";
}

TEST_F(TargetLayerTest, ASelectionTheCoinsDoNotCoverWithTheOthersAlreadySelectedOpensTheShopInstead) {
    struct Case {
        int coins;
        std::vector<int> presses;
        std::vector<int> selected;  // flags after the presses
        int shops;
    } cases[] = {
        {450, {0, 1, 2}, {1, 1, 1}, 0},  // 100 + 150 + 200 = 450: all covered
        {449, {0, 1, 2}, {1, 1, 0}, 1},  // the third would take the coins below 0
        {120, {1}, {0, 0, 0}, 1},        // 150 alone is more than the coins
        {120, {0, 1}, {1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        // The flags and the stock survive Director::reset(), so a case would otherwise begin with
        // the selection and the purchases of the one before.
        isBFToolsSelect_1 = isBFToolsSelect_2 = isBFToolsSelect_3 = 0;
        g_nBoosterBFCount[0] = g_nBoosterBFCount[1] = g_nBoosterBFCount[2] = 0;
        shopOpenings.clear();
        g_nCoin = c.coins;
        TargetLayer* intro = openIntro(20, 20);
        for (int p : c.presses) press(intro, p);
        std::vector<int> flags = {isBFToolsSelect_1, isBFToolsSelect_2, isBFToolsSelect_3};
        EXPECT_EQ(flags, c.selected) << c.coins << " coins";
        EXPECT_EQ(static_cast<int>(shopOpenings.size()), c.shops);
        // Only what stayed selected is charged: the first case ends at 0 coins, and the last pays
        // 100 of its 120 and keeps 20.
        intro->onplay();
        EXPECT_GE(g_nCoin, 0);
        platform::Director::reset();
    }
}

TEST_F(TargetLayerTest, ABoosterInStockCostsNothingAndDeselectingGivesTheCoinsRoomBack) {
    g_nCoin = 100;
    g_nBoosterBFCount[2] = 2;
    TargetLayer* intro = openIntro(20, 20);
    EXPECT_TRUE(node(intro, "Image_add3")->getChildByName("Image_cnt_bg")->isVisible())
        << "the stock is shown";
    // Booster 3 would cost 200, more than the 100 coins, but its stock makes it free. All 100
    // coins are therefore still there for booster 1, which has none in stock.
    press(intro, 2);
    press(intro, 0);
    EXPECT_EQ(isBFToolsSelect_3, 1);
    EXPECT_EQ(isBFToolsSelect_1, 1);
    press(intro, 0);
    EXPECT_EQ(isBFToolsSelect_1, 0);
    EXPECT_TRUE(shown(intro, "Image_add1"));
    intro->onplay();
    EXPECT_EQ(g_nCoin, 100);
    // Starting neither buys nor uses up a booster that is in stock, so the count is still 2.
    EXPECT_EQ(g_nBoosterBFCount[2], 2);
}

TEST_F(TargetLayerTest, ReopeningKeepsTheSelectionShownAndItIsBoughtOnTheNextStart) {
    g_nCoin = 300;
    TargetLayer* first = openIntro(20, 20);
    press(first, 1);
    first->onClose(nullptr);
    seconds(0.6f);
    // The map is still there and the level globals still hold, so a second dialog is made on it
    // directly. The new dialog shows the selection from the global flags, not from the closed one.
    TargetLayer* again = TargetLayer::create();
    map->addChild(again, DialogFrame::kMapZOrder);
    EXPECT_TRUE(shown(again, "Image_right2"));
    EXPECT_EQ(isBFToolsSelect_2, 1);
    again->onplay();
    EXPECT_EQ(g_nCoin, 150);
}

// Coins spent elsewhere between the selection and the start (the lives refilled for 1500
// coins with the intro closed, or less at the start than at the selection): a booster the
// coins no longer cover is deselected where the player sees it, and the coins never go
// below 0.
TEST_F(TargetLayerTest, ABoosterTheCoinsNoLongerCoverIsDeselectedVisiblyAndTheCoinsStayAtOrAboveZero) {
    g_nCoin = 1600;
    TargetLayer* first = openIntro(20, 20);
    press(first, 2);
    ASSERT_EQ(isBFToolsSelect_3, 1);
    first->onClose(nullptr);
    seconds(0.6f);
    // 1600 - 1500 leaves 100, less than the 200 of booster 3, so create() has to drop the
    // selection while it builds the dialog.
    g_nCoin -= 1500;  // the lives refilled on the map
    TargetLayer* again = TargetLayer::create();
    map->addChild(again, DialogFrame::kMapZOrder);
    EXPECT_FALSE(shown(again, "Image_right3"));
    EXPECT_TRUE(shown(again, "Image_add3"));
    EXPECT_EQ(isBFToolsSelect_3, 0);
    tap(node(again, "Button_play"));
    // The wait runs past the heart's flight to the real start. The coins still being 100 and the
    // stock 0 shows that the dropped booster was neither charged nor given.
    seconds(1.5f);
    EXPECT_EQ(g_nCoin, 100);
    EXPECT_EQ(g_nBoosterBFCount[2], 0);
}

TEST_F(TargetLayerTest, PlayChecksThePricesAgainAndStartsOnlyOnceThePlayerHasSeenADeselection) {
    g_nCoin = 300;
    TargetLayer* intro = openIntro(20, 20);
    press(intro, 0);  // 100
    press(intro, 2);  // 200
    ASSERT_EQ(isBFToolsSelect_1 + isBFToolsSelect_3, 2);
    // With 150 coins booster 1 still fits at 100, but both together need 300, so the check keeps
    // the first and drops the third. The first tap only shows this; the second starts the level
    // and leaves 150 - 100 = 50.
    g_nCoin = 150;  // spent while the selection stood
    tap(node(intro, "Button_play"));
    EXPECT_EQ(map->getChildByName("heart"), nullptr) << "not started yet";
    EXPECT_TRUE(shown(intro, "Image_right1"));
    EXPECT_FALSE(shown(intro, "Image_right3"));
    EXPECT_TRUE(shown(intro, "Image_add3"));
    EXPECT_EQ(isBFToolsSelect_3, 0);
    tap(node(intro, "Button_play"));
    EXPECT_NE(map->getChildByName("heart"), nullptr);
    seconds(1.5f);
    EXPECT_EQ(g_nCoin, 50);
    EXPECT_EQ(g_nBoosterBFCount[0], 1);
    EXPECT_EQ(g_nBoosterBFCount[2], 0);
}

TEST_F(TargetLayerTest, StartingTakesALifeUnlessUnlimitedLivesRun) {
    TargetLayer* intro = openIntro(20, 20);
    intro->onplay();
    // A life is worth 1800 of g_nTime, so the five lives of 9000 become 7200, which is four.
    EXPECT_EQ(g_nTime.load(), 9000 - 1800);
    g_nTime = 9000;
    g_nInfinity_Time = 600;
    intro->onplay();
    EXPECT_EQ(g_nTime.load(), 9000);
}

// The free ones of the presentation are taken back once play starts; one the player won
// before stays.
TEST_F(TargetLayerTest, LevelNinesFreeExtraFlashesGoWhenPlayStartsAndTheOwnedOneStays) {
    // One owned booster plus the two given by the presentation makes 3. After play starts the
    // count must be 1 again, not 0 and not 3.
    g_nBoosterBFCount[0] = 1;
    TargetLayer* intro = openIntro(9, 9);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(g_nBoosterBFCount[0], 3);
    seconds(0.6f);
    intro->onplay();
    seconds(1);
    ASSERT_NE(GameLayer::getInstance(), nullptr);
    EXPECT_EQ(g_nBoosterBFCount[0], 3) << "not before play starts";
    seconds(10);  // the targets fly in, play starts and the board resumes
    EXPECT_FALSE(g_GamePause);
    EXPECT_EQ(g_nBoosterBFCount[0], 1);
}

TEST_F(TargetLayerTest, LevelNinePresentsTheFirstBoosterGivesItsStockAndLeavesItUnselected) {
    TargetLayer* intro = openIntro(9, 9);
    ASSERT_TRUE(intro->isUnlockTutorial());
    // The stock is given while the dialog is created, before any frame has run; the lock goes only
    // during the half second that follows.
    EXPECT_EQ(g_nBoosterBFCount[0], 2);
    EXPECT_TRUE(shown(intro, "Image_lock1"));
    seconds(0.5f);
    EXPECT_FALSE(shown(intro, "Image_lock1"));
    EXPECT_TRUE(isUnlockFinsh[0]);
    // The tick is shown although the flag stays 0, so on this level the picture alone does not
    // tell whether a booster is selected.
    EXPECT_TRUE(shown(intro, "Image_right1"));
    EXPECT_EQ(isBFToolsSelect_1, 0) << "the level gives it; it is not bought";
    EXPECT_FALSE(dynamic_cast<platform::ui::Button*>(node(intro, "Button_tool1"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<platform::ui::Button*>(node(intro, "Button_close"))->isEnabled());
    pressKey(platform::KEY_BACK);
    EXPECT_FALSE(intro->isClosing()) << "the back key waits for the presentation";
}

TEST_F(TargetLayerTest, ALevelUnlockingASecondBoosterSelectsItAndStartsWithItFree) {
    g_nCoin = 0;
    TargetLayer* intro = openIntro(11, 11);  // the second booster unlocks once level 11 is passed
    seconds(0.5f);
    EXPECT_EQ(g_nBoosterBFCount[1], 2);
    // The flag can be set with no coins because the two just given cover it: no price applies, the
    // shop stays shut and the coins stay at 0.
    EXPECT_EQ(isBFToolsSelect_2, 1);
    EXPECT_TRUE(shopOpenings.empty());
    intro->onplay();
    EXPECT_EQ(g_nCoin, 0);
}

TEST_F(TargetLayerTest, BossLevelsShowTheirTargetsWithoutAmounts) {
    // The mode is set before the intro is made, since the amounts are added as children of the
    // target icons: one child each in a normal level, none in a boss level.
    for (GAME_MODE mode : {GAME_MODE_NORMAL, GAME_MODE_BOSS}) {
        g_GameMode = mode;
        TargetLayer* intro = openIntro(20, 20);
        for (int k = 0; k < 3; ++k) {
            platform::Node* icon = node(intro, "target_" + std::to_string(k));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getChildrenCount(), mode == GAME_MODE_BOSS ? 0u : 1u);
        }
        EXPECT_EQ(dynamic_cast<platform::Sprite*>(node(intro, "target_2"))->getPictureName(),
                  "block_cover_0_s.png");
        platform::Director::reset();
    }
}

TEST_F(TargetLayerTest, PlaySendsTheHeartUpAndReplacesTheMapWithThePlayScreen) {
    TargetLayer* intro = openIntro(20, 20);
    audio->clear();
    tap(node(intro, "Button_play"));
    EXPECT_EQ(callsStartingWith("playEffect"), 1);
    EXPECT_FALSE(dynamic_cast<platform::ui::Button*>(node(intro, "Button_play"))->isEnabled());
    EXPECT_NE(map->getChildByName("heart"), nullptr);
    pressKey(platform::KEY_BACK);
    EXPECT_FALSE(intro->isClosing()) << "once play is pressed the level starts";
    // This is 45 frames, and the life is still there. The next 6 frames take it, so it goes
    // between frames 46 and 51 after the tap, and by frame 87 the play screen is running.
    seconds(0.75f);
    EXPECT_EQ(g_nTime.load(), 9000);
    seconds(0.1f);
    EXPECT_EQ(g_nTime.load(), 7200);
    seconds(0.6f);
    platform::Scene* running = platform::Director::getInstance()->getRunningScene();
    bool play = false;
    for (platform::Node* child : running->getChildren()) play = play || dynamic_cast<GameLayer*>(child);
    EXPECT_TRUE(play);
}

TEST_F(TargetLayerTest, ALevelFileThatIsNoLevelOpensNoIntro) {
    g_nAvailableLevelIndex = 30;
    showMap();
    g_nLevelIndex = 30;  // the fixture root holds a 30.tmx that is no level
    // A level that cannot be read gives null rather than a dialog, so a caller has to test the
    // result before adding it to the map.
    EXPECT_EQ(TargetLayer::create(), nullptr);
}

TEST_F(TargetLayerTest, EachBoosterStockCountFitsItsBadge) {
    // One digit, two digits and a wide pair are tried, because the count's width grows with its
    // text while the badge has to hold it.
    for (int stock : {2, 12, 99}) {
        for (int& count : g_nBoosterBFCount) count = stock;
        TargetLayer* intro = openIntro(20, 20);
        for (int p = 1; p <= 3; ++p) {
            platform::Node* badge =
                node(intro, "Image_add" + std::to_string(p))->getChildByName("Image_cnt_bg");
            platform::Node* count = badge->getChildByName("Bfl_cnt");
            ASSERT_TRUE(count->isVisible());
            // Both boxes are taken on the screen, after scaling, and inside() accepts touching
            // edges.
            EXPECT_TRUE(inside(screenBox(count), screenBox(badge))) << "booster " << p << " stock " << stock;
        }
        platform::Director::reset();
    }
}

}  // namespace

namespace {

// The panel picture's light title band runs from 18 px below its top down to 21% of its height.
float titleBandBottom(const platform::Rect& panel) {
    // Screen y grows upwards, so the band's lower edge is the panel's top minus a share of its
    // height: 18/560 + 0.18 is about 0.212. A panel 560 high has it 118.8 below its top, and a
    // scaled panel keeps the proportion.
    return panel.getMaxY() - panel.size.height * (18.f / 560 + 0.18f);
}

TEST_F(TargetLayerTest, TheStarsStandBelowTheTitleBandAndTheTargetsInTheirStrip) {
    TargetLayer* intro = openIntro(20, 20);
    ASSERT_NE(intro, nullptr);
    // The boxes are measured on the screen, so the opening movement has to be over before they are
    // compared.
    seconds(1.0f);  // opened
    platform::Rect panel = screenBox(intro->background());
    platform::Rect title = screenBox(node(intro, "Text_title"));
    EXPECT_GE(title.getMinY(), titleBandBottom(panel)) << "the title is in the band";
    for (int n = 1; n <= 3; ++n) {
        platform::Rect star = screenBox(node(intro, "Image_star" + std::to_string(n)));
        // Each star is held from both sides: its top may not reach into the title band, and its
        // bottom may not drop below the top of the targets' caption.
        EXPECT_LE(star.getMaxY(), titleBandBottom(panel)) << "star " << n;
        EXPECT_GE(star.getMinY(), screenBox(node(intro, "Text_targets")).getMaxY()) << "star " << n;
    }
    platform::Rect strip = screenBox(node(intro, "Image_targets"));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(inside(screenBox(node(intro, "target_" + std::to_string(k))), strip)) << "target " << k;
}

}  // namespace
