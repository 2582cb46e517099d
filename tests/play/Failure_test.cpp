// Failure and continues: the dialog, the coin prices, the video offer and the lose dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlayHarness.h"
#include "SceneWalk.h"
#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "play/PlayState.h"
#include "rewards/WatchAD.h"
#include "shell/LevelLayer.h"

namespace {

using platform::RefPtr;
using playtest::PlayHarness;

// play_two_slots.tmx: its only move uses the last move and leaves the second target open.
void loseByMoves(PlayHarness& h) {
    // An ASSERT that fails in this void helper ends only the helper, so the calling test runs on
    // with the play as it stands.
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    // The 30 virtual seconds have to cover both the pieces coming to rest and the two-second wait
    // before the dialog opens.
    ASSERT_EQ(h.settle(30), ScreenPlay::State::Failed);
    ASSERT_EQ(h.screen()->openFailureKind(), FAIL_MOVES);
}

// Opens the failure dialog for one kind without playing up to it. Exactly one of the three board
// flags is set, the one matching the kind, so a flag left by an earlier failure in the same play
// cannot mix in. The request takes the screen's own path with a delay of 0.1 s, and the 0.2 s
// stepped afterwards outlast it, so the dialog can be answered on return.
void openFailure(PlayHarness& h, FAIL_TYPE kind) {
    GameBoard* board = h.board();
    board->outOfMoves = kind == FAIL_MOVES;
    board->monsterEscaped = kind == FAIL_MONSTER;
    board->bombExploded = kind == FAIL_BOMB;
    h.screen()->failed(kind, 0.1f);
    h.play().stepSeconds(0.2f);
}

TEST(Failure, OutOfMovesOpensTheDialogTwoSecondsAfterTheBoardIsStill) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    // Stepping single frames finds the moment the failure becomes pending to within one frame,
    // which the timing below depends on. The 20 s limit ends the loop if that never happens.
    float waited = 0;
    while (!h.screen()->m_bFailPending && waited < 20) h.play().stepFrame(), waited += ScreenPlay::kFrame;
    ASSERT_TRUE(h.screen()->m_bFailPending);
    // The two looks bracket the two seconds: at 1.9 s the dialog must still be closed, at 2.1 s it
    // must be open.
    h.play().stepSeconds(1.9f);
    // A negative kind means that no failure dialog is open.
    EXPECT_LT(h.screen()->openFailureKind(), 0);
    h.play().stepSeconds(0.2f);
    EXPECT_EQ(h.screen()->openFailureKind(), FAIL_MOVES);
    EXPECT_TRUE(g_GameOver);
}

TEST(Failure, ContinuePricesWithJustEnoughAndTooFewCoins) {
    struct Case {
        FAIL_TYPE kind;
        int coins;
        bool continues;
        int coinsAfter;
    };
    // Each price is tested at its edge. Moves cost 250, so 249 is refused and left untouched; a
    // monster costs 300; a bomb costs 300 too, so 301 coins leave 1.
    const Case cases[] = {
        {FAIL_MOVES, 250, true, 0},      {FAIL_MOVES, 249, false, 249}, {FAIL_MONSTER, 300, true, 0},
        {FAIL_MONSTER, 299, false, 299}, {FAIL_BOMB, 301, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(c.coins));
        PlayHarness h;
        ASSERT_TRUE(h.startPlaying("play_win.tmx"));
        // This level is not out of moves by itself. Starting from 0 makes the 5 expected below the
        // continue's own gift.
        if (c.kind == FAIL_MOVES) h.screen()->m_nMoves = 0;
        openFailure(h, c.kind);
        ASSERT_EQ(h.screen()->openFailureKind(), c.kind);
        g_nCoin = c.coins;
        EXPECT_EQ(h.play().answerFailure(ScreenPlay::Answer::Coins), c.continues);
        EXPECT_EQ(g_nCoin, c.coinsAfter);
        // Comparing the two truth values checks both directions at once: a paid continue must
        // close the dialog, a refused one must leave it open.
        EXPECT_EQ(h.screen()->openFailureKind() < 0, c.continues) << "too few coins: the dialog stays";
        if (c.continues) {
            EXPECT_FALSE(g_GameOver);
        }
        if (c.continues && c.kind == FAIL_MOVES) {
            EXPECT_EQ(h.screen()->m_nMoves, 5);
        }
    }
}

// The last move also lets a monster escape (its own target): the dialog offers the moves'
// continue, and paying it sends the monster away as a hit would: off the screen, and counted
// for its target.
TEST(Failure, PayingForMovesAlsoSendsAwayTheMonsterThatEscapedThatTurn) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_fail_monster_escapes.tmx"));
    GameBoard* board = h.board();
    // The reference keeps the piece alive after the board lets go of it, because it is still
    // examined at the end of the test.
    RefPtr<CandyBlock> monster(board->getCandy(6, 6));
    ASSERT_TRUE(monster && isMonster(monster->getIndex()));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(30), ScreenPlay::State::Failed);
    ASSERT_TRUE(board->monsterEscaped) << "the monster climbed out in the last move's turn";
    ASSERT_TRUE(board->escapedMonsters.contains(monster.get()));
    ASSERT_EQ(h.screen()->openFailureKind(), FAIL_MOVES) << "out of moves comes first";
    EXPECT_TRUE(playtest::drawnOnScreen(monster.get())) << "it stands above the board, eating";

    // With 1000 coins both prices could be paid, so the balance tells which were: 750 means the
    // moves' 250 alone, while adding the monster's 300 would leave 450.
    g_nCoin = 1000;
    ASSERT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    EXPECT_EQ(g_nCoin, 750) << "one price, the moves'";
    EXPECT_TRUE(board->escapedMonsters.empty());
    EXPECT_FALSE(board->monsterEscaped);
    EXPECT_EQ(h.screen()->m_nMoves, 5);
    // The board's flag and list are checked straight after the payment, but the monster's way off
    // the screen and its count are given 3 s to finish.
    h.play().stepSeconds(3);
    EXPECT_FALSE(playtest::drawnOnScreen(monster.get())) << "the escaped monster left the screen";
    EXPECT_EQ(h.screen()->m_nTargetGot[1], 1) << "and counted for the monster target";
}

// A time bomb goes off on the last move: paying for moves takes the bomb off the screen, and
// its explosion never plays over the continued level.
TEST(Failure, PayingForMovesAlsoTakesAwayTheTimeBombThatWentOffThatTurn) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_fail_bomb_same_turn.tmx"));
    GameBoard* board = h.board();
    // Held by reference for the same reason as the monster above: the bomb is looked at after it
    // has left the board.
    RefPtr<CandyBlock> bomb(board->getCandy(6, 6));
    ASSERT_TRUE(bomb && isTimeBomb(bomb->getIndex()));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    // Stop as soon as the dialog is up: the bomb is still on its way to the middle.
    for (int frame = 0; frame < 60 * 30 && h.screen()->openFailureKind() < 0; ++frame) h.play().stepFrame();
    ASSERT_EQ(h.screen()->openFailureKind(), FAIL_MOVES);
    ASSERT_TRUE(board->bombExploded);
    g_nCoin = 1000;
    ASSERT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    EXPECT_EQ(g_nCoin, 750);
    EXPECT_FALSE(board->bombExploded);
    // Every frame of the next 5 s is examined, since an explosion that began and ended within that
    // time would not show in a single look at the end.
    bool exploded = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        h.play().stepFrame();
        exploded = exploded || playtest::showsBombExplosion();
    }
    EXPECT_FALSE(exploded) << "no explosion over the continued level";
    EXPECT_FALSE(playtest::drawnOnScreen(bomb.get())) << "the bomb left the screen";
    EXPECT_TRUE(board->bombsAtZero.empty());
}

TEST(Failure, AfterAContinueTheVideoOfferIsNotAskedForAgain) {
    PlayHarness h;
    loseByMoves(h);
    EXPECT_TRUE(h.screen()->isScheduled("UpdateAd")) << "the first failure asks for a video";
    // No coins are set here, so the harness's default player must own at least the 250 this
    // continue costs.
    ASSERT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    // The continue gave moves back, so they are taken away again to make the second failure a true
    // out-of-moves one.
    h.screen()->m_nMoves = 0;
    openFailure(h, FAIL_MOVES);
    ASSERT_EQ(h.screen()->openFailureKind(), FAIL_MOVES);
    EXPECT_FALSE(h.screen()->isScheduled("UpdateAd"));
    // The same 3 s are enough for the offer to appear after a first failure, so finding none here
    // means it was not merely late.
    h.play().stepSeconds(3);
    EXPECT_EQ(h.screen()->videoOffer(), nullptr);
}

TEST(Failure, AWatchedVideoContinuesAndUsesOneOfTodaysVideos) {
    PlayHarness h;
    loseByMoves(h);
    // Read before the answer, so the check is on the difference of one and not on a fixed daily
    // allowance.
    int videos = ad_relive_cnt;
    ASSERT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Video));
    EXPECT_EQ(ad_relive_cnt, videos - 1);
    EXPECT_EQ(h.screen()->m_nMoves, 5);
    EXPECT_TRUE(h.screen()->m_bContinued);
    EXPECT_FALSE(no_moves_flag);
}

TEST(Failure, TheShownVideoOfferCoversTheDialogUntilClosedAndAnyContinueTakesItAway) {
    for (bool closedByPlayer : {true, false}) {
        SCOPED_TRACE(closedByPlayer ? "closed by the player" : "continued under it");
        PlayHarness h;
        loseByMoves(h);
        h.play().stepSeconds(3);  // the host has said a video is ready; the offer slid in
        WatchAD* offer = h.screen()->videoOffer();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->isVisible());
        EXPECT_EQ(offer->kind(), 4) << "the shared watch-a-video panel, continue kind";
        EXPECT_EQ(offer->getLocalZOrder(), 100003);
        // Keeps the panel alive once the screen drops it, so that its parent can still be read
        // below.
        platform::RefPtr<WatchAD> keep(offer);
        platform::Node* bg =
            h.screen()->m_pDialogLayout->getChildByName("Panel_faild")->getChildByName("Image_bg");
        // The tap goes to the dialog's continue button underneath the panel. If it got through,
        // the dialog would close and the kind would turn negative.
        ScreenPlay::tap(bg->getChildByName("Button_contine"));
        EXPECT_EQ(h.screen()->openFailureKind(), FAIL_MOVES) << "the panel takes the touch";
        if (closedByPlayer) {
            // The lab's coin answer closes the panel first, as a player would.
            EXPECT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
        } else {
            // Calling the screen directly leaves the panel up while the continue runs, so the
            // continue itself has to remove it.
            h.screen()->GameContineByCoin(nullptr, FAIL_MOVES, false);
            EXPECT_LT(h.screen()->openFailureKind(), 0);
        }
        EXPECT_EQ(offer->getParent(), nullptr) << "a late video cannot grant a second continue";
        EXPECT_EQ(h.screen()->videoOffer(), nullptr);
        EXPECT_EQ(h.screen()->m_nMoves, 5);
    }
}

TEST(Failure, NoDialogWhenTheTargetsWereCompletedMeanwhile) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_win.tmx"));
    h.screen()->m_bTargetComplete = true;
    // Called directly, as if the delay of a pending failure had just run out after the targets
    // were completed.
    h.screen()->ShowFailed(nullptr, FAIL_MOVES);
    EXPECT_LT(h.screen()->openFailureKind(), 0);
}

TEST(Failure, DecliningOpensTheLoseDialogAndCountsTheEndedLevel) {
    PlayHarness h;
    loseByMoves(h);
    // Taken after the loss but before declining, so the one added can only come from the decline.
    int ended = ad_cnt_cj;
    EXPECT_FALSE(h.play().answerFailure(ScreenPlay::Answer::Decline));
    EXPECT_TRUE(h.screen()->isLoseDialogOpen());
    EXPECT_EQ(ad_cnt_cj, ended + 1);
    EXPECT_EQ(h.play().state(), ScreenPlay::State::Failed);
}

TEST(Failure, TheLoseDialogLeadsBackToTheMapWhichOpensTheLevelAgainOnARetry) {
    struct Case {
        const char* button;
        bool introOpens;
    };
    for (Case c : {Case{"Button_close", false}, Case{"Button_retry", true}}) {
        SCOPED_TRACE(c.button);
        PlayHarness h;
        loseByMoves(h);
        ASSERT_FALSE(h.play().answerFailure(ScreenPlay::Answer::Decline));
        // These nodes belong to the play screen, which is gone after the tap and the 2 s below, so
        // they are not used past the tap.
        platform::Node* layout = h.screen()->m_pDialogLayout;
        platform::Node* bg = layout->getChildByName("Panel_lose")->getChildByName("Image_bg");
        ScreenPlay::tap(bg->getChildByName(c.button));
        h.play().stepSeconds(2);
        EXPECT_EQ(GameLayer::getInstance(), nullptr) << "the play screen has gone";
        ASSERT_NE(LevelLayer::g_levellayer, nullptr);
        EXPECT_EQ(LevelLayer::g_levellayer->isBusy(), c.introOpens) << "the level's intro dialog";
    }
}

TEST(Failure, AContinueFromNoMovesRingsTheFiveMovesWarning) {
    PlayHarness h;
    loseByMoves(h);
    // Drops the sounds of the lost turn, so the count below covers only what the continue plays.
    h.clearSounds();
    ASSERT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    EXPECT_EQ(h.screen()->m_nMoves, 5);
    EXPECT_EQ(h.soundCount(50), 1);
}

// The node's own rectangle on the screen (content size, scale and parents applied).
platform::Rect screenBox(platform::Node* n) {
    // Two opposite corners are mapped to the screen, then ordered with min and abs, so a mirrored
    // node still gets a positive size: corners at x 50 and 40 give a box from 40, 10 wide. This
    // holds for nodes that are not rotated.
    platform::Size size = n->getContentSize();
    platform::Vec2 a = n->convertToWorldSpace({0, 0});
    platform::Vec2 b = n->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Both dialogs list the targets between the heading above the strip and what lies below it.
TEST(Failure, TargetCountsStayBetweenTheDialogsHeadingAndWhatFollows) {
    PlayHarness h;
    loseByMoves(h);
    struct Dialog {
        const char *panel, *heading, *below;
    } dialogs[] = {{"Panel_faild", "Text_targets", "Text_offer"},
                   {"Panel_lose", "Text_targets", "Button_retry"}};
    for (const Dialog& d : dialogs) {
        // The lose dialog is opened from the failure dialog, so the failure panel must come first
        // in the table.
        if (std::string(d.panel) == "Panel_lose") h.screen()->showFaildLayer(nullptr);
        h.play().stepSeconds(1);
        platform::Node* bg = h.screen()->m_pDialogLayout->getChildByName(d.panel)->getChildByName("Image_bg");
        platform::Rect heading = screenBox(bg->getChildByName(d.heading));
        platform::Rect below = screenBox(bg->getChildByName(d.below));
        for (int k = 0; k < h.screen()->m_nTargetCount; ++k) {
            platform::Node* icon = bg->getChildByName("target_" + std::to_string(k));
            ASSERT_NE(icon, nullptr) << d.panel;
            // The count is taken to be the icon's last child. As y grows upwards, its lower edge
            // must lie above the top of the element below.
            platform::Rect count = screenBox(icon->getChildren().back());
            EXPECT_GT(count.getMinY(), below.getMaxY()) << d.panel << " target " << k;
            EXPECT_LT(screenBox(icon).getMaxY(), heading.getMinY()) << d.panel << " target " << k;
        }
    }
}

TEST(Failure, TheVideoOfferTitleKeepsClearOfItsCloseButton) {
    PlayHarness h;
    loseByMoves(h);
    h.play().stepSeconds(3);  // the offer has slid in
    WatchAD* offer = h.screen()->videoOffer();
    ASSERT_NE(offer, nullptr);
    platform::Node* bg = offer->adButton()->getParent();
    platform::Node* plate = bg->getChildByName("Image_title_relive");
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->isVisible());
    platform::Node* title = plate->getChildByName("Text");
    ASSERT_NE(title, nullptr);
    platform::Rect titleBox = screenBox(title);
    platform::Rect box = screenBox(bg);
    platform::Rect closeBox = screenBox(bg->getChildByName("Button_close"));
    EXPECT_FALSE(titleBox.intersectsRect(closeBox))
        << titleBox.getMinX() << ".." << titleBox.getMaxX() << "," << titleBox.getMinY() << ".."
        << titleBox.getMaxY() << " vs " << closeBox.getMinX() << ".." << closeBox.getMaxX() << ","
        << closeBox.getMinY() << ".." << closeBox.getMaxY();
    EXPECT_GE(titleBox.getMinX(), box.getMinX());
    EXPECT_LE(titleBox.getMaxX(), box.getMaxX());
    // The panel picture's light title band runs from 18 px below its top down to 24% of its 300 px.
    const float bandTop = box.getMaxY() - box.size.height * 18.f / 300;
    // Both edges scale with the panel's height on screen. At 300 px the band runs from 18 to 72 px
    // below the top (0.06 + 0.18 = 0.24 of the height); at 150 px it runs from 9 to 36.
    const float bandBottom = box.getMaxY() - box.size.height * (18.f / 300 + 0.18f);
    EXPECT_GE(titleBox.getMinY(), bandBottom) << "the title sits in the band";
    EXPECT_LE(titleBox.getMaxY(), bandTop) << "the title sits in the band";
}

}  // namespace
