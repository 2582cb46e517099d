// GameLayer: boss mode. The level's targets become damage dealt to a boss standing above the
// board: every collected piece flies into the boss, which flinches, and the health bar shows
// the damage left. Each target deals damage only up to its own amount, so the boss falls when
// every target is met: a plain colour, which the refill makes without end, cannot fell it
// alone. A level with a boss meteor also counts moves down on a plate in the corner; at the
// end of the count a meteor turns a random plain piece into the level's meteor element. A
// meteor whose element would count for a target would hand the player the targets, so such a
// level gets no meteor.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
constexpr int kSoundBossDefeated = 52;
constexpr int kEffectBossHit = 25;
constexpr float kMarkerRight = 369;   // the marker's x over a full bar
constexpr float kMarkerTravel = 235;  // how far it moves as the bar empties
constexpr float kPi = 3.14159265358979f;

int meteorPeriod(const GameBoard* board) {
    return board ? board->bossValues[1] : -1;
}

}  // namespace

Vec2 GameLayer::bossPoint() {
    return {W / 2, H * 0.85f};
}

void GameLayer::addBoss() {
    static const char* const kIdle = "man1";
    for (int k = 0; k < 3; ++k) {
        m_pBossArms[k] = Armature::create("man");
        m_pBossArms[k]->setPosition(W / 2, H * 0.83f);
        m_pBossArms[k]->setScale(0.7f);
        m_pBossArms[k]->setVisible(k == 0);
        addChild(m_pBossArms[k], 1);
    }
    m_pBossArms[0]->getAnimation()->setSpeedScale(0.8f);
    m_pBossArms[0]->getAnimation()->play(kIdle);

    Sprite* frame = Sprite::createWithSpriteFrameName("up_hp.png");
    frame->setPosition(W / 2, H * 0.69f);
    addChild(frame, 3);
    m_pBossBar = ProgressTimer::create(Sprite::createWithSpriteFrameName("up_hp_2.png"));
    m_pBossBar->setType(ProgressTimerType::BAR);
    m_pBossBar->setBarChangeRate({1, 0});
    m_pBossBar->setMidpoint({0, 1});
    m_pBossBar->setPosition(W / 2, H * 0.69f);
    m_pBossBar->setPercentage(100);
    addChild(m_pBossBar, 3);
    // The engine draws no additive blending; the marker's picture carries its own glow.
    m_pBossMarker = Sprite::createWithSpriteFrameName("up_hp_3.png");
    m_pBossMarker->setAnchorPoint({0, 0.5f});
    m_pBossMarker->setPosition(kMarkerRight, H * 0.69f);
    m_pBossMarker->setScale(1, 0.9f);
    addChild(m_pBossMarker, 3);

    int period = meteorPeriod(m_pGameBoard);
    if (period > 0 && meteorMakesTarget()) {
        logDebug("boss meteor element %d counts for a target of this level; no meteor",
                 m_pGameBoard->bossValues[0]);
        period = -1;
    }
    if (period > 0) {
        m_pMeteorPlate = Sprite::createWithSpriteFrameName("up_bar5.png");
        m_pMeteorPlate->setAnchorPoint({0, 0});
        m_pMeteorPlate->setPosition(5, H);
        m_pMeteorPlate->setScale(0.7f);
        addChild(m_pMeteorPlate, 4);
        Size size = m_pMeteorPlate->getContentSize();
        m_pMeteorLabel = Label::createWithBMFont("Sugary_glen/game/5step_num.fnt", std::to_string(period),
                                                 TextHAlignment::CENTER);
        m_pMeteorLabel->setPosition(size.width * 0.5f, size.height * 0.6f);
        m_pMeteorPlate->addChild(m_pMeteorLabel);
    }
}

bool GameLayer::meteorMakesTarget() const {
    if (!m_pGameBoard) return false;
    // Follow what each hit turns the element into; catalogue chains are a few steps long.
    int id = m_pGameBoard->bossValues[0];
    for (int step = 0; step < 8 && id > 0 && id < kElementCount; ++step, id = jewelInfo(id).next)
        for (int k = 0; k < m_nTargetCount; ++k)
            if (targetCounts(m_nTargetKind[k], id, SPECIAL_NONE)) return true;
    return false;
}

double GameLayer::bossHealthLeft() const {
    double got = 0, need = 0;
    for (int k = 0; k < m_nTargetCount; ++k) {
        got += std::min(m_nTargetGot[k], m_nTargetNeed[k]);
        need += m_nTargetNeed[k];
    }
    double fraction = need > 0 ? std::clamp(got / need, 0.0, 1.0) : 0.0;
    return 1 - fraction;
}

void GameLayer::updateBossBar(double left) {
    if (!m_pBossBar) return;
    m_pBossBar->stopAllActions();
    m_pBossBar->runAction(ProgressTo::create(0.2f, static_cast<float>(left * 100)));
    if (!m_pBossMarker) return;
    if (left <= 0 || left >= 1) {
        m_pBossMarker->setVisible(false);
        return;
    }
    m_pBossMarker->setVisible(true);
    m_pBossMarker->stopAllActions();
    float x = kMarkerRight - static_cast<float>(1 - left) * kMarkerTravel;
    m_pBossMarker->runAction(MoveTo::create(0.1f, {x, m_pBossMarker->getPositionY()}));
}

void GameLayer::mouthShotStarted() {
    if (m_bBossDead || !m_pBossArms[0]) return;
    if (m_pBossArms[1]->isVisible() || m_pBossArms[2]->getAnimation()->isPlaying()) return;
    m_pBossArms[0]->setVisible(false);
    m_pBossArms[1]->setVisible(true);
    m_pBossArms[1]->getAnimation()->play("man2");
    if (m_animManager) m_animManager->playArmatureWithName(kEffectBossHit, bossPoint(), false);
    runAfter(0.25f, [this] { mouthShotEnded(); });
}

void GameLayer::mouthShotEnded() {
    if (!m_pBossArms[0]) return;
    if (!m_pBossArms[2]->isVisible()) m_pBossArms[0]->setVisible(true);
    m_pBossArms[1]->setVisible(false);
}

void GameLayer::setBossDead() {
    if (m_bBossDead || !m_pBossArms[0]) return;
    m_bBossDead = true;
    if (m_pBossMarker) m_pBossMarker->setVisible(false);
    m_pBossArms[0]->setVisible(false);
    m_pBossArms[1]->setVisible(false);
    m_pBossArms[2]->setVisible(true);
    m_pBossArms[2]->getAnimation()->play("man3");
    if (m_pMeteorPlate) {
        m_pMeteorPlate->setVisible(false);
        m_pMeteorLabel->setVisible(false);
    }
    playBoardSound(kSoundBossDefeated);
}

// [SECTION] Meteor

void GameLayer::stepMeteor() {
    if (!m_pMeteorLabel || !m_pGameBoard) return;
    int shown = std::atoi(m_pMeteorLabel->getString().c_str());
    if (shown > 1) {
        m_pMeteorLabel->setString(std::to_string(shown - 1));
        m_pMeteorLabel->runAction(
            Sequence::create(ScaleBy::create(0.2f, 1.2f), ScaleBy::create(0.2f, 1 / 1.2f)));
        return;
    }
    std::vector<CandyBlock*> plain;
    for (CandyBlock* c : *g_pCandys) {
        if (!isPlainPiece(c->getIndex()) || c->getSpecial() != SPECIAL_NONE || c->isGoing) continue;
        if (c->getPos() >= GameBoard::kCells || m_pGameBoard->getMask(c->getPos())) continue;
        if (g_pDeletedCandys->contains(c)) continue;
        plain.push_back(c);
    }
    // No plain piece: the meteor is lost and the plate stays at 1, so the next move tries again.
    if (plain.empty()) return;
    RefPtr<CandyBlock> piece = plain[static_cast<size_t>(lrand48()) % plain.size()];
    Size size = m_pMeteorPlate->getContentSize();
    Vec2 start = m_pMeteorPlate->getPosition() + Vec2(size.width * 0.5f, size.height * 0.4f);
    Vec2 to = boardToScreen(m_pGameBoard, piece->getRealPosition());
    Sprite* shot = Sprite::createWithSpriteFrameName("metor_shot.png");
    shot->setAnchorPoint({1, 0.5f});
    shot->setPosition(start);
    shot->setRotation(std::atan2(start.y - to.y, to.x - start.x) * 180 / kPi);
    shot->setScale(0);
    addChild(shot, 1000);
    float seconds = start.distance(to) / 1200.f;
    shot->runAction(ScaleTo::create(seconds / 2, 0.7f));
    shot->runAction(Sequence::create(MoveTo::create(seconds, to), CallFunc::create([this, shot, piece] {
                                         mouseBossEnded(shot, piece.get());
                                     })));
}

void GameLayer::mouseBossEnded(Sprite* sprite, CandyBlock* piece) {
    if (sprite) sprite->removeFromParent();
    // A piece cleared while the meteor flew is not brought back.
    if (piece && m_pGameBoard && g_pCandys->contains(piece) && piece->getPos() < GameBoard::kCells)
        piece->initWithIndex(m_pGameBoard->bossValues[0], piece->getPos());
    if (m_pMeteorLabel) m_pMeteorLabel->setString(std::to_string(meteorPeriod(m_pGameBoard)));
}
