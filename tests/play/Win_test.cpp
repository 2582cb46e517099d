// The win: the win test, bonus time by level, the piggy bank's coins and the recorded stars.
#include <gtest/gtest.h>

#include <vector>

#include "PlayHarness.h"
#include "SceneWalk.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace {

using playtest::PlayHarness;

TEST(Win, TargetsCompletedByPiecesStillFlyingOnTheLastMoveWinTheLevel) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_last_move.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    bool failurePending = false;
    for (int frame = 0; frame < 60 * 30 && h.play().state() != ScreenPlay::State::Won; ++frame) {
        failurePending = failurePending || h.screen()->m_bFailPending;
        h.play().stepFrame();
    }
    EXPECT_EQ(h.play().state(), ScreenPlay::State::Won);
    EXPECT_FALSE(failurePending) << "no failure while the last pieces were in the air";
    EXPECT_EQ(h.screen()->m_nStars, 3);
    EXPECT_EQ(g_nLevelStars[9], 3);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("LevelStarsOf_9"), 3)
        << "the result is saved when it is recorded (keys count levels from 0)";
}

TEST(Win, BonusTimeByLevel) {
    struct Case {
        const char* level;
        int number;
        int movesLeftAfter;
        bool coinsGained;
        const char* what;
    };
    const Case cases[] = {
        {"play_win.tmx", 2, 4, false, "levels 1 and 2: no stars shot, no piggy bank"},
        {"play_win.tmx", 10, 0, true, "from level 3: every move left becomes a special that pays a coin"},
        {"play_win_blaster.tmx", 10, 0, true, "no moves left: the blaster on the board still pays its coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayHarness h;
        ASSERT_TRUE(h.startPlaying(c.level, c.number));
        int coins = g_nCoin;
        ASSERT_TRUE(h.play().swap(2, 1, 2));
        ASSERT_EQ(h.settle(60), ScreenPlay::State::Won);
        EXPECT_EQ(h.screen()->m_nMoves, c.movesLeftAfter);
        EXPECT_EQ(g_nCoin > coins, c.coinsGained) << g_nCoin;
        EXPECT_LE(g_nCoin, coins + 10 * 6) << "at most 10 coins a special";
    }
}

TEST(Win, WithNoMovesLeftThereIsNoStarPhase) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_win_blaster.tmx", 10));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(60), ScreenPlay::State::Won);
    EXPECT_FALSE(h.screen()->m_bCoinPhase);
}

// The turn that completes the targets also sets off a time bomb or lets a monster escape: the
// win prevails (the piece is taken off the screen as a continue would take it, and a bomb's
// explosion never plays over the won level), the board's game over is lifted, and bonus time
// runs to the dialog.
TEST(Win, ALossRaisedOnTheWinningMoveDoesNotStopBonusTime) {
    struct Case {
        const char* level;
        bool GameBoard::*lossFlag;
        const char* what;
    };
    const Case cases[] = {
        {"play_win_bomb_same_turn.tmx", &GameBoard::bombExploded, "a time bomb goes off"},
        {"play_win_monster_escapes.tmx", &GameBoard::monsterEscaped, "a monster escapes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayHarness h;
        ASSERT_TRUE(h.startPlaying(c.level, 10));
        platform::RefPtr<CandyBlock> loser(h.board()->getCandy(6, 6));
        ASSERT_NE(loser, nullptr);
        ASSERT_TRUE(h.play().swap(2, 1, 2));
        bool lossRaised = false, exploded = false;
        for (int frame = 0; frame < 60 * 30 && !h.screen()->m_bWinShown; ++frame) {
            lossRaised = lossRaised || h.board()->*c.lossFlag;
            exploded = exploded || playtest::showsBombExplosion();
            h.play().stepFrame();
        }
        ASSERT_TRUE(lossRaised) << "the fixture raises the loss in the winning turn";
        EXPECT_EQ(h.play().state(), ScreenPlay::State::Won);
        EXPECT_FALSE(h.board()->*c.lossFlag);
        EXPECT_FALSE(g_pCandys->contains(loser.get()));
        EXPECT_FALSE(playtest::drawnOnScreen(loser.get())) << "it left the screen";
        EXPECT_FALSE(exploded) << "no explosion over the won level";
        EXPECT_TRUE(h.screen()->m_bCoinPhase) << "the moves left were turned into specials";
        EXPECT_EQ(h.screen()->m_nMoves, 0);
        EXPECT_EQ(h.screen()->openFailureKind(), -1) << "no failure dialog";
    }
}

// A vine shrinks from its top and keeps its lowest locks for good. Bonus time fires a special
// whose vine lock comes off, and passes over one that no lock will ever let go, instead of
// waiting for it for ever.
TEST(Win, BonusTimeFiresBombsFreedFromVinesAndEndsBesideOnesHeldForGood) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_win_vine_bombs.tmx", 10));
    GameBoard* board = h.board();
    CandyBlock* freed = board->getCandy(4, 3);
    CandyBlock* held = board->getCandy(6, 1);
    ASSERT_TRUE(freed && freed->getSpecial() == SPECIAL_BOMB && board->getMask(freed->getPos()));
    ASSERT_TRUE(held && held->getSpecial() == SPECIAL_BOMB && board->getMask(held->getPos()));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(60), ScreenPlay::State::Won) << "bonus time ends";
    EXPECT_FALSE(g_pCandys->contains(freed)) << "the bomb freed from its vine went off";
    EXPECT_EQ(board->getCandy(6, 1), held) << "the bomb under the fixed lock stays";
    EXPECT_NE(board->getMask(held->getPos()), nullptr);
    EXPECT_TRUE(board->isHeldForGood(held->getPos()));
}

// A bonus coin reaching the piggy bank shows its value over the bank ("+70" in the score font,
// rising and fading within a second and a half) and adds a tenth of it to the coins.
TEST(Win, ABonusCoinOfSeventyShowsSeventyAndAddsSeven) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* screen = h.screen();
    auto plusLabels = [&] {
        std::vector<platform::Label*> found;
        for (platform::Node* child : screen->getChildren())
            if (auto* label = dynamic_cast<platform::Label*>(child); label && label->getString()[0] == '+')
                found.push_back(label);
        return found;
    };
    ASSERT_TRUE(plusLabels().empty());
    const int coins = g_nCoin;
    platform::Sprite* coin = platform::Sprite::create();
    coin->setTag(70);
    screen->setPigArmShow(coin);
    EXPECT_EQ(g_nCoin, coins + 7);

    auto shown = plusLabels();
    ASSERT_EQ(shown.size(), 1u);
    platform::RefPtr<platform::Label> label(shown[0]);
    EXPECT_EQ(label->getString(), "+70");
    EXPECT_EQ(label->getFont(), "Sugary_glen/game/score_num2.fnt");
    EXPECT_TRUE(label->isVisibleOnScreen());
    h.play().stepSeconds(1.5f);
    EXPECT_EQ(label->getParent(), nullptr) << "the label rose, faded and went";
}

TEST(Win, TheWinTestIsFalseWhileASlotIsShort) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));
    GameLayer* s = h.screen();
    s->m_nTargetGot[0] = 3, s->m_nTargetGot[1] = 9;
    EXPECT_FALSE(s->detect_Win());
    EXPECT_FALSE(s->m_bWin);
    s->m_nTargetGot[1] = 10;
    EXPECT_TRUE(s->detect_Win());
}

}  // namespace
