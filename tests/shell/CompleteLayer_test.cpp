// The level complete dialog: the life given back, the coins of the newest level against a
// replayed one, the stars before the buttons, the crown, level 200 and the way back to the map.
#include "shell/CompleteLayer.h"

#include "ShellTestSupport.h"
#include "board/LevelsData.h"
#include "platform/UIWidgets.h"

namespace {

using shelltest::inside;
using shelltest::screenBox;
using shelltest::ShellTest;

// Each test opens the dialog through win(), then steps time with seconds() and reads the nodes or
// the globals. A test that opens more than one dialog resets the Director in between, so every win
// runs on a fresh scene.
class CompleteLayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shelltest::useFixtureData();
        init_flag = false;
        sign_flag = true;
    }
    // The dialog on a plain play screen after winning `level` (its level file pays 250 coins).
    CompleteLayer* win(int level, int available, int stars, int score) {
        // create() takes no arguments, so level, stars and score reach the dialog through these
        // globals and must be set before it is made. Star and best-score arrays count from 0:
        // level 9 uses index 8.
        g_nLevelIndex = level;
        g_nAvailableLevelIndex = available;
        g_nLevelStars[level - 1] = stars;
        g_nScore = score;
        m_GameData = LevelsData::sharedUserData()->loadLevel(level);
        platform::Scene* play = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(play);
        CompleteLayer* dialog = CompleteLayer::create();
        // A dialog that could not be created is returned as null, which callers check with
        // ASSERT_NE where they go on to use it at length.
        if (dialog) play->addChild(dialog, DialogFrame::kMapZOrder);
        return dialog;
    }
    static platform::Node* node(CompleteLayer* d, const std::string& name) {
        return d->background()->getChildByName(name);
    }
    static std::string text(CompleteLayer* d, platform::Node* n) {
        (void)d;
        return dynamic_cast<platform::ui::TextBMFont*>(n)->getString();
    }
};

TEST_F(CompleteLayerTest, TheNewestLevelPaysATenthOfItsCoinsAndAReplayedOneAllOfThem) {
    // The level file pays 250. With level 9 still the newest (available 9) a tenth is paid, 250 /
    // 10 = 25; once level 10 is open, level 9 is a replay and pays the full 250.
    struct Case {
        int level, available, paid;
    } cases[] = {{9, 9, 25}, {9, 10, 250}};
    for (const Case& c : cases) {
        g_nCoin = 100;
        CompleteLayer* d = win(c.level, c.available, 0, 1000);
        ASSERT_NE(d, nullptr);
        // Five seconds outlast the count-up, so both texts have reached their final values;
        // isCounting() below confirms it.
        seconds(5);
        EXPECT_EQ(g_nCoin, 100 + c.paid) << "newest level " << c.available;
        EXPECT_EQ(text(d, node(d, "Image_42")->getChildByName("Bfl_cnt")), std::to_string(c.paid));
        EXPECT_EQ(text(d, node(d, "Bfl_score")), "1000");
        EXPECT_FALSE(d->isCounting());
        platform::Director::reset();
    }
}

// One life is worth 1800 s of the clock, so 7200 becomes 9000. No frame is stepped before the
// check: the refund belongs to opening the dialog, not to its animation. With 300 s of unlimited
// lives left the clock must stay at 7200.
TEST_F(CompleteLayerTest, TheLifeSpentOnStartingComesBackUnlessUnlimitedLivesRun) {
    g_nTime = 7200;
    win(9, 10, 1, 10);
    EXPECT_EQ(g_nTime.load(), 9000);
    platform::Director::reset();
    g_nTime = 7200;
    g_nInfinity_Time = 300;
    win(9, 10, 1, 10);
    EXPECT_EQ(g_nTime.load(), 7200);
}

TEST_F(CompleteLayerTest, WithoutStarsTheButtonsPopInEightTenthsAfterOpening) {
    CompleteLayer* d = win(9, 10, 0, 10);
    platform::Node* next = node(d, "Button_next");
    platform::Node* close = node(d, "Button_close");
    EXPECT_FLOAT_EQ(close->getScale(), 0.f);
    // The checks bracket the 0.8 s start. At 0.78 s the close button is still at scale 0, at 1.18
    // s it is full size, and by 1.98 s the next button is too.
    seconds(0.78f);
    EXPECT_FLOAT_EQ(close->getScale(), 0.f);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(close->getScale(), 1.f);
    seconds(0.8f);
    EXPECT_FLOAT_EQ(next->getScale(), 1.f);
}

TEST_F(CompleteLayerTest, EachEarnedStarBurstsBeforeTheButtonsCome) {
    // Sounds played before the dialog opens are dropped, so the count at the end covers this win
    // alone.
    audio->clear();
    CompleteLayer* d = win(9, 10, 3, 10);
    seconds(0.81f);
    EXPECT_TRUE(node(d, "Image_star1")->getChildByName("Image_star_1")->isVisible());
    EXPECT_FALSE(node(d, "Image_star2")->getChildByName("Image_star_1")->isVisible());
    // Times add up from the opening: the first star shows by 0.81 s, the second by 1.26 s, and by
    // 2.76 s the third star and the full-size close button are there. Without stars that button
    // would already have been full size at 1.18 s.
    seconds(0.45f);
    EXPECT_TRUE(node(d, "Image_star2")->getChildByName("Image_star_1")->isVisible());
    EXPECT_FLOAT_EQ(node(d, "Button_close")->getScale(), 0.f) << "the buttons wait for the third star";
    seconds(1.5f);
    EXPECT_TRUE(node(d, "Image_star3")->getChildByName("Image_star_1")->isVisible());
    EXPECT_FLOAT_EQ(node(d, "Button_close")->getScale(), 1.f);
    int bursts = 0;
    // The comparison adds 1 for a call that names the sound and 0 for any other, so three stars
    // must give exactly 3.
    for (const auto& c : audio->calls()) bursts += c.find("star_award.mp3") != std::string::npos;
    EXPECT_EQ(bursts, 3);
}

TEST_F(CompleteLayerTest, EquallingTheBestScoreShowsTheCrownAndALowerScoreDoesNot) {
    struct Case {
        int best, score;
        bool crown;
    } cases[] = {{500, 500, true}, {400, 500, true}, {900, 500, false}};
    for (const Case& c : cases) {
        // The old best has to be in place before win(), because opening the dialog already records
        // the new one. A best of 400 with a score of 500 becomes 500, while 900 stays 900 and
        // shows no crown.
        g_nHighScore[8] = c.best;
        CompleteLayer* d = win(9, 10, 0, c.score);
        seconds(5);
        EXPECT_EQ(node(d, "Image_crown")->isVisible(), c.crown) << c.best << " " << c.score;
        EXPECT_EQ(g_nHighScore[8], std::max(c.best, c.score));
        platform::Director::reset();
    }
}

TEST_F(CompleteLayerTest, OnTheLastLevelTheNextButtonIsOff) {
    CompleteLayer* d = win(200, 200, 1, 10);
    EXPECT_FALSE(dynamic_cast<platform::ui::Button*>(node(d, "Button_next"))->isEnabled());
    platform::Director::reset();
    // The same check on level 9 shows that the button is switched off by the level and not by the
    // layout.
    d = win(9, 10, 1, 10);
    EXPECT_TRUE(dynamic_cast<platform::ui::Button*>(node(d, "Button_next"))->isEnabled());
}

TEST_F(CompleteLayerTest, BackReturnsToANewMapThatUnlocksTheNextLevel) {
    CompleteLayer* d = win(9, 9, 2, 10);
    seconds(3);
    // The handler is called directly, without a sender. The new map and the step from 9 to 10 are
    // checked before another frame runs; only the balloon is given a second to reach level 10.
    d->onBack(nullptr);
    ASSERT_NE(LevelLayer::g_levellayer, nullptr);
    EXPECT_EQ(g_nAvailableLevelIndex, 10);
    EXPECT_EQ(g_nLevelIndex, 10);
    EXPECT_TRUE(LevelLayer::g_levellayer->levelButton(10)->isEnabled());
    seconds(1);
    EXPECT_EQ(LevelLayer::g_levellayer->balloonLevel(), 10);
}

// The win is paid and saved as the dialog opens (a game closed on it keeps everything);
// the count-up only shows it, and a player who leaves before it begins is paid only once.
TEST_F(CompleteLayerTest, TheWinIsPaidAndSavedAsTheDialogOpensAndLeavingEarlyPaysNothingMore) {
    // Winning level 9 as the newest pays 25 and unlocks 10. As a replay it pays 250 and leaves 10
    // as the newest.
    struct Case {
        int available, paid, unlocked;
    } cases[] = {{9, 25, 10}, {10, 250, 10}};
    for (const Case& c : cases) {
        g_nCoin = 100;
        g_nHighScore[8] = 0;
        g_nTime = 7200;
        CompleteLayer* d = win(9, c.available, 0, 1234);
        ASSERT_NE(d, nullptr);
        // The store is read before any frame has run, so these values cannot come from the
        // count-up. The default of -1 tells a key that was never written from a stored 0.
        auto* store = platform::KeyValueStore::getInstance();
        EXPECT_EQ(store->getIntegerForKey("coin", -1), 100 + c.paid) << "newest level " << c.available;
        EXPECT_EQ(store->getIntegerForKey("HighScoreOf_8", -1), 1234);
        EXPECT_EQ(store->getIntegerForKey("AvailableLevelIndex", -1), c.unlocked);
        EXPECT_EQ(store->getIntegerForKey("nTime", -1), 9000);
        // At 1.0 s the buttons have started to pop in but the count-up has not begun. The
        // assertion guards that gap, since a later tap would no longer test leaving early.
        seconds(1.0f);
        ASSERT_FALSE(d->isCounting());
        tap(node(d, "Button_close"));
        seconds(3);
        EXPECT_EQ(g_nCoin, 100 + c.paid);
        EXPECT_EQ(g_nHighScore[8], 1234);
        EXPECT_EQ(g_nAvailableLevelIndex, 10);
        platform::Director::reset();
    }
}

TEST_F(CompleteLayerTest, TargetsShowCollectedOfNeededAndBossLevelsTheCollectedCountOnly) {
    struct Case {
        GAME_MODE mode;
        const char* shown;
    } cases[] = {{GAME_MODE_NORMAL, "30/30"}, {GAME_MODE_BOSS, "30"}};
    for (const Case& c : cases) {
        // The mode must be set before win(), as the count text is read straight after opening.
        g_GameMode = c.mode;
        CompleteLayer* d = win(20, 21, 1, 10);
        platform::Node* icon = node(d, "target_2");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(dynamic_cast<platform::Label*>(icon->getChildren().at(0))->getString(), c.shown);
        EXPECT_EQ(dynamic_cast<platform::Sprite*>(icon)->getPictureName(), "block_cover_0_s.png");
        platform::Director::reset();
    }
}

TEST_F(CompleteLayerTest, ScoreBestAndCrownKeepApartAndTargetCountsStayInTheirStrip) {
    g_GameMode = GAME_MODE_NORMAL;
    // With a best of 0 the score of 123456 is a new record, so the crown is shown and its box is
    // worth comparing.
    g_nHighScore[19] = 0;
    CompleteLayer* d = win(20, 21, 3, 123456);
    ASSERT_NE(d, nullptr);
    // The boxes are measured after the count-up, when the score line holds all six digits.
    seconds(5);
    ASSERT_EQ(text(d, node(d, "Bfl_score")), "123456") << "the count-up has ended";
    platform::Rect score = screenBox(node(d, "Bfl_score"));
    platform::Rect best = screenBox(node(d, "Bfl_high"));
    platform::Rect crown = screenBox(node(d, "Image_crown"));
    EXPECT_FALSE(score.intersectsRect(best)) << "score and best lines touch";
    EXPECT_FALSE(score.intersectsRect(crown));
    EXPECT_FALSE(best.intersectsRect(crown));
    platform::Rect strip = screenBox(node(d, "Image_targets"));
    // Targets are numbered from 0 without gaps, and the first name not found ends the loop. The
    // count label is the icon's first child.
    for (int k = 0; node(d, "target_" + std::to_string(k)); ++k) {
        platform::Node* icon = node(d, "target_" + std::to_string(k));
        EXPECT_TRUE(inside(screenBox(icon->getChildren().at(0)), strip)) << "count of target " << k;
        EXPECT_TRUE(inside(screenBox(icon), strip)) << "icon of target " << k;
    }
}

}  // namespace
