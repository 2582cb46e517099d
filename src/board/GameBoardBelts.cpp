// GameBoard: conveyor belts. At level load every belt of the "belts" property is read and its
// cells drawn; at the end of every turn with clears each element on a belt advances one cell
// in 0.25 s. On a closed belt the last cell's element moves on to the first cell; on an open
// belt it slides out past the last cell while a copy of it slides into the first cell, where
// it is then placed. An element takes its new cell only when its move ends, so the board
// cycle, which waits for moving elements, resolves the new board afterwards.
#include <cstdio>

#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/Action.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/TiledMap.h"

using namespace platform;

namespace {

constexpr int kBeltTagBase = 232;   // a belt cell's sprite is tagged cell index + 232
constexpr float kBeltStep = 0.25f;  // seconds for one cell

// Board units from cell a to its neighbour b.
Vec2 stepBetween(int a, int b) {
    return CandyBlock::restingPosition(b) - CandyBlock::restingPosition(a);
}

}  // namespace

void GameBoard::addBeltClipBefore() {
    belts.clear();
    std::string property = map ? map->getProperty("belts") : std::string();
    if (property.empty()) return;
    std::vector<std::string> problems;
    belts = readBelts(property, cells, &problems);
    for (const std::string& p : problems) logWarning("level %d: %s", levelNumber, p.c_str());
    for (const Belts& belt : belts)
        for (int cell : belt.cells) setAnimateToBelt(cell);
}

// An open belt's element leaves past the last cell and comes back before the first: those
// cells, when they are holes, show no pieces, so the element is seen to go and come. A
// playable cell there keeps showing its own piece.
bool GameBoard::isBeltClipGap(int pos) const {
    for (const Belts& belt : belts) {
        if (!belt.open) continue;
        for (int gap : {belt.beyondLast(), belt.beforeFirst()})
            if (gap == pos && isHole(pos)) return true;
    }
    return false;
}

// Draws the belt picture of a cell, or makes an existing one blink once.
void GameBoard::setAnimateToBelt(int cell) {
    int k = m_GameData ? LevelInfo::at(m_GameData->belts, cell % 11, cell / 11) : -1;
    if (k <= 0) return;
    if (Node* existing = getChildByTag(cell + kBeltTagBase)) {
        existing->runAction(Sequence::create(DelayTime::create(0.05f), Blink::create(0.2f, 1)));
        return;
    }
    char frame[32];
    snprintf(frame, sizeof frame, "chuansong_%02d.png", 2 * k);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(cellCentre(cell));
    picture->setTag(cell + kBeltTagBase);
    addChild(picture, 0);
}

void GameBoard::makeBeltMove() {
    // A time bomb going off this turn flies off from where it stands; the belts wait.
    if (belts.empty() || bombExploded) return;
    delay(0.3f);
    for (const Belts& belt : belts) {
        size_t n = belt.cells.size();
        for (size_t i = 0; i < n; ++i) {
            int cell = belt.cells[i];
            setAnimateToBelt(cell);
            RefPtr<CandyBlock> c(getCandy(cell));
            if (!c) continue;
            c->isGoing = true;
            if (belt.open && cell == belt.last) {
                // Out past the end, while a copy of the piece slides in at the start.
                Vec2 out = CandyBlock::restingPosition(cell) + stepBetween(belt.cells[n - 2], cell);
                c->runAction(MoveTo::create(kBeltStep, out));
                Node* layer = c->getParent();
                Sprite* copy = Sprite::createWithSpriteFrameName(c->getPictureName());
                copy->setAnchorPoint({0.5f, 0});
                Vec2 in = CandyBlock::restingPosition(belt.first);
                copy->setPosition(in + stepBetween(belt.cells[1], belt.first));
                if (layer) layer->addChild(copy, 3);
                int first = belt.first;
                copy->runAction(Sequence::create(MoveTo::create(kBeltStep, in),
                                                 CallFuncN::create([this, c, first](Node* done) {
                                                     setOutHideToBelt(done, c.get(), first);
                                                 })));
            } else {
                int next = belt.cells[(i + 1) % n];
                c->runAction(
                    Sequence::create(MoveTo::create(kBeltStep, CandyBlock::restingPosition(next)),
                                     CallFunc::create([this, c, next] { goBeltMove(c.get(), next); })));
            }
        }
    }
}

// The end of one cell's move: the element takes its new cell.
void GameBoard::goBeltMove(CandyBlock* c, int cell) {
    c->setPos(cell);
    c->setPosition(CandyBlock::restingPosition(cell));
    c->isGoing = false;
    // A cake carried over an exit cell leaves there, as if it had fallen in.
    if (isCake(c->getIndex())) checkCakeSuccess(c);
}

// The entering copy has arrived: it goes, and the element it stood for is placed there.
void GameBoard::setOutHideToBelt(Node* copy, CandyBlock* c, int first) {
    if (copy) copy->removeFromParent();
    setMappotToBelt(c, first);
}

void GameBoard::setMappotToBelt(CandyBlock* c, int cell) {
    c->goAndSwap(cell, 0);
    if (c->getSpecial() != SPECIAL_NONE) c->startIdleWiggle(1.f);
    if (isCake(c->getIndex())) checkCakeSuccess(c);
}
