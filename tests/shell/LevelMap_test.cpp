// The level map: the map file, the scroll limits, the new player's intro, the buy-lives path
// with no lives, the busy map, levels without a file, and the follow-ups after a won level.
#include "ShellTestSupport.h"
#include "platform/Log.h"
#include "play/TargetLayer.h"
#include "rewards/DialogFrame.h"
#include "shell/LevelMapFile.h"

namespace {

using platform::Vec2;
using shelltest::ShellTest;

// Each test sets the progress globals, builds the map with showMap and then steps time or presses
// level buttons. Intro dialogs really open and are counted by dialogs, while the buy-lives,
// sign-in and spin dialogs can be swapped for openers that only note the request in opened.
class LevelMapTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sign_flag = true;  // today's sign-in taken, unless a test says otherwise
    }
    // The open intro dialogs (the return overlay of a player past level 1 is left out).
    std::vector<DialogFrame*> dialogs() const {
        std::vector<DialogFrame*> intros;
        for (DialogFrame* d : DialogFrame::openDialogs(platform::Director::getInstance()->getRunningScene()))
            if (d->layoutFile() == "targetLayer.csb") intros.push_back(d);
        return intros;
    }
    // Records which map dialogs were asked for, and opens nothing.
    void recordOpeners() {
        for (MapDialog d : {MapDialog::BuyLives, MapDialog::SignIn, MapDialog::Spin})
            LevelLayer::setDialogOpener(d, [this, d](int) -> platform::Node* {
                opened.push_back(d);
                return nullptr;
            });
    }
    std::vector<MapDialog> opened;
};

TEST_F(LevelMapTest, TheMapFileHoldsTwoHundredLevelsUpTheRoadWithTheBossLevelsMarked) {
    readLevelMapFile();
    ASSERT_EQ(level_param.size(), 200u);
    for (int n = 1; n <= 200; ++n) {
        // Boss levels are 15, 35, 55 and so on to 195, ten in all.
        EXPECT_EQ(isBossLevel(n), n % 20 == 15) << "level " << n;
        Vec2 p = levelButtonPosition(n);
        // Keeps the button's point more than 40 away from both sides of the 512 wide screen.
        EXPECT_GT(p.x, 40.f);
        EXPECT_LT(p.x, 472.f);
        if (n > 1) {
            EXPECT_GT(p.y, levelButtonPosition(n - 1).y) << "the road climbs";
        }
    }
    EXPECT_GT(levelButtonPosition(1).y, 150.f) << "level 1 clears the bottom bar";
    // The scroll stops at 29.2 pages of 911, and one more page is visible above that, so 30.2
    // pages is the highest point a player can see.
    EXPECT_LT(levelButtonPosition(200).y, 911 * 30.2f) << "level 200 can be scrolled into view";
    // Index 4 is level 5; its slot 0 would hold level 1's point and stays at zero.
    EXPECT_EQ(level_param[4].pos[0], Vec2(0, 0)) << "a record holds only its own level's point";
}

TEST_F(LevelMapTest, AMissingMapFileStillBuildsTwoHundredButtonsAfterOneLine) {
    platform::LogCapture log;
    readLevelMapFile("Sugary_glen/map/absent.tmx");
    EXPECT_EQ(level_param.size(), 200u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LevelMapTest, TheScrollStaysBetweenTheFirstPageAndTheTopTenthOfTheLast) {
    init_flag = false;
    LevelLayer* map = showMap();
    platform::ScrollView* view = map->getScrollView();
    struct Case {
        float asked, kept;
    } cases[] = {
        {500, 0}, {0, 0}, {-1000, -1000}, {-911 * 29.2f, -911 * 29.2f}, {-911 * 29.3f, -911 * 29.2f}};
    for (const Case& c : cases) {
        view->setContentOffset(Vec2(0, c.asked));
        EXPECT_FLOAT_EQ(view->getContentOffset().y, c.kept) << "asked " << c.asked;
    }
}

TEST_F(LevelMapTest, ANewPlayerSeesLevelOnesIntroHalfASecondAfterTheMapAndNoSignIn) {
    // The openers are swapped before the map is made, because the map asks for the sign-in while
    // it opens.
    recordOpeners();
    LevelLayer* map = showMap();
    EXPECT_TRUE(dialogs().empty());
    // 29 frames end just short of half a second; the 30th opens the intro.
    frames(29);
    EXPECT_TRUE(dialogs().empty());
    frames(1);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->layoutFile(), "targetLayer.csb");
    EXPECT_TRUE(map->isBusy());
    EXPECT_TRUE(opened.empty()) << "no sign-in while the intro opens by itself";
    EXPECT_FALSE(init_flag);
}

TEST_F(LevelMapTest, APlayerFromLevelSixIsCentredOnTheLevelAndOfferedTheSignIn) {
    recordOpeners();
    sign_flag = false;
    g_nAvailableLevelIndex = 40;
    LevelLayer* map = showMap();
    const float y = levelButtonPosition(40).y;
    // Half a page is taken off the button's height, which puts level 40 in the middle of the 911
    // high view.
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, -(y - 911 * 0.5f));
    // No frame has been stepped yet, so the sign-in is asked for as the map comes up.
    EXPECT_EQ(opened, std::vector<MapDialog>{MapDialog::SignIn});
    seconds(1);
    EXPECT_TRUE(dialogs().empty()) << "no intro opens by itself";
}

TEST_F(LevelMapTest, WithNoLivesALevelButtonOpensTheBuyLivesPathInsteadOfTheIntro) {
    init_flag = false;
    recordOpeners();
    g_nTime = 1000;  // under one life on the life clock
    LevelLayer* map = showMap();
    // Makes sure that 1000 s on the clock really counts as no life, as one life takes 1800 s.
    ASSERT_EQ(g_nLife, 0);
    tap(map->levelButton(1));
    EXPECT_EQ(opened, std::vector<MapDialog>{MapDialog::BuyLives});
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(LevelMapTest, ABusyMapIgnoresItsLevelButtonsAndLockedLevelsTakeNoTouch) {
    init_flag = false;
    g_nAvailableLevelIndex = 1;
    LevelLayer* map = showMap();
    EXPECT_FALSE(map->levelButton(2)->isEnabled());
    tap(map->levelButton(2));
    EXPECT_TRUE(dialogs().empty());
    // While the map is busy even the unlocked level 1 ignores a tap; the same tap works once the
    // map is free again.
    map->setEableTop(false);
    tap(map->levelButton(1));
    EXPECT_TRUE(dialogs().empty());
    map->setEableTop(true);
    tap(map->levelButton(1));
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(LevelMapTest, ALevelWithoutItsFileOpensNothingAndSaysSoInOneLine) {
    init_flag = false;
    // Unlocks every level, so only the absent file can keep level 199 from opening.
    g_nAvailableLevelIndex = 200;
    LevelLayer* map = showMap();
    // A root without level files; pictures and layouts still come from the game.
    platform::FileUtils* files = platform::FileUtils::getInstance();
    // The root changes only after the map is built, since the map needs its own files first.
    files->setResourceRoot(std::string(SUGARY_FIXTURES) + "/data/root");
    files->setSearchPaths({platform::defaultResourceRoot() + "/csb_ui_glen"});
    platform::LogCapture log;
    map->OnLoadLevel(map->levelButton(199));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("level 199"));
    // A failed load must not leave the map busy, or no level button would answer afterwards.
    EXPECT_FALSE(map->isBusy());
}

TEST_F(LevelMapTest, ABossButtonChoosesBossModeAndItsLevelNumber) {
    init_flag = false;
    g_nAvailableLevelIndex = 20;
    LevelLayer* map = showMap();
    // A tag is the level number less one, and boss levels add 1000: level 15 has 1014 and level 14
    // has 13.
    EXPECT_EQ(map->levelButton(15)->getTag(), 14 + 1000);
    EXPECT_EQ(map->levelButton(14)->getTag(), 13);
    // The fixture root holds a level 15 (a copy of level 1).
    shelltest::useFixtureData();
    map->OnLoadLevel(map->levelButton(15));
    EXPECT_EQ(g_nLevelIndex, 15);
    EXPECT_EQ(g_GameMode, GAME_MODE_BOSS);
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(LevelMapTest, WinningTheNewestLevelUnlocksTheNextAndTheBalloonFloatsThereInASecond) {
    init_flag = false;
    g_nAvailableLevelIndex = 4;
    g_nLevelIndex = 4;
    LevelLayer* map = showMap();
    const float before = map->getScrollView()->getContentOffset().y;
    // Both indices stood at 4, so this counts as winning the newest level and moves both to 5 at
    // once; only the balloon takes time.
    map->completelevel();
    EXPECT_EQ(g_nLevelIndex, 5);
    EXPECT_EQ(g_nAvailableLevelIndex, 5);
    EXPECT_TRUE(map->levelButton(5)->isEnabled());
    // The view also climbs by 100, which makes the offset smaller.
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, before - 100);
    seconds(1.0f);
    Vec2 balloon = map->getBalloon()->getPosition();
    // The balloon comes to rest 2 to the right of the button's point and 125 above it.
    EXPECT_NEAR(balloon.x, levelButtonPosition(5).x + 2, 0.5f);
    EXPECT_NEAR(balloon.y, levelButtonPosition(5).y + 125, 0.5f);
    EXPECT_TRUE(dialogs().empty()) << "back opens no intro";
}

TEST_F(LevelMapTest, WinningAnOlderLevelAndChoosingNextOpensTheLevelAfterItWithoutUnlocking) {
    init_flag = false;
    g_nAvailableLevelIndex = 10;
    g_nLevelIndex = 0;  // level 1 won again; level 2's file decides what opens
    LevelLayer* map = showMap();
    map->nextplay();
    EXPECT_EQ(g_nLevelIndex, 1);
    EXPECT_EQ(g_nAvailableLevelIndex, 10);
    // 48 frames make 0.8 s: nothing may be open after 47, and the next frame brings the intro.
    frames(47);
    EXPECT_TRUE(dialogs().empty());
    frames(1);
    ASSERT_EQ(dialogs().size(), 1u) << "the intro of the level after the won one, 0.8 s later";
}

TEST_F(LevelMapTest, NextAfterTheNewestLevelOpensItsIntroHalfASecondAfterTheBalloonArrives) {
    init_flag = false;
    g_nAvailableLevelIndex = 1;
    g_nLevelIndex = 0;
    LevelLayer* map = showMap();
    // Set only after the map is built. Both indices are now 0, so nextplay takes the path for the
    // newest level, and the map's own start has already run with 1.
    g_nAvailableLevelIndex = 0;  // as if level 0 were the newest: the next is level 1, which has a file
    map->nextplay();
    EXPECT_EQ(g_nAvailableLevelIndex, 1);
    // One second of balloon flight and half a second of waiting make 1.5 s; the checks fall at
    // 1.45 s and 1.55 s.
    seconds(1.45f);
    EXPECT_TRUE(dialogs().empty());
    seconds(0.1f);
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(LevelMapTest, LeavingTheMapRemembersTheScrollAndSaves) {
    init_flag = false;
    LevelLayer* map = showMap();
    map->getScrollView()->setContentOffset(Vec2(0, -1234.7f));
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    // The new scene takes over on the next frame, and only then does the map leave and save.
    frames(1);
    // The position is stored without its sign, and the fraction is cut off rather than rounded:
    // -1234.7 becomes 1234.
    EXPECT_EQ(g_nLevelLayerPos, 1234);
    EXPECT_EQ(LevelLayer::g_levellayer, nullptr);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("LevelLayerPos", 0), 1234);
}

}  // namespace
