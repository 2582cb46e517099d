// Two special pieces swapped with each other: a combination. `comboKind` says which one is
// being played (1 two blasters, 2 blaster and bomb, 3 two bombs, 4 blaster and wipe, 5 bomb
// and wipe, 6 two wipes); it stays set for the rest of the turn, so a bomb that goes off later
// in a two-bomb turn still covers 5 by 5.
//
// A blaster or bomb swapped with a wipe turns every plain piece of the special's colour into
// a special of its kind (a bullet flies to each), then fires them a few at a time every
// 1.5 s. While that timed sequence runs (`loopRunning`) the turn cannot end and the board
// takes no touch.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Scheduler.h"
#include "platform/Sprite.h"

using platform::CallFuncN;
using platform::MoveTo;
using platform::RefPtr;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr int kSoundCombine = 23;  // jewels_combine: a piece turns special
constexpr int kEffectColumnBlast = 7;
constexpr int kEffectRowBlast = 8;
constexpr int kEffectBomb = 9;
constexpr int kEffectTurnSpecial = 10;                               // plays make_trouble_1 itself
constexpr float kBulletSpeed = 550.f;                                // board units per second
constexpr const char* kWipeLoopKey = "DeleteColAndRowLoopWithAni5";  // the level reset cancels it by this key

bool isBlaster(int s) {
    return s == SPECIAL_COLUMN || s == SPECIAL_ROW;
}

// The colour a special stands for: its id below 50, else the colour of its special id.
int specialColour(int id) {
    return id < 50 ? id : (id - 50) / 3 + 1;
}

}  // namespace

float GameBoard::watchAngle(Vec2 from, Vec2 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    if (dx == 0) return dy > 0 ? 90.f : 270.f;
    float angle = std::atan(dy / dx) * 180.f / std::numbers::pi_v<float>;
    if (dx < 0)
        angle += 180.f;
    else if (dy < 0)
        angle += 360.f;
    return angle;
}

void GameBoard::processSpecialJewel(CandyBlock* a, CandyBlock* b) {
    if (!a || !b) return;
    comboKind = 0;
    int sa = a->getSpecial(), sb = b->getSpecial();
    auto pair = [sa, sb](int x, int y) { return (sa == x && sb == y) || (sa == y && sb == x); };
    RefPtr<CandyBlock> first(a), second(b);
    auto swapInPlace = [this, a, b] {
        a->setLocalZOrder(2000);
        a->swap(b);
    };
    // A blaster or a bomb with a wipe: the board waits while the wipe turns the special's
    // colour into specials of its kind.
    auto withAWipe = [this, a, b, sa, &swapInPlace] {
        RefPtr<CandyBlock> special(sa == SPECIAL_WIPE ? b : a), wipe(sa == SPECIAL_WIPE ? a : b);
        delay(1.5f);
        swapInPlace();
        runAfter(0.25f, [this, special, wipe] { BothBuffCombineMove(special.get(), wipe.get()); });
    };

    if (pair(SPECIAL_ROW, SPECIAL_COLUMN) || (isBlaster(sa) && sa == sb)) {
        // Two blasters make a cross: each fires its own line from its new cell.
        comboKind = 1;
        delay(0.5f);
        if (sa == sb) b->runCandyAction(sb == SPECIAL_ROW ? SPECIAL_COLUMN : SPECIAL_ROW);
        swapInPlace();
        setDeleyTodeleteCandy(a, 0.25f);
        setDeleyTodeleteCandy(b, 0.25f);
    } else if (sa == SPECIAL_BOMB && sb == SPECIAL_BOMB) {
        comboKind = 3;
        delay(0.5f);
        swapInPlace();
        b->setSpecial(SPECIAL_NONE);
        a->bombArmed = false;  // no blink: it goes off on this hit
        setDeleyTodeleteCandy(a, 0.25f);
        setDeleyTodeleteCandy(b, 0.25f);
    } else if ((isBlaster(sa) && sb == SPECIAL_BOMB) || (sa == SPECIAL_BOMB && isBlaster(sb))) {
        comboKind = 2;
        CandyBlock* blaster = isBlaster(sa) ? a : b;
        CandyBlock* bombPiece = isBlaster(sa) ? b : a;
        delay(0.5f);
        swapInPlace();
        blaster->setSpecial(SPECIAL_NONE);
        bombPiece->setSpecial(SPECIAL_NONE);
        bombPiece->bombArmed = false;
        setDeleyTodeleteCandy(blaster, 0.25f);
        RefPtr<CandyBlock> keepBomb(bombPiece);
        runAfter(0.25f, [this, keepBomb] { delayToBoom(keepBomb.get()); });
        blastRowsAndColumnsAround(bombPiece->getPos());
    } else if ((isBlaster(sa) && sb == SPECIAL_WIPE) || (sa == SPECIAL_WIPE && isBlaster(sb))) {
        comboKind = 4;
        withAWipe();
    } else if (sa == SPECIAL_WIPE && sb == SPECIAL_WIPE) {
        comboKind = 6;
        a->setSpecial(SPECIAL_NONE);
        b->setSpecial(SPECIAL_NONE);
        processDoubleFiveCandy(a, b);
    } else if (pair(SPECIAL_BOMB, SPECIAL_WIPE)) {
        comboKind = 5;
        withAWipe();
    }
}

// Blaster and bomb: three full rows and three full columns around the bomb's cell. The bomb's
// own column is left out of the rows and the 3 by 3 around it out of the columns, so the cells
// right above and below the bomb go only when the blaster stands there.
void GameBoard::blastRowsAndColumnsAround(int bombCell) {
    int bc = bombCell % kCols, br = bombCell / kCols;
    const float boardWidth = kCols * kCellSize, boardHeight = kRows * kCellSize;
    for (int r = br - 1; r <= br + 1; ++r) {
        if (r < 0 || r >= kRows) continue;
        bool first = true;
        for (int i = 0; i < kCols; ++i) {
            if (i == bc) continue;
            CandyBlock* t = getCandy(i, r);
            if (!t || isProtectedFromSpecials(t)) continue;
            t->setMark(i * 10);
            setDeleyTodeleteCandy(t, 0.23f);
            if (first) {
                first = false;
                Vec2 at(boardWidth / 2, r * kCellSize + 43);
                runAfter(0.2f, [this, at] { delayToRowAndCol(kEffectRowBlast, at); });
            }
        }
    }
    for (int c = bc - 1; c <= bc + 1; ++c) {
        if (c < 0 || c >= kCols) continue;
        bool first = true;
        for (int i = 0; i < kRows; ++i) {
            int cell = c + i * kCols;
            int apart = std::abs(cell - bombCell);
            if (i == br || apart == 1 || apart == 10 || apart == 11 || apart == 12) continue;
            CandyBlock* t = getCandy(c, i);
            if (!t || isProtectedFromSpecials(t)) continue;
            t->setMark(i * 10);
            setDeleyTodeleteCandy(t, 0.23f);
            if (first) {
                first = false;
                Vec2 at(c * kCellSize + 43, boardHeight / 2);
                runAfter(0.2f, [this, at] { delayToRowAndCol(kEffectColumnBlast, at); });
            }
        }
    }
}

void GameBoard::delayToBoom(CandyBlock* bombPiece) {
    if (!bombPiece) return;
    playEffectAt(kEffectBomb, bombPiece->getRealPosition());
    if (g_pCandys->contains(bombPiece)) deleteCandy(bombPiece, 0);
}

void GameBoard::delayToRowAndCol(int effectId, Vec2 pos) {
    playEffectAt(effectId, pos);
}

void GameBoard::BothBuffCombineMove(platform::Ref* specialRef, CandyBlock* wipe) {
    auto* special = dynamic_cast<CandyBlock*>(specialRef);
    if (!special || !wipe) return;
    loopStage = special->getIndex();
    int type = special->getSpecial();
    special->setSpecial(SPECIAL_NONE);
    wipe->setSpecial(SPECIAL_NONE);
    setDeleyTodeleteCandy(special, 0.2f);
    setDeleyTodeleteCandy(wipe, 0.2f);

    int colour = specialColour(loopStage);
    Vec2 start = wipe->getRealPosition();
    for (int cell = kCells - 1; cell >= 0; --cell) {
        CandyBlock* piece = getCandy(cell);
        if (!piece || piece->getIndex() != colour || piece->getSpecial() == SPECIAL_ROW) continue;
        Vec2 end = piece->getRealPosition();
        Sprite* bullet = Sprite::createWithSpriteFrameName("bullet.png");
        bullet->setAnchorPoint({0.5f, 1.f});
        bullet->setScale(0.2f);
        bullet->setPosition(start);
        bullet->setRotation(90.f - watchAngle(start, end));
        addChild(bullet, 1000);
        float flight = start.distance(end) / kBulletSpeed;
        RefPtr<CandyBlock> keep(piece);
        ++bulletsInFlight;
        bullet->runAction(
            Sequence::create(Spawn::create(MoveTo::create(flight, end), ScaleTo::create(flight, 1.2f)),
                             CallFuncN::create([this, keep, type](platform::Node* b) {
                                 --bulletsInFlight;
                                 ChangeCandyBuffPaticle(b, keep.get(), type);
                             })));
    }
    playColAndRowWithAni5(type);
}

void GameBoard::ChangeCandyBuffPaticle(platform::Ref* bulletRef, CandyBlock* piece, int type) {
    playBoardSound(kSoundCombine);
    if (auto* bullet = dynamic_cast<platform::Node*>(bulletRef)) bullet->removeFromParent();
    // The piece may have been cleared while the bullet flew.
    if (!piece || !g_pCandys->contains(piece)) return;
    piece->setTag(kWipeComboTag);
    int colour = piece->getColour();
    if (comboKind == 4) {
        int r = static_cast<int>(lrand48() % 2);
        piece->initWithIndex(50 + 3 * (colour - 1) + r, piece->getPos());
        piece->runCandyAction(SPECIAL_COLUMN + r);
    } else if (comboKind == 5) {
        piece->initWithIndex(loopStage, piece->getPos());
        piece->runCandyAction(type);
        if (type == SPECIAL_BOMB) piece->bombArmed = false;  // goes off on its first hit
    }
    playEffectAt(kEffectTurnSpecial, piece->getRealPosition());
}

void GameBoard::playColAndRowWithAni5(int) {
    loopRunning = true;
    schedule([this](float dt) { DeleteColAndRowLoopWithAni5(dt); }, 1.5f, platform::Scheduler::REPEAT_FOREVER,
             2.0f, kWipeLoopKey);
}

// One round of the timed sequence: fires up to four or five of the turned pieces, from the
// top of the board down; a round that finds none ends the sequence, unless bullets are still
// on their way: a far piece turns after the first round, and would be left a special that no
// blast sets off.
void GameBoard::DeleteColAndRowLoopWithAni5(float) {
    int limit = 3 + static_cast<int>(lrand48() % 2);
    // A piece held for good is hit like the others but is not counted: were it counted, it
    // would be fired every round and the sequence (and the turn) would never end.
    int fired = 0;  // pieces this round that a hit can take
    int order = 0;  // every piece hit this round, for the spacing of the hits
    int stageColour = colourIndex(loopStage);
    for (int cell = kCells - 1; cell >= 0 && fired <= limit; --cell) {
        CandyBlock* e = getCandy(cell);
        if (!e) continue;
        int id = e->getIndex();
        bool held = isHeldForGood(e->getPos());  // asked before the hit may take e
        if (comboKind == 4) {
            if (id < 50 || id > 67 || colourIndex(id) != stageColour) continue;
            hitNowOrLater(e, order * 0.1f);
        } else {
            if (id != loopStage) continue;
            hitNowOrLater(e, order * 0.15f);
        }
        ++order;
        if (!held) ++fired;
    }
    if (fired == 0 && bulletsInFlight == 0) {
        loopStage = 0;
        loopRunning = false;
        unschedule(kWipeLoopKey);
    }
}

void GameBoard::hitNowOrLater(CandyBlock* e, float seconds) {
    if (seconds <= 0)
        deleteCandy(e, 0);
    else
        setDeleyTodeleteCandy(e, seconds);
}
