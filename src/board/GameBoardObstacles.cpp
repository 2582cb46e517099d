// GameBoard: the turn-end behaviour of chocolate, vines and time bombs, and the collectibles:
// cakes leaving through exit cells and baskets recolouring pieces when they break. Monsters
// and burrowing monsters are in GameBoardMonsters.cpp, belts in GameBoardBelts.cpp.
//
// Index of sections (search for "[SECTION]"):
//   Chocolate     makeChocolate, setDeleteChocolate
//   Vines         makeWaterGrowp
//   Time bombs    makeTimeBoom
//   Cakes         checkCakeSuccess
//   Baskets       setBasketShot, changeCandyByBasket
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardArt.h"
#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "board/PlayedLevel.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

constexpr int kChocolate = 43;
constexpr int kChocolateMachine = 42;
constexpr int kVineLock = 71;
constexpr int kVineSeedGrowSound = 32;  // seed_grow
constexpr int kGrowEffect = 12;
constexpr int kRecolourEffect = 10;
constexpr int kBasketShotsLeast = 3;   // a basket fires 3 to 5 beams
constexpr int kBasketCandidates = 10;  // taken from the front of the piece list

bool isChocolateSource(int id) {
    return id == kChocolate || id == kChocolateMachine;
}

bool isVineLockOverlay(const CandyBlock* m) {
    return m && m->maskValue >= 4;
}

}  // namespace

// [SECTION] Chocolate

// One cell turns to chocolate per turn, beside the first chocolate (bottom row first) that has
// a free plain piece next to it; none when chocolate was broken during the turn.
void GameBoard::makeChocolate() {
    if (chocolateSetting < 0) return;
    if (chocolateDeleted) {
        chocolateDeleted = false;
        return;
    }
    CandyBlock* choices[4];
    int count = 0;
    for (int pos = 0; pos < kCells && count == 0; ++pos) {
        CandyBlock* source = getCandy(pos);
        if (!source || !isChocolateSource(source->getIndex()) || getMask(pos)) continue;
        for (int dir : {1, 4, 3, 2}) {  // above, right, left, below
            CandyBlock* n = getCandy(getPos(pos, dir));
            if (n && isPlainPiece(n->getIndex()) && n->getKind() == KIND_PIECE && !n->isGoing &&
                !getMask(n->getPos()))
                choices[count++] = n;
        }
    }
    if (count == 0) return;
    playBoardSound(kVineSeedGrowSound);
    CandyBlock* taken = choices[lrand48() % count];
    // A piece turned special by a line keeps its plain id; chocolate must not keep the special
    // (it would fire when the chocolate breaks).
    if (taken->getSpecial() != SPECIAL_NONE) taken->runCandyAction(SPECIAL_NONE);
    taken->setRealInfo();
    taken->initWithIndex(kChocolate, taken->getPos());
    playEffectAt(kGrowEffect, taken->getRealPosition());
}

// Chocolate destroyed this turn does not spread at the turn's end.
void GameBoard::setDeleteChocolate(bool deleted) {
    chocolateDeleted = deleted;
}

// [SECTION] Vines

// Each vine whose seed was not hit since the last swap grows by one cell: up its column past
// its own locks, into the first cell above that holds an element without an overlay.
void GameBoard::makeWaterGrowp() {
    for (CandyBlock* seed : vineSeeds) {
        if (!seed->isVineActive) continue;
        seed->isVineActive = false;
        int below = seed->getPos();
        int into = -1;
        for (int up = below + 11; up < kCells; below = up, up += 11) {
            CandyBlock* overlay = getMask(up);
            if (overlay) {
                if (isVineLockOverlay(overlay)) continue;  // the vine's own lock: climb on
                break;                                     // ice, a lock or a burrowing monster stop it
            }
            if (getCandy(up)) into = up;
            break;
        }
        if (into < 0) continue;
        // The old tip gives its water to the new one.
        CandyBlock* tip = getMask(below);
        if (tip && tip->maskValue == 5) {
            tip->removeAllChildren();
            tip->waterView = nullptr;
            tip->maskValue = 4;
            tip->initWithIndex(kVineLock, tip->getPos());
            Node* splash = boardart::makeParticle("Sugary_glen/particle/water.plist");
            splash->setAnchorPoint({0.5f, 0.5f});
            splash->setPosition(43, 30);
            tip->addChild(splash);
        }
        playBoardSound(kVineSeedGrowSound);
        createMask(5, into);
        playEffectAt(kGrowEffect, cellCentre(into));
    }
}

// Only a vine lock in the fixed rows holds for good: every other overlay breaks, and a vine
// lock higher up comes off once the vine has shrunk down to it.
bool GameBoard::isHeldForGood(int pos) const {
    return pos >= 0 && pos < kCells && pos / kCols < kVineFixedRows && isVineLockOverlay(getMask(pos));
}

// [SECTION] Time bombs

// Every time bomb counts one turn down; when some reach zero, one of them goes off and the
// level is lost. It flies to the middle of the screen, grows, and hands over to the play screen.
void GameBoard::makeTimeBoom() {
    bombsAtZero.clear();
    for (CandyBlock* c : g_pCandys->snapshot())
        if (isTimeBomb(c->getIndex()) && !c->updateTimeCount()) bombsAtZero.pushBack(c);
    if (bombsAtZero.empty()) return;
    RefPtr<CandyBlock> bomb(bombsAtZero.at(static_cast<size_t>(lrand48() % bombsAtZero.size())));
    g_GameOver = true;
    bombExploded = true;
    ++bombsExplodedCount;
    m_goingOff = bomb;
    bomb->setLocalZOrder(1000);
    Node* parent = bomb->getParent() ? bomb->getParent() : this;
    Size screen = Director::getInstance()->getWinSize();  // the design screen
    Vec2 centre = parent->convertToNodeSpace(Vec2(screen.width / 2.f, screen.height * 0.4f));
    bomb->runAction(Sequence::create(
        DelayTime::create(0.3f), Spawn::create(MoveTo::create(1.f, centre), ScaleTo::create(1.f, 3.f)),
        DelayTime::create(0.3f),
        CallFunc::create([this, bomb] { BoardScreen::attached().bombWentOff(bomb.get()); })));
}

bool GameBoard::isGoingOff(const CandyBlock* c) const {
    return c && bombExploded && m_goingOff.get() == c;
}

// [SECTION] Cakes

// A cake that comes to rest right above an exit cell leaves the board and counts for its target.
void GameBoard::checkCakeSuccess(CandyBlock* cake) {
    if (!cake || !m_GameData || !g_pCandys->contains(cake)) return;
    int below = cake->getPos() - 11;
    if (below < 0) return;
    for (int32_t exitCell : m_GameData->symbols) {
        if (exitCell <= 0 || exitCell != below) continue;
        cake->setMark(30);
        delay(0.2f);
        deleteCandy(cake);
        return;
    }
}

// [SECTION] Baskets

// A broken basket of colour c sends 3 to 5 beams, each turning one plain piece of another
// colour (among the first ten of the piece list) into a plain piece of colour c. With fewer
// candidates it recolours only those; a candidate that is moving is passed over, and the
// shots stop when every candidate left is moving, so the loop always ends.
void GameBoard::setBasketShot(CandyBlock* basket) {
    basketTurns = 0;
    delay(0.3f);
    int colour = basket->getIndex() - 72;
    std::vector<RefPtr<CandyBlock>> candidates;
    for (CandyBlock* c : *g_pCandys) {
        if (static_cast<int>(candidates.size()) >= kBasketCandidates) break;
        if (isPlainPiece(c->getIndex()) && c->getIndex() != colour && !c->isGoing &&
            c->getSpecial() == SPECIAL_NONE)
            candidates.emplace_back(c);
    }
    int shots = kBasketShotsLeast + static_cast<int>(lrand48() % 3);
    Vec2 from = basket->getRealPosition();
    char frame[24];
    snprintf(frame, sizeof frame, "metor_%d.png", colour);
    while (shots > 0) {
        std::vector<size_t> still;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (!candidates[i]->isGoing) still.push_back(i);
        if (still.empty()) break;
        size_t pick = still[static_cast<size_t>(lrand48()) % still.size()];
        RefPtr<CandyBlock> piece = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<long>(pick));
        --shots;

        Sprite* beam = Sprite::createWithSpriteFrameName(frame);
        beam->setAnchorPoint({0, 0.5f});
        beam->setPosition(from);
        Vec2 to = piece->getRealPosition();
        beam->setRotation(-watchAngle(from, to));
        float width = beam->getContentSize().width > 0 ? beam->getContentSize().width : 1.f;
        beam->setScale(0, 1);
        addChild(beam, 1000);
        beam->runAction(Sequence::create(ScaleTo::create(0.3f, from.distance(to) / width, 1.f),
                                         CallFuncN::create([this, piece, colour](Node* n) {
                                             changeCandyByBasket(n, piece.get(), colour);
                                         })));
    }
}

// The end of one beam: it goes, and the piece it reached takes the basket's colour (unless the
// piece has left the board meanwhile).
void GameBoard::changeCandyByBasket(Node* beam, CandyBlock* piece, int colour) {
    if (beam) beam->removeFromParent();
    if (!piece || !g_pCandys->contains(piece)) return;
    piece->initWithIndex(colour, piece->getPos());
    piece->runCandyAction(SPECIAL_NONE);
    playEffectAt(kRecolourEffect, piece->getRealPosition());
}
