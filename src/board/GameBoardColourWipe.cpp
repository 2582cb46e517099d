// The colour wipe: swapped with a plain piece (or set off by a blast) it clears every element
// of that piece's colour; two wipes swapped together clear every coloured element. The wipe
// first marks what it takes with a spinning star, then removes it all in one step a moment
// later (`processFiveCandyRemove`), the specials among it firing one after another.
#include <cstdio>

#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Sprite.h"

using platform::CallFunc;
using platform::DelayTime;
using platform::FadeOut;
using platform::RemoveSelf;
using platform::RepeatForever;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;
using platform::Vector;

namespace {

constexpr int kSoundColourWipe = 19;  // color_wipe
constexpr int kStarDepth = 100;

// The colour a wipe compares with: coloured blocks count as the colour they stand for.
int wipeColourOf(int id) {
    return isColouredBlock(id) ? id - 35 : colourIndex(id);
}

// Everything a double wipe takes: pieces, monsters, coloured blocks, time bombs, specials and
// baskets.
bool isTakenByDoubleWipe(int id) {
    return (id >= 1 && id <= 14) || isColouredBlock(id) || (id >= 44 && id <= 67) || isBasket(id);
}

void pulse(CandyBlock* e) {
    e->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.f)));
}

}  // namespace

Sprite* GameBoard::addWipeStar(const char* frame, Vec2 pos, float fromScale, float toScale, float hold) {
    if (!BoardScreen::attached().showsBoard()) return nullptr;
    Sprite* star = Sprite::createWithSpriteFrameName(frame);
    star->setAnchorPoint({0.5f, 0.5f});
    star->setPosition(pos);
    star->setScale(fromScale);
    addChild(star, kStarDepth);
    star->runAction(RepeatForever::create(RotateBy::create(0.1f, -60)));
    star->runAction(Sequence::create(ScaleTo::create(0.5f, toScale), DelayTime::create(hold),
                                     FadeOut::create(0.3f), RemoveSelf::create()));
    return star;
}

void GameBoard::processFiveCandyAction(CandyBlock* wipe, CandyBlock* piece) {
    if (!wipe || !piece) return;
    playBoardSound(kSoundColourWipe);
    // The player's wipe swap counts its move here. A wipe set off by a blast in the middle of
    // a turn is no move of the player's and costs nothing.
    bool playerSwap = wipe == selected.get() || wipe == target.get();
    if (turnActive > 0 && playerSwap) {
        BoardScreen::attached().moveMade();
        movesMade += 1;
        matchCount = 0;
    }
    int colour = piece->getIndex();
    addWipeStar("color_wipe_6_m.png", wipe->getRealPosition(), 0.8f, 1.2f, 0.3f);

    char frame[32];
    snprintf(frame, sizeof frame, "color_wipe_%d.png", colour - 1);
    Vector<CandyBlock> taken;
    int k = 1;
    for (CandyBlock* e : g_pCandys->snapshot()) {
        if (wipeColourOf(e->getIndex()) != colour) continue;
        addWipeStar(frame, e->getRealPosition(), 0.f, 1.3f, 0.3f);
        pulse(e);
        e->setMark(k * 10);
        ++k;
        taken.pushBack(e);
    }
    wipe->setSpecial(SPECIAL_NONE);
    taken.pushBack(wipe);
    runAfter(0.8f, [this, taken] { processFiveCandyRemove(this, taken); });
}

void GameBoard::processFiveCandyRemove(platform::Ref*, Vector<CandyBlock> list) {
    BoardScreen& screen = BoardScreen::attached();
    int specials = 0;
    for (CandyBlock* e : list) {
        if (!g_pCandys->contains(e)) continue;
        if (comboKind == 6) {
            // Two wipes: only targets and pieces under overlays are really hit; the rest
            // simply vanish, without effect, score or target.
            if (getMask(e->getPos()) || screen.isTarget(e)) {
                deleteCandy(e, 0);
            } else {
                g_pCandys->eraseObject(e);
                e->removeFromParent();
            }
        } else if (e->getSpecial() >= 1) {
            // Specials go off one after another, each firing in turn.
            ++specials;
            setDeleyTodeleteCandy(e, specials * 0.1f);
        } else {
            deleteCandy(e, 0);
        }
    }
}

void GameBoard::processDoubleFiveCandy(platform::Ref* a, platform::Ref* b) {
    auto* first = dynamic_cast<CandyBlock*>(a);
    auto* second = dynamic_cast<CandyBlock*>(b);
    playBoardSound(kSoundColourWipe);
    // The board waits for the removal like for any combination with a wipe; otherwise the
    // turn would end (and a last move be judged) before anything is cleared.
    delay(1.5f);
    Vector<CandyBlock> taken;
    int k = 1;
    for (CandyBlock* e : g_pCandys->snapshot()) {
        if (!isTakenByDoubleWipe(e->getIndex())) continue;
        addWipeStar("color_wipe_6_m.png", e->getRealPosition(), 0.f, 1.3f, 0.7f);
        pulse(e);
        e->setMark(k * 10);
        ++k;
        taken.pushBack(e);
    }
    if (first) taken.pushBack(first);
    if (second) taken.pushBack(second);
    runAfter(1.2f, [this, taken] { processFiveCandyRemove(this, taken); });
}
