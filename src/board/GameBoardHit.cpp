// GameBoard: the hit pipeline. Every rule that damages or removes an element, and every
// booster, calls deleteCandy; the element itself decides what the hit does (CandyBlock::destroy).
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Sprite.h"

using namespace platform;

// A blinking bomb ignores hits; an element already off the board is ignored too, so a piece
// two blasts reach in one frame is destroyed (and scored) once. The two elements that ended a
// level by leaving play, an escaped monster and a time bomb that went off, are still the
// board's to delete (a continue, a win in the same turn): they go as any hit element goes.
void GameBoard::deleteCandy(CandyBlock* c, float delaySeconds) {
    if (!c) return;
    RefPtr<CandyBlock> keep(c);
    g_pDeletedCandys->eraseObject(c);
    const bool endedTheLevel = takeOutOfFailure(c);
    if (!endedTheLevel && !g_pCandys->contains(c)) return;
    bool hadOverlay = getMask(c->getPos()) != nullptr;
    if (c->bombBlinking) return;
    if (turnActive > 0) clearedCells.push_back(c->getPos());

    if (c->getSpecial() == SPECIAL_BOMB && c->bombArmed) {
        startBombBlink(c);
        return;
    }
    g_pCandys->eraseObject(c);
    stillTime = idleTime = 0;
    if (delaySeconds > 0) {
        // Timed on the board, which outlives the element's own actions being stopped.
        runAction(
            Sequence::create(DelayTime::create(delaySeconds), CallFunc::create([keep] { keep->destroy(); })));
    } else {
        c->destroy();
    }
    int s = c->getSpecial();
    if (!hadOverlay && s >= SPECIAL_COLUMN && s <= SPECIAL_WIPE) fireSpecial(c);
}

// An escaped monster or a time bomb that went off leaves its failure list; the bomb stops its
// flight to the middle, so its explosion never plays. Returns whether c was one of them.
bool GameBoard::takeOutOfFailure(CandyBlock* c) {
    const bool escaped = escapedMonsters.contains(c);
    const bool wentOff = bombsAtZero.contains(c) || m_goingOff.get() == c;
    if (!escaped && !wentOff) return false;
    escapedMonsters.eraseObject(c);
    bombsAtZero.eraseObject(c);
    if (m_goingOff.get() == c) {
        c->stopAllActions();
        m_goingOff = nullptr;
    }
    return true;
}

// The bomb's first hit: it blinks three times and then takes its second hit (bomb()). Opacity
// cascades to children here, so the bomb fades itself rather than hiding under a copy; the copy
// is the one that calls back when the blink is over.
void GameBoard::startBombBlink(CandyBlock* c) {
    c->bombArmed = false;
    c->bombBlinking = true;
    Sprite* copy = Sprite::createWithSpriteFrameName(c->getPictureName());
    copy->setAnchorPoint({0.5f, 0.5f});
    copy->setPosition(43, 43);
    copy->setOpacity(0);
    c->addChild(copy);
    auto* blink = Sequence::create(FadeOut::create(0.22f), FadeIn::create(0.22f));
    c->runAction(Repeat::create(blink, 3));
    copy->runAction(Sequence::create(DelayTime::create(0.22f * 6), CallFuncN::create([this](Node* n) {
                                         // The copy stays (transparent) and leaves with the bomb.
                                         bomb(n);  // finds the bomb as the copy's parent
                                     })));
}
