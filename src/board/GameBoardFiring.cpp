// Special pieces firing alone. A special fires when the hit pipeline removes it (no overlay,
// type 2 to 5): a column or row blaster hits every element of its column or row, a bomb the
// square around it, a colour wipe every element of one colour. Firing is nothing but more hits
// through `deleteCandy`, so a special caught in a blast fires in turn, at once.
//
// Blasts never touch cakes, the chocolate machine or vine seeds, nor the firing piece itself.
// Pieces turned special by a wipe combination (tag 555) or a booster (tag 55) wait for their
// own sequence instead of being set off by a passing blast.
#include <functional>

#include "board/AnimationManager.h"
#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"

using platform::CallFunc;
using platform::DelayTime;
using platform::RefPtr;
using platform::Sequence;
using platform::Vec2;

namespace {

constexpr int kSoundBlast = 10;  // blast_col: every blaster and the wipe set off
constexpr int kEffectColumnBlast = 7;
constexpr int kEffectRowBlast = 8;
constexpr int kEffectBomb = 9;  // plays bomb_explosion itself

bool targetsComplete() {
    return BoardScreen::attached().targetsMet();
}

}  // namespace

// [SECTION] Shared steps

bool GameBoard::isProtectedFromSpecials(const CandyBlock* t) {
    int id = t->getIndex();
    return isCake(id) || id == 42 || id == 68;
}

bool GameBoard::isSkippedByBlaster(CandyBlock* t, CandyBlock* firing) const {
    if (!t || t == firing || isProtectedFromSpecials(t)) return true;
    if (t->getSpecial() >= 1) {
        // During the final bonus every special fires on its own turn, not in a chain.
        if (t->getTag() == kWipeComboTag || t->getTag() == kBoosterSpecialTag || targetsComplete())
            return true;
    }
    return false;
}

bool GameBoard::isSkippedByBomb(CandyBlock* t, CandyBlock* firing) const {
    if (!t || t == firing || isProtectedFromSpecials(t)) return true;
    if (t->getSpecial() >= 1) {
        if (t->getTag() == kWipeComboTag || targetsComplete() || g_pDeletedCandys->contains(t)) return true;
    }
    return false;
}

void GameBoard::playEffectAt(int effectId, Vec2 pos) {
    if (m_animManager) m_animManager->playArmatureWithName(effectId, pos, true);
}

void GameBoard::runAfter(float seconds, std::function<void()> step) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(step))));
}

// A timed hit. The element may have left the board meanwhile (another blast took it); then
// the hit is dropped rather than destroying it twice.
void GameBoard::setDeleyTodeleteCandy(CandyBlock* c, float seconds) {
    if (!c) return;
    RefPtr<CandyBlock> keep(c);
    runAfter(seconds, [this, keep] {
        if (g_pCandys->contains(keep.get())) deleteCandy(keep.get(), 0);
    });
}

// [SECTION] Firing

void GameBoard::fireSpecial(CandyBlock* c) {
    if (!c) return;
    switch (c->getSpecial()) {
        case SPECIAL_COLUMN:
            fireColumnBlaster(c);
            break;
        case SPECIAL_ROW:
            fireRowBlaster(c);
            break;
        case SPECIAL_BOMB:
            fireBomb(c);
            break;
        case SPECIAL_WIPE:
            fireColourWipe(c);
            break;
        default:
            break;
    }
}

// A blaster of the same direction caught in the line is turned across, so it adds a second
// line instead of clearing the same one again.
void GameBoard::fireColumnBlaster(CandyBlock* c) {
    delay(0.3f);
    int col = c->getCol();
    for (int n = 10; n >= 0; --n) {
        CandyBlock* t = getCandy(col, n);
        if (isSkippedByBlaster(t, c)) continue;
        bool turnable = t->getSpecial() == SPECIAL_COLUMN && !getMask(t->getPos());
        if (g_pDeletedCandys->contains(t)) {
            // Left for the match that is being resolved.
            if (turnable) t->runCandyAction(SPECIAL_ROW);
            continue;
        }
        t->setMark(n * 10);
        if (turnable) t->runCandyAction(SPECIAL_ROW);
        deleteCandy(t, 0);
    }
    playBoardSound(kSoundBlast);
    playEffectAt(kEffectColumnBlast, c->getRealPosition());
}

void GameBoard::fireRowBlaster(CandyBlock* c) {
    delay(0.3f);
    int row = c->getRow();
    for (int n = 0; n <= 10; ++n) {
        CandyBlock* t = getCandy(n, row);
        if (isSkippedByBlaster(t, c)) continue;
        bool turnable = t->getSpecial() == SPECIAL_ROW && !getMask(t->getPos());
        if (g_pDeletedCandys->contains(t)) {
            if (turnable) t->runCandyAction(SPECIAL_COLUMN);
            continue;
        }
        t->setMark(n * 10);
        if (turnable) t->runCandyAction(SPECIAL_COLUMN);
        deleteCandy(t, 0);
    }
    playBoardSound(kSoundBlast);
    playEffectAt(kEffectRowBlast, c->getRealPosition());
}

// Reaches here on the bomb's second hit (the first one only starts its blink). Two bombs
// swapped together make the square 5 by 5.
void GameBoard::fireBomb(CandyBlock* c) {
    delay(0.3f);
    int radius = comboKind == 3 ? 2 : 1;
    int col = c->getCol(), row = c->getRow();
    int k = 1;
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            CandyBlock* t = getCandy(col + dx, row + dy);
            if (isSkippedByBomb(t, c)) continue;
            t->setMark(k * 10);
            ++k;
            deleteCandy(t, 0);
        }
    }
    playEffectAt(kEffectBomb, c->getRealPosition());
}

// A wipe set off by a blast wipes the colour of a plain neighbour, or of a new piece made in
// its own cell when it has none. The wipe the player is swapping is left to the swap.
void GameBoard::fireColourWipe(CandyBlock* c) {
    bool swappedByPlayer = c == selected.get() || (turnActive > 0 && c == target.get());
    if (swappedByPlayer) return;
    CandyBlock* piece = nullptr;
    for (int dir = 1; dir <= 4 && !piece; ++dir) {
        int n = getPos(c->getPos(), dir);
        if (n < 0) continue;
        CandyBlock* t = getCandy(n);
        if (t && isPlainPiece(t->getIndex())) piece = t;
    }
    if (!piece) piece = createCandy(getCandyIndex(), c->getPos());
    if (c->getIndex() == 24) {
        delay(1.0f);
        processFiveCandyAction(c, piece);
    }
    playBoardSound(kSoundBlast);
}

// End of a bomb's blink (the blinking copy is a child of the bomb): hit it again, which now
// removes it and fires it.
void GameBoard::bomb(platform::Node* blinkCopy) {
    if (!blinkCopy) return;
    auto* bombPiece = dynamic_cast<CandyBlock*>(blinkCopy->getParent());
    if (!bombPiece) bombPiece = dynamic_cast<CandyBlock*>(blinkCopy);
    if (!bombPiece) {
        // The copy may already be off its bomb. Blinks end one callback at a time, so the
        // bomb that has just lost its copy is the one blinking bomb left without children.
        for (CandyBlock* c : *g_pCandys) {
            if (c->bombBlinking && c->getChildrenCount() == 0) {
                bombPiece = c;
                break;
            }
        }
    }
    if (!bombPiece) return;
    bombPiece->bombBlinking = false;
    if (!g_pCandys->contains(bombPiece)) return;
    deleteCandy(bombPiece, 0);
}
