// GameLayer: the pre-level boosters chosen in the level intro, applied one every 1.3 s when
// play would start, the five more moves first, then the line blaster, then the extra flash
// booster. Each shows its picture in the middle of the screen, which then flies to where it
// acts. Play starts from the first flight's end that finds the board still held and nothing
// left to apply.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "play/BoosterPanel.h"
#include "play/GameLayer.h"
#include "play/InGameBoosters.h"
#include "play/PreLevelBoosters.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kSoundArrive = 42;
constexpr int kEffectGain = 23;
constexpr int kEffectTurned = 10;
// Indexed by the same p that checkBFBoosterFlag uses: 0 is the flash booster, 1 the line blaster,
// 2 the five moves. Reordering the pictures means reordering the branches there too.
const char* const kPictures[kPreLevelBoosterCount] = {"spin/result/spin_38.png", "spin/result/spin_36.png",
                                                      "spin/result/spin_34.png"};

}  // namespace

bool GameLayer::anyPreLevelBoosterSelected() const {
    return isBFToolsSelect_1 || isBFToolsSelect_2 || isBFToolsSelect_3;
}

// Launches one selected booster per call and books the next call while others remain. Counted from
// launch, the moves land after 2.5 s, the line blaster after 1.9 s and the flash after 1.8 s, all
// longer than the 1.3 s gap, so flights overlap.
void GameLayer::checkBFBoosterFlag() {
    int p = 2;
    while (p >= 0 && !preLevelBoosterSelected(p)) --p;
    if (p < 0) {
        m_bPreBoostersRunning = false;
        return;
    }
    // The choice is cleared and the stock charged at launch, not at landing. Clearing it is what
    // lets the next call reach a lower p; left set, the same booster would be launched and charged
    // again.
    preLevelBoosterSelected(p) = 0;
    --g_nBoosterBFCount[p];
    SDKUtil::setUseBooster(p + 1);

    Sprite* sprite = Sprite::create(kPictures[p]);
    sprite->setPosition(256, 450);
    sprite->setScale(0);
    addChild(sprite, 100);
    FiniteTimeAction* flight = nullptr;
    if (p == 2) {
        Vec2 to = m_pMovesLabel ? m_pMovesLabel->getPosition() : Vec2(256, 880);
        // A spawn lasts as long as its longer part: the picture arrives after 1 s and shrinks in
        // place for another 0.5 s before the moves are added.
        flight = Sequence::create(Spawn::create(MoveTo::create(1.f, to), ScaleTo::create(1.5f, 0.3f)),
                                  CallFunc::create([this, sprite] { addFiveMoveDoneAni(sprite); }));
    } else if (p == 1) {
        flight = Sequence::create(MoveTo::create(0.7f, {256, 700}), DelayTime::create(0.2f),
                                  CallFunc::create([this, sprite] { shotRowOrColCandy(sprite); }));
    } else {
        Vec2 to = m_pBoosterPanel ? m_pBoosterPanel->pictureCentre(BOOSTER_FLASH) : Vec2(50, 60);
        flight = Sequence::create(Spawn::create(MoveTo::create(0.8f, to), ScaleTo::create(0.8f, 0.3f)),
                                  CallFunc::create([this, sprite] { addTurnArrAni(sprite); }));
    }
    sprite->runAction(Sequence::create(ScaleTo::create(0.5f, 2.f), ScaleTo::create(0.3f, 1.f),
                                       DelayTime::create(0.2f), flight));

    if (anyPreLevelBoosterSelected()) {
        m_bPreBoostersRunning = true;
        runAfter(1.3f, [this] { checkBFBoosterFlag(); });
    } else {
        // Goes false once the last picture is launched, while that picture is still in the air.
        m_bPreBoostersRunning = false;
    }
}

// The end of each pre-level booster's flight starts play once nothing is left to apply.
namespace {
// With all three chosen, launches come at 0, 1.3 and 2.6 s and landings at 2.5, 3.2 and 4.4 s. The
// first landing finds the flash still selected and does nothing; the second starts play although
// the flash picture is still flying.
void startPlayIfLast(GameLayer* screen, bool& started, const std::function<void()>& start) {
    if (started || !screen->m_pGameBoard || !screen->m_pGameBoard->busy) return;
    if (screen->anyPreLevelBoosterSelected()) return;
    start();
}
}  // namespace

void GameLayer::addFiveMoveDoneAni(Sprite* sprite) {
    if (sprite) sprite->removeFromParent();
    if (m_pMovesLabel) {
        if (m_animManager)
            m_animManager->playArmatureWithName(kEffectGain, m_pMovesLabel->getPosition(), false);
        // Added before startPlayIfLast below, so play begins with the larger count. The label pads
        // to three digits: 25 moves become "030".
        m_nMoves += 5;
        char text[16];
        snprintf(text, sizeof text, "%03d", m_nMoves);
        m_pMovesLabel->setString(text);
        float rest = m_pMovesLabel->getScaleX();
        m_pMovesLabel->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.5f, rest + 0.2f),
                                                  ScaleTo::create(0.5f, rest)));
    } else {
        m_nMoves += 5;
    }
    playBoardSound(kSoundArrive);
    startPlayIfLast(this, m_bPlayStarted, [this] { startPlay(); });
}

// Play may start here, before the bullet is even fired, so the board can change during its flight.
// The picture stays on screen until the bullet lands.
void GameLayer::shotRowOrColCandy(Sprite* sprite) {
    startPlayIfLast(this, m_bPlayStarted, [this] { startPlay(); });
    std::vector<CandyBlock*> plain;
    for (CandyBlock* c : *g_pCandys)
        if (isPlainPiece(c->getIndex()) && c->getSpecial() == SPECIAL_NONE && c->getPos() < GameBoard::kCells)
            plain.push_back(c);
    if (plain.empty() || !sprite) {
        // Nothing to turn: the picture goes without a shot.
        if (sprite) sprite->removeFromParent();
        return;
    }
    // The reference keeps the piece's memory valid until the landing, even if the board drops it
    // meanwhile. The empty check above also keeps the modulo from dividing by zero.
    RefPtr<CandyBlock> piece = plain[static_cast<size_t>(lrand48()) % plain.size()];
    Vec2 from = sprite->getPosition();
    Vec2 to = boardToScreen(m_pGameBoard, piece->getRealPosition());
    Sprite* bullet = Sprite::createWithSpriteFrameName("bullet.png");
    bullet->setAnchorPoint({0.5f, 1});
    bullet->setScale(0.2f);
    bullet->setPosition(from);
    bullet->setRotation(90 - GameBoard::watchAngle(from, to));
    addChild(bullet, 1000);
    // Constant speed: a piece 350 units away is reached in 0.5 s.
    float seconds = from.distance(to) / 700.f;
    bullet->runAction(
        Sequence::create(Spawn::create(MoveTo::create(seconds, to), ScaleTo::create(seconds, 1.2f)),
                         CallFunc::create([this, bullet, sprite, piece] {
                             changeRowOrColCandy(bullet, sprite, piece.get());
                         })));
}

void GameLayer::changeRowOrColCandy(Sprite* bullet, Sprite* sprite, CandyBlock* piece) {
    if (sprite) sprite->removeFromParent();
    if (bullet) bullet->removeFromParent();
    // A piece cleared during the flight is left alone, and the booster stays spent.
    if (!piece || !g_pCandys->contains(piece)) return;
    if (m_animManager) m_animManager->playArmatureWithName(kEffectTurned, piece->getRealPosition(), true);
    piece->runCandyAction(lrand48() % 2 ? SPECIAL_ROW : SPECIAL_COLUMN);
}

void GameLayer::addTurnArrAni(Sprite* sprite) {
    if (sprite) sprite->removeFromParent();
    // One flash moves from the pre-level stock, charged at launch, to the in-game stock, with or
    // without a panel to show it.
    ++g_nBoosterCount[BOOSTER_FLASH];
    if (m_pBoosterPanel) {
        Sprite* flash = m_pBoosterPanel->picture(BOOSTER_FLASH);
        float rest = flash->getScaleX();
        flash->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.3f, rest + 0.3f),
                                          ScaleTo::create(0.2f, rest)));
        updateBooster(flash);
        if (m_animManager)
            m_animManager->playArmatureWithName(kEffectGain, m_pBoosterPanel->pictureCentre(0), false);
    }
    playBoardSound(kSoundArrive);
    startPlayIfLast(this, m_bPlayStarted, [this] { startPlay(); });
}
