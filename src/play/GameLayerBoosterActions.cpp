// GameLayer: what each in-game booster does once it is dropped (or tapped). Every effect holds
// the board's cycle with m_bToolBusy while its animation runs and clears pieces through the
// board's one hit operation, giving each cleared piece its booster score first. The row and
// column boosters go on stepping cell by cell on their own timers after the cycle resumes.
#include <cmath>
#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Sprite.h"
#include "play/BoosterPanel.h"
#include "play/GameLayer.h"
#include "play/InGameBoosters.h"

using namespace platform;

namespace {

constexpr int kSoundHammer = 21;
constexpr int kSoundRow = 26;
constexpr int kSoundColumn = 36;
constexpr int kEffectBomb = 9;
constexpr int kEffectTurned = 10;
constexpr int kArmatureDepth = 10000;

// A "daoju" armature playing one of its booster animations on the play screen.
Armature* boosterArmature(Node* screen, const char* animation, Vec2 at, float scale, float speed) {
    Armature* arm = Armature::create("daoju");
    arm->setPosition(at);
    arm->setScale(scale);
    arm->getAnimation()->setSpeedScale(speed);
    arm->getAnimation()->play(animation);
    screen->addChild(arm, kArmatureDepth);
    return arm;
}

}  // namespace

// [SECTION] Drag boosters

void GameLayer::useDragBooster(int i) {
    GameBoard* board = m_pGameBoard;
    if (!board || m_litCells.empty()) return;
    m_bToolBusy = true;
    board->setRemoveTips();
    Vec2 origin = board->getPosition();
    float sx = board->getScaleX(), sy = board->getScaleY();
    int col = m_nDragCol, row = m_nDragRow;

    switch (i) {
        case BOOSTER_HAMMER: {
            int cell = m_litCells.front();
            RefPtr<CandyBlock> piece = board->getCandy(cell);
            Armature* arm =
                boosterArmature(this, "daoju1", cellScreenCentre(cell % 11, cell / 11), 1.2f, 1.5f);
            playBoardSound(kSoundHammer);
            arm->runAction(Sequence::create(
                DelayTime::create(0.5f), CallFunc::create([this, piece] { hammerEnded(piece.get()); }),
                DelayTime::create(0.2f), CallFunc::create([this] { setFlagBtCandy(); }),
                RemoveSelf::create()));
            break;
        }
        case BOOSTER_BOMB: {
            CandyBlock* piece = board->getCandy(col, row);
            if (m_animManager)
                m_animManager->playArmatureWithName(kEffectBomb, GameBoard::cellCentre(col + row * 11), true);
            pengpengEnded(piece);
            if (m_pDragTool) {
                m_pDragTool->removeFromParent();
                m_pDragTool = nullptr;
            }
            // The armature stays where it played, as the bomb's scorch.
            Armature* arm = boosterArmature(this, "daoju2", cellScreenCentre(col, row), 1.5f, 1.f);
            arm->runAction(
                Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { setFlagBtCandy(); })));
            break;
        }
        case BOOSTER_ROW: {
            int c0 = 0;
            while (c0 < GameBoard::kCols && !board->getCandy(c0, row)) ++c0;
            m_nDragCol = c0;
            Vec2 start(origin.x + (c0 - 0.5f) * 87 * sx, origin.y + (row + 0.5f) * 87 * sy);
            Armature* arm = boosterArmature(this, "daoju3", start, 1.f, 1.3f);
            playBoardSound(kSoundRow);
            arm->runAction(Sequence::create(MoveTo::create(1.f, {origin.x + 913.5f * sx, start.y}),
                                            CallFunc::create([this] { setFlagBtCandy(); }),
                                            RemoveSelf::create()));
            int cell = c0 + row * 11;
            ++m_nBoosterSteps;
            runAfter(0.1f, [this, cell] { pistonEnded(cell); });
            break;
        }
        case BOOSTER_CREAM: {
            int r0 = 0, rt = 0;
            while (r0 < GameBoard::kRows && !board->getCandy(col, r0)) ++r0;
            for (int r = 0; r < GameBoard::kRows; ++r)
                if (board->getCandy(col, r)) rt = r;
            int cell = col + r0 * 11;
            ++m_nBoosterSteps;
            runAfter(0.4f, [this, cell] { creamEnded(cell); });
            Vec2 start(origin.x + (col + 1) * 87 * sx, origin.y + (r0 + 0.6f) * 87 * sy);
            Armature* arm = boosterArmature(this, "daoju4", start, 1.f, 1.15f);
            float travel = std::fabs(static_cast<float>(rt - r0 + 1)) * 0.5f;
            arm->runAction(
                Sequence::create(MoveTo::create(travel, {start.x, origin.y + (rt + 1.6f) * 87 * sy}),
                                 CallFunc::create([this] { setFlagBtCandy(); }), RemoveSelf::create()));
            break;
        }
        default:
            m_bToolBusy = false;
            break;
    }
}

void GameLayer::hammerEnded(CandyBlock* piece) {
    if (!piece || !m_pGameBoard || !g_pCandys->contains(piece)) return;
    piece->setMark(10);
    m_pGameBoard->deleteCandy(piece, 0);
}

// The nine cells score by where they lie in the square: 30 per column and 10 per row to the
// right and up, the bottom-left corner 10 rather than nothing.
void GameLayer::pengpengEnded(CandyBlock* piece) {
    if (!piece || !m_pGameBoard) return;
    int col = piece->getCol(), row = piece->getRow();
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            CandyBlock* hit = m_pGameBoard->getCandy(col + dc, row + dr);
            if (!hit || isCake(hit->getIndex())) continue;
            int mark = 30 * (dc + 1) + 10 * (dr + 1);
            hit->setMark(mark == 0 ? 10 : mark);
            m_pGameBoard->deleteCandy(hit, 0);
        }
    }
}

void GameLayer::pistonEnded(int cell) {
    int col = cell % 11, row = cell / 11;
    if (!m_pGameBoard || col >= GameBoard::kCols) {
        if (m_nBoosterSteps > 0) --m_nBoosterSteps;
        return;
    }
    GameBoard* board = m_pGameBoard;
    CandyBlock* piece = board->getCandy(col, row);
    if (piece && !isCake(piece->getIndex())) {
        piece->setMark(col * 10);
        board->deleteCandy(piece, 0);
    }
    // The neighbours above and below give way; a falling one is left to its fall.
    if (CandyBlock* above = board->getCandy(col, row + 1); above && !above->isGoing)
        above->runAction(Sequence::create(MoveBy::create(0.1f, {0, 30}), MoveBy::create(0.1f, {0, -30})));
    if (CandyBlock* below = board->getCandy(col, row - 1); below && !below->isGoing)
        below->runAction(Sequence::create(MoveBy::create(0.1f, {0, -30}), MoveBy::create(0.1f, {0, 30})));
    int next = cell + 1;
    if (col + 1 >= GameBoard::kCols) {
        --m_nBoosterSteps;
        return;
    }
    runAfter(0.11f, [this, next] { pistonEnded(next); });
}

void GameLayer::creamEnded(int cell) {
    int col = cell % 11, row = cell / 11;
    if (!m_pGameBoard) return;
    if (row >= GameBoard::kRows) {
        if (m_nBoosterSteps > 0) --m_nBoosterSteps;
        setFlagBtCandy();
        m_bColToolFiring = true;
        explodeRowColsBooster();
        return;
    }
    CandyBlock* piece = m_pGameBoard->getCandy(col, row);
    if (piece && piece->getIndex() <= 7) {
        piece->runCandyAction(lrand48() % 2 ? SPECIAL_ROW : SPECIAL_COLUMN);
        piece->setTag(GameBoard::kBoosterSpecialTag);
        playBoardSound(kSoundColumn);
        if (m_animManager) m_animManager->playArmatureWithName(kEffectTurned, piece->getRealPosition(), true);
    }
    int next = cell + 11;
    runAfter(0.5f, [this, next] { creamEnded(next); });
}

// The column booster's blasters go off one colour at a time, top cells first.
void GameLayer::explodeRowColsBooster() {
    if (!m_pGameBoard) {
        m_bColToolFiring = false;
        return;
    }
    Vector<CandyBlock> fire;
    int id = -1;
    for (int pos = GameBoard::kCells - 1; pos >= 0; --pos) {
        CandyBlock* c = m_pGameBoard->getCandy(pos);
        // A blaster already taken by another one's blast is no longer the column's to fire;
        // waiting for it would keep the firing going for ever.
        if (!c || c->getTag() != GameBoard::kBoosterSpecialTag || !g_pCandys->contains(c)) continue;
        if (c->getSpecial() != SPECIAL_COLUMN && c->getSpecial() != SPECIAL_ROW) continue;
        // Nor is one under a vine's fixed lock: no hit frees it.
        if (m_pGameBoard->isHeldForGood(pos)) continue;
        if (id < 0) id = c->getIndex();
        if (c->getIndex() == id) fire.pushBack(c);
    }
    if (fire.empty()) {
        m_bColToolFiring = false;
        return;
    }
    for (size_t j = 0; j < fire.size(); ++j) {
        RefPtr<CandyBlock> piece = fire.at(j);
        m_pGameBoard->runAfter((j + 1) * 0.1f, [this, piece] { setDeleyTodeleteCandy(piece.get()); });
    }
    runAfter(0.5f, [this] { explodeRowColsBooster(); });
}

// [SECTION] Flash booster

void GameLayer::trunCandyRadom() {
    if (!m_pGameBoard) return;
    GameBoard* board = m_pGameBoard;
    board->setRemoveTips();
    m_bToolBusy = true;
    --g_nBoosterCount[BOOSTER_FLASH];
    ++m_nBoostersUsed;
    updateBooster(m_pBoosterPanel ? m_pBoosterPanel->picture(BOOSTER_FLASH) : nullptr);
    SDKUtil::setUseBooster(4);

    Vector<CandyBlock> pieces;
    std::vector<int> pool;
    for (int pos = 0; pos < GameBoard::kCells; ++pos) {
        CandyBlock* c = board->getCandy(pos);
        if (!c) continue;
        int id = c->getIndex();
        if (isTimeBomb(id) || id == 15 || id == 29 || isCake(id) || isMonster(id)) continue;
        if (jewelInfo(id).kind == KIND_BLOCK || board->getMask(pos)) continue;
        pieces.pushBack(c);
        pool.push_back(pos);
    }
    for (CandyBlock* c : pieces) {
        size_t k = static_cast<size_t>(lrand48()) % pool.size();
        int to = pool[k];
        pool.erase(pool.begin() + static_cast<long>(k));
        c->goAndSwap(to, 0.5f);
    }
    runAfter(0.7f, [this] { setFlagBtCandy(); });
}
