// GameLayer: the win and bonus time. Once the targets are complete the specials left on the
// board fire in waves; from level 3 on every move left becomes a special through a flying
// star and every special fired sends a coin to the piggy bank. Then the result is recorded.
#include <cstdio>
#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardGlobals.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Ease.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "platform/UILayout.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
constexpr int kSoundCoin = 18;
constexpr int kSoundBonusTime = 31;
constexpr int kSoundStarShot = 43;
constexpr int kEffectStarLanded = 10;
constexpr int kEffectBombWin = 24;

void deleteThroughBoard(GameBoard* board, CandyBlock* piece) {
    if (!board || !piece) return;
    // The overlay is looked up before the first hit, since that hit may remove it and a later
    // lookup would no longer tell that a second one is needed.
    bool masked = board->getMask(piece->getPos()) != nullptr;
    board->deleteCandy(piece, 0);
    // The first hit only breaks the overlay over the piece.
    if (masked) board->deleteCandy(piece, 0);
}

}  // namespace

// Applies the same rule as isTargetCompleteCheck, sums for the boss and single slots otherwise,
// but stores the result in m_bWin. That flag also stops processNoMatch from reshuffling a board
// that is already won.
bool GameLayer::detect_Win() {
    m_bWin = true;
    if (m_nGameMode == GAME_MODE_BOSS) {
        long got = 0, need = 0;
        for (int k = 0; k < m_nTargetCount; ++k) {
            got += m_nTargetGot[k];
            need += m_nTargetNeed[k];
        }
        if (got < need) m_bWin = false;
    } else {
        for (int k = 0; k < m_nTargetCount; ++k)
            if (m_nTargetGot[k] < m_nTargetNeed[k]) m_bWin = false;
    }
    if (m_bWin && m_pGameBoard) {
        GameBoard* board = m_pGameBoard;
        // This loop and the next walk over copies, so a deletion that changes the board's own list
        // cannot upset the iteration.
        for (CandyBlock* monster : Vector<CandyBlock>(board->escapedMonsters)) board->deleteCandy(monster, 0);
        board->escapedMonsters.clear();
        for (CandyBlock* bomb : Vector<CandyBlock>(board->bombsAtZero)) {
            g_pCandys->eraseObject(bomb);
            deleteThroughBoard(board, bomb);
        }
        board->bombsAtZero.clear();
        // The win cures a monster escape or a time bomb going off in the same turn, as a
        // continue would: the level is won, and its completion (which waits for no game over)
        // must not wait on theirs.
        if (!m_bCompleteStarted && (board->monsterEscaped || board->bombExploded)) {
            board->monsterEscaped = board->bombExploded = false;
            g_GameOver = false;
        }
        runAfter(1.5f, [this] { ShowLevelComplete(); });
    }
    return m_bWin;
}

void GameLayer::ShowLevelComplete() {
    // Setting g_GameOver below makes this test turn away a second call, for example when
    // detect_Win has scheduled the method twice.
    if (g_GamePause || g_GameOver) return;
    if (m_GameData)
        for (int i = 0; i < 6; ++i) m_GameData->colorProbability[i] = 10;
    // Here the flag means that normal play has ended, not that the level is lost. The waves reach
    // the result only while it is set.
    g_GameOver = true;
    m_bCompleteStarted = true;

    if (Node* banner = CSLoader::createNode("levelcompleted.csb")) {
        addChild(banner, 99999);
        if (ActionTimeline* timeline = CSLoader::createTimeline("levelcompleted.csb")) {
            banner->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
        }
        Node* panel = banner->getChildByName("Panel_complete");
        Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
        (bg ? bg : banner)->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([banner] {
                                                           banner->removeFromParent();
                                                       })));
    }
    // The steps follow at 2, 3, 4 and 5 seconds. The pig has to come before the first wave,
    // because shotCoinTopig sends no coin without it. Levels 1 and 2 start the waves after 2
    // seconds.
    if (g_nLevelIndex > 2) {
        runAfter(2.f, [this] {
            showComplete();
            runAfter(1.f, [this] {
                showCompleteArm();
                runAfter(1.f, [this] {
                    showPigOut();
                    runAfter(1.f, [this] { explodeRowCols(); });
                });
            });
        });
    } else {
        runAfter(2.f, [this] { explodeRowCols(); });
    }
}

void GameLayer::showComplete() {
    showMsg(6);
    playBoardSound(kSoundBonusTime);
}

void GameLayer::showCompleteArm() {
    playBoardSound(kSoundStarShot);
    Armature* banner = Armature::create("bonus_time");
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(-W * 0.2f, H * 0.63f);
    addChild(banner, 10);
    banner->getAnimation()->setSpeedScale(1);
    banner->getAnimation()->setMovementEventCallFunc(
        [](Armature* arm, MovementEventType type, const std::string&) {
            if (type == MovementEventType::COMPLETE)
                arm->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
        });
    banner->getAnimation()->playWithIndex(0);
}

void GameLayer::showPigOut() {
    m_pPig = Armature::create("pig");
    m_pPig->setScale(0.8f);
    m_pPig->setAnchorPoint({0.5f, 0.5f});
    float width = m_pPig->getContentSize().width;
    // The pig starts beyond the right edge, with its centre half its unscaled width outside.
    m_pPig->setPosition(W + width * 0.5f, H * 0.735f);
    addChild(m_pPig, 99999);
    // More target slots mean a shorter walk in. With four or more, the centre stops 0.7 widths
    // inside the right edge (1.2 - 0.5); with one or two it stops 1.5 widths inside.
    float c = m_nTargetCount > 3 ? 1.2f : (m_nTargetCount == 3 ? 1.5f : 2.f);
    m_pPig->runAction(MoveBy::create(0.8f, {-(width * c), 0}));
}

// Fires one wave and schedules itself again until no special that can fire is left and the board
// is at rest. It then goes to the result, or to processGetCoins if moves remain, which brings it
// back for a second round.
void GameLayer::explodeRowCols() {
    GameBoard* board = m_pGameBoard;
    if (!board) return;
    int k = 4 + static_cast<int>(lrand48() % 2);
    Vector<CandyBlock> found;
    // The scan runs from the highest position down and stops at four or five specials, so a full
    // board is cleared over several waves.
    for (int pos = 120; pos >= 0 && static_cast<int>(found.size()) < k; --pos) {
        CandyBlock* c = board->getCandy(pos);
        // The range test depends on the order of the enumerators: the types that fire must lie
        // between SPECIAL_COLUMN and SPECIAL_WIPE.
        if (!c || c->getSpecial() < SPECIAL_COLUMN || c->getSpecial() > SPECIAL_WIPE) continue;
        // A special under a vine's fixed lock can never fire: no hit takes that lock off. The
        // waves pass over it rather than wait for it, so bonus time ends with it still held.
        // A special under any other overlay is collected: the wave breaks the overlay and fires it.
        if (board->isHeldForGood(pos)) continue;
        if (c->getSpecial() == SPECIAL_BOMB) c->bombArmed = false;
        found.pushBack(c);
    }
    if (!found.empty()) {
        for (size_t j = 0; j < found.size(); ++j) {
            CandyBlock* piece = found.at(j);
            // The overlay is broken now, so that the delayed hit reaches the piece itself.
            if (board->getMask(piece->getPos())) board->deleteCandy(piece, 0);
            // An earlier blast of the same wave may take this piece off the board before its turn.
            // The reference keeps the object valid until the callback, which then checks whether
            // it is still in play.
            RefPtr<CandyBlock> keep(piece);
            board->runAction(
                Sequence::create(DelayTime::create((static_cast<float>(j) + 1) * 0.1f),
                                 CallFunc::create([this, keep] { setDeleyTodeleteCandy(keep.get()); })));
        }
        // The fifth piece is hit after 0.5 seconds, just as the next scan falls due in the first
        // round. The coin round leaves a full second more.
        runAfter(m_bCoinPhase ? 1.5f : 0.5f, [this] { explodeRowCols(); });
        return;
    }
    // Flights to the targets and moving pieces hold back the ending, since a landing still changes
    // the totals and a falling piece may still settle. Until then the method looks again every
    // half second.
    bool still = m_flyingItems.empty();
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing) still = false;
    if (g_GameOver && !m_bColToolFiring && still) {
        // Each round of stars uses up the moves, so the second time the board is at rest this
        // branch ends the level.
        if (m_nMoves < 1) {
            runAfter(1.f, [this] { ShowWin(); });
        } else {
            runAfter(0.5f, [this] { processGetCoins(); });
        }
        return;
    }
    runAfter(0.5f, [this] { explodeRowCols(); });
}

void GameLayer::setDeleyTodeleteCandy(CandyBlock* piece) {
    if (!piece || !m_pGameBoard) return;
    // The coin is sent before the test for the piece being on the board, so a special already
    // taken by another blast can still earn one.
    if (g_nLevelIndex > 2 && m_bTargetComplete && piece->getSpecial() != SPECIAL_NONE)
        shotCoinTopig(piece->getPos());
    // A piece already taken by another blast is no longer on the board.
    if (g_pCandys->contains(piece)) m_pGameBoard->deleteCandy(piece, 0);
}

void GameLayer::processGetCoins() {
    // From here on explodeRowCols leaves the longer pause between its waves.
    m_bCoinPhase = true;
    if (g_nLevelIndex <= 2) {
        ShowWin();
        return;
    }
    playMusic(kMusicAchieve, true);
    int n = m_nMoves;
    // One star leaves every 0.2 seconds and the waves follow one second after the last. With 5
    // moves the stars go at 0.2 to 1.0 seconds and the first wave comes at 2.0.
    for (int i = 0; i < n; ++i) runAfter(static_cast<float>(i) * 0.2f + 0.2f, [this] { shootStar(); });
    runAfter(static_cast<float>(n) * 0.2f + 1.0f, [this] { explodeRowCols(); });
}

void GameLayer::shootStar() {
    playBoardSound(kSoundStarShot);
    auto* particle = ParticleSystemQuad::create("Sugary_glen/game/shot_star.plist");
    particle->setPosition(m_pMovesLabel ? m_pMovesLabel->getPosition() - Vec2(0, 13) : Vec2(W / 2, H));
    addChild(particle, 99999);
    std::vector<CandyBlock*> candidates;
    if (m_pGameBoard) {
        for (int pos = 0; pos <= 120; ++pos) {
            CandyBlock* c = m_pGameBoard->getCandy(pos);
            // Only a resting piece with an id up to 6 and no special type can be converted. Pieces
            // already waiting in the deleted list are passed over.
            if (c && c->getIndex() <= 6 && c->getSpecial() == SPECIAL_NONE && !c->isGoing &&
                !g_pDeletedCandys->contains(c))
                candidates.push_back(c);
        }
    }
    char text[16];
    if (candidates.empty()) {
        particle->removeFromParent();
        // With nothing left to convert, the remaining moves are dropped. Otherwise explodeRowCols
        // would find moves left and return to processGetCoins again and again.
        m_nMoves = 0;
        snprintf(text, sizeof text, "%03d", 0);
        if (m_pMovesLabel) m_pMovesLabel->setString(text);
        return;
    }
    // All the stars were scheduled in advance, so one may still fire after an earlier star has set
    // the moves to zero; the count must not go negative.
    if (m_nMoves > 0) {
        --m_nMoves;
        snprintf(text, sizeof text, "%03d", m_nMoves);
        if (m_pMovesLabel) m_pMovesLabel->setString(text);
    }
    // The reference keeps the chosen piece alive for the star's 0.2 second flight. It may leave
    // the board meanwhile, so shootStarEnded checks again.
    RefPtr<CandyBlock> piece(candidates[static_cast<size_t>(lrand48()) % candidates.size()]);
    Vec2 to = piece->getParent() ? piece->getParent()->convertToWorldSpace(piece->getRealPosition())
                                 : piece->getRealPosition();
    particle->runAction(Sequence::create(MoveTo::create(0.2f, to), CallFunc::create([this, particle, piece] {
                                             shootStarEnded(particle, piece.get());
                                         }),
                                         RemoveSelf::create()));
}

void GameLayer::shootStarEnded(Node* particle, CandyBlock* piece) {
    if (particle) particle->setVisible(false);
    if (!piece || !g_pCandys->contains(piece)) return;
    static const int kTypes[3] = {SPECIAL_COLUMN, SPECIAL_ROW, SPECIAL_BOMB};
    // Column, row and bomb are equally likely. The piece does not fire here: the next waves find
    // it by its new special type.
    piece->runCandyAction(kTypes[lrand48() % 3]);
    char name[32];
    // The picture number is one less than the id, so id 3 uses color_wipe_2.png.
    snprintf(name, sizeof name, "color_wipe_%d.png", piece->getIndex() - 1);
    Sprite* shine = Sprite::createWithSpriteFrameName(name);
    shine->setPosition(43, 43);
    shine->setScale(0);
    piece->addChild(shine);
    // The endless spin needs no stop of its own, because the second action removes the sprite
    // after 0.7 seconds.
    shine->runAction(RepeatForever::create(RotateBy::create(0.1f, 60)));
    shine->runAction(
        Sequence::create(ScaleTo::create(0.5f, 1.2f), FadeOut::create(0.2f), RemoveSelf::create()));
    if (m_animManager) m_animManager->playArmatureWithName(kEffectStarLanded, piece->getRealPosition(), true);
}

void GameLayer::shotCoinTopig(int pos) {
    if (!m_pPig) return;
    Vec2 start = cellLaunchPoint(pos);
    // The sprite has no picture; it only carries the spinning armature, so that movement, fading
    // and scaling apply to the coin as a whole.
    Sprite* coin = Sprite::create();
    coin->setOpacity(0);
    Armature* spin = Armature::create("coins_dh");
    spin->setPosition(0, 0);
    spin->getAnimation()->setSpeedScale(1);
    spin->getAnimation()->playWithIndex(0);
    coin->addChild(spin);
    coin->setPosition(start);
    coin->setScale(0.8f);
    // The coin's worth travels in its tag: a multiple of ten from 10 to 100, read by setPigArmShow
    // on arrival.
    coin->setTag((static_cast<int>(lrand48() % 10) + 1) * 10);
    Node* sceneRoot = getParent() ? getParent() : this;
    sceneRoot->addChild(coin, 99998);
    Vec2 to = m_pPig->getPosition();
    float d = start.distance(to) / 350.f;
    BezierConfig path{start, start + (to - start) * 0.5f, to};
    // The arrival callback must stay ahead of RemoveSelf, since it still reads the tag from the
    // coin.
    coin->runAction(
        Sequence::create(DelayTime::create(0.1f),
                         Spawn::create(FadeIn::create(0.3f), EaseSineOut(BezierTo::create(d, path)),
                                       EaseSineIn(ScaleTo::create(d, 0.5f))),
                         CallFunc::create([this, coin] { setPigArmShow(coin); }), RemoveSelf::create()));
}

void GameLayer::setPigArmShow(Node* coin) {
    int v = coin->getTag();
    // Coins landing close together let the running animation finish instead of restarting it each
    // time.
    if (m_pPig && !m_pPig->getAnimation()->isPlaying()) m_pPig->getAnimation()->playWithIndex(0);
    char text[16];
    snprintf(text, sizeof text, "+%d", v);
    Label* label = Label::createWithBMFont("Sugary_glen/game/score_num2.fnt", text);
    label->setScale(0.96f);
    label->setPosition((m_pPig ? m_pPig->getPosition() : Vec2(W / 2, H / 2)) + Vec2(0, 30));
    addChild(label, 99999);
    // Both branches last one second (0.1 + 0.1 + 0.5 + 0.3), so the label has finished rising when
    // it is removed.
    label->runAction(Spawn::create(
        MoveBy::create(1.f, {0, 100}),
        Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.96f), DelayTime::create(0.5f),
                         FadeOut::create(0.3f), RemoveSelf::create())));
    // The number shown is ten times what is paid: a tag of 70 shows +70 and adds 7 coins.
    g_nCoin += v / 10;
    startUpdate();
    playBoardSound(kSoundCoin);
}

void GameLayer::ShowWin() {
    // Both explodeRowCols and processGetCoins can lead here; the flag lets the result be recorded
    // and the dialog opened only once.
    if (m_bWinShown) return;
    m_bWinShown = true;
    g_GamePause = true;
    if (m_pGameBoard) m_pGameBoard->onPause();
    // Levels count from 1 and the array from 0, so level 1 is kept at index 0. A number outside
    // the level range stores nothing.
    if (g_nLevelIndex >= 1 && g_nLevelIndex <= kLevelCount) g_nLevelStars[g_nLevelIndex - 1] = m_nStars;
    // The stars and the coins of bonus time are kept even if the game closes on the result.
    if (g_App) g_App->saveSetting();
    openLevelCompleteDialog();
}

void GameLayer::timeBoomWinAnimate(Ref*, CandyBlock* piece) {
    // The effect plays at the middle of the screen and not at the bomb's cell, so it runs even
    // without a piece.
    if (piece) piece->setVisible(false);
    if (m_animManager) m_animManager->playArmatureWithName(kEffectBombWin, {W / 2, H / 2}, false);
}
