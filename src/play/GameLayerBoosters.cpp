// GameLayer: the booster panel under the board and the touches that use it. A booster is
// tapped (the flash shuffle) or dragged onto the board (hammer, bomb, row, column) with the
// cells it will hit lit under the finger; a drop on lit cells starts its effect
// (GameLayerBoosterActions.cpp) and takes one from the stock. A booster with an empty stock
// opens the booster shop (BuyBooster) instead. The level that unlocks a booster runs a short tutorial:
// its lock breaks when play starts and a moving picture shows where to drag it.
#include <cmath>
#include <string>

#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelInfo.h"
#include "board/LevelsData.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "play/BoosterPanel.h"
#include "play/GameLayer.h"
#include "play/HelpLayer.h"
#include "play/InGameBoosters.h"
#include "play/PlayState.h"
#include "rewards/BuyBooster.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr int kHighlights = 11;
constexpr int kSoundUnlock = 42;
constexpr int kEffectGain = 23;
constexpr int kUnlockLevels[kInGameBoosterCount] = {9, 12, 18, 20, 25};

bool anyPieceMoving() {
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing) return true;
    return false;
}

}  // namespace

// [SECTION] Panel and highlights

void GameLayer::addBoosterTool() {
    m_pBoosterPanel = BoosterPanel::create([this](Ref* sender) { OnPause(sender); });
    if (!m_pBoosterPanel) return;
    m_pBoosterPanel->setAnchorPoint({0.5f, 0});
    m_pBoosterPanel->setPosition(W / 2, 0);
    addChild(m_pBoosterPanel, 2);
    // The pause button waits for the start of play.
    m_pBoosterPanel->pauseButton()->setEnabled(false);

    float scale = m_pGameBoard ? m_pGameBoard->getScaleX() : 1.f;
    for (int k = 0; k < kHighlights; ++k) {
        Sprite* light = Sprite::createWithSpriteFrameName("blocks_rect_light.png");
        light->setScale(scale);
        light->setVisible(false);
        light->runAction(
            RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
        addChild(light, 100);
        m_highlights.pushBack(light);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameLayer::applyBoosterUnlocks() {
    for (int i = 0; i < kInGameBoosterCount; ++i)
        if (g_nAvailableLevelIndex > unlock_level[i]) isUnlockFinsh[unlockIdOfBooster(i)] = true;
    m_nUnlockTool = m_GameData ? m_GameData->boosterUnlock[0] : -1;
    m_nUnlockCount = m_GameData ? m_GameData->boosterUnlock[1] : -1;
    int i = m_nUnlockTool - 3;
    if (i >= 0 && i < kInGameBoosterCount && !isBoosterUnlocked(i)) {
        m_bUnlockTutorial = true;
        g_nBoosterCount[i] += std::max(0, m_nUnlockCount);
    }
}

Vec2 GameLayer::cellScreenCentre(int col, int row) const {
    return boardToScreen(m_pGameBoard, {(col + 0.5f) * 87.f, (row + 0.5f) * 87.f});
}

// A point left of or below the board lies in no cell (the division alone would truncate a
// point up to one cell outside into column or row 0).
bool GameLayer::screenPointToCell(Vec2 p, int& col, int& row) const {
    if (!m_pGameBoard) return false;
    float fx = (p.x - m_pGameBoard->getPositionX()) / (m_pGameBoard->getScaleX() * 87.f);
    float fy = (p.y - m_pGameBoard->getPositionY()) / (m_pGameBoard->getScaleY() * 87.f);
    col = static_cast<int>(std::floor(fx));
    row = static_cast<int>(std::floor(fy));
    return col >= 0 && col < GameBoard::kCols && row >= 0 && row < GameBoard::kRows;
}

void GameLayer::lightCell(int col, int row) {
    if (m_litCells.size() >= m_highlights.size()) return;
    Sprite* light = m_highlights.at(m_litCells.size());
    light->setPosition(cellScreenCentre(col, row));
    light->setVisible(true);
    m_litCells.push_back(col + row * GameBoard::kCols);
}

void GameLayer::hideHighlights() {
    for (Sprite* light : m_highlights) light->setVisible(false);
    m_litCells.clear();
}

void GameLayer::updateBooster(Node* node) {
    if (m_pBoosterPanel) {
        for (int i = 0; i < kInGameBoosterCount && isBoosterUnlocked(i); ++i) {
            if (g_nBoosterCount[i] < 0) g_nBoosterCount[i] = 0;
            m_pBoosterPanel->countLabel(i)->setString(std::to_string(g_nBoosterCount[i]));
            Sprite* picture = m_pBoosterPanel->picture(i);
            if (node && node == picture)
                picture->runAction(
                    Sequence::create(ScaleBy::create(0.1f, 1.2f), ScaleBy::create(0.1f, 1 / 1.2f)));
        }
    }
    m_nSelectTool = -1;
}

// [SECTION] Unlock tutorial

void GameLayer::unlockBooster(int i) {
    if (!m_pBoosterPanel || i < 0 || i >= kInGameBoosterCount) return;
    m_pBoosterPanel->countLabel(i)->setVisible(true);
    m_pBoosterPanel->priceTag(i)->setVisible(true);
    m_pBoosterPanel->countLabel(i)->setString(std::to_string(std::max(0, g_nBoosterCount[i])));
}

void GameLayer::showUnlockAniDelay(int i) {
    if (!m_pBoosterPanel) return;
    m_pBoosterPanel->lock(i)->setVisible(false);
    Sprite* picture = m_pBoosterPanel->picture(i);
    picture->setVisible(true);
    if (m_animManager)
        m_animManager->playArmatureWithName(kEffectGain, m_pBoosterPanel->pictureCentre(i), false);
    playBoardSound(kSoundUnlock);
}

void GameLayer::setHintBoosterMove(int i) {
    if (i == BOOSTER_FLASH || !m_pBoosterPanel) return;
    if (!m_pDragHint) {
        m_pDragHint = Sprite::createWithSpriteFrameName(boosters[i]);
        addChild(m_pDragHint, 100);
    }
    Size size = m_pBoosterPanel->getContentSize();
    Vec2 start = m_pBoosterPanel->convertToWorldSpace({i * 78 + size.width * 0.11f, size.height * 0.67f});
    // The tutorial overlay records where its arrow points; without one the hint heads for the
    // middle of the board.
    Vec2 arrow = m_pGameBoard ? cellScreenCentre(5, 5) : Vec2(W / 2, 450);
    if (m_pHelpLayer && m_pHelpLayer->isActive() && m_pHelpLayer->targetCell() >= 0)
        arrow = m_pHelpLayer->arrowPosition();
    Vec2 to = arrow + Vec2(-39.15f, 3);
    m_pDragHint->stopAllActions();
    m_pDragHint->setPosition(start);
    m_pDragHint->setOpacity(0);
    m_pDragHint->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.1f), MoveTo::create(1.5f, to),
                         FadeOut::create(0.1f), Place::create(start))));
}

bool GameLayer::showBoosterHelp() {
    if (m_bUnlockTutorial) {
        if (m_nUnlockTool >= 0 && m_nUnlockTool < kUnlockFlagCount) isUnlockFinsh[m_nUnlockTool] = true;
        return true;
    }
    for (int i = 0; i < kInGameBoosterCount; ++i)
        if (g_nAvailableLevelIndex == kUnlockLevels[i] && m_nUnlockTool == unlockIdOfBooster(i)) return false;
    return true;
}

void GameLayer::endUnlockTutorial(int i) {
    if (!m_bUnlockTutorial || i != m_nUnlockTool - 3) return;
    m_bUnlockTutorial = false;
    unlockBooster(i);
    if (m_pHelpLayer && m_pHelpLayer->isVisible()) m_pHelpLayer->showNext(g_nLevelIndex);
    if (m_pDragHint) {
        m_pDragHint->removeFromParent();
        m_pDragHint = nullptr;
    }
}

// [SECTION] Touches

bool GameLayer::onTouchBegan(Touch* touch, Event*) {
    if (g_GameOver || g_GamePause || m_bToolBusy || m_bTargetComplete) return false;
    if (!m_pGameBoard || m_pGameBoard->loopRunning || anyPieceMoving()) return false;
    m_nSelectTool = -1;
    if (m_pDragTool) {
        m_pDragTool->removeFromParent();
        m_pDragTool = nullptr;
    }
    if (m_pGameBoard->outOfMoves || m_pGameBoard->monsterEscaped || m_pGameBoard->bombExploded) return false;
    if (!m_pBoosterPanel) return true;

    int i = m_pBoosterPanel->boosterAt(touch->getLocation());
    int unlocking = m_bUnlockTutorial ? m_nUnlockTool - 3 : -1;
    bool selectable = m_bUnlockTutorial ? i == unlocking : isBoosterUnlocked(i);
    if (m_pHelpLayer && m_pHelpLayer->isVisible() && !m_bUnlockTutorial) selectable = false;
    if (i < 0 || !selectable) return true;
    if (m_bUnlockTutorial && i > 0 && m_pDragHint) {
        m_pDragHint->removeFromParent();
        m_pDragHint = nullptr;
    }
    // A touch that picks a booster is not also a swap of the piece beneath the panel.
    m_pGameBoard->selected = nullptr;
    if (g_nBoosterCount[i] >= 1) {
        m_nSelectTool = i;
        return true;
    }
    g_GamePause = true;
    openBoosterShop(i);
    return false;
}

void GameLayer::onTouchMoved(Touch* touch, Event*) {
    int i = m_nSelectTool;
    if (i < BOOSTER_HAMMER || i > BOOSTER_CREAM || !m_pGameBoard) return;
    if (!m_pDragTool) {
        m_pDragTool = Sprite::createWithSpriteFrameName(boosters[i]);
        addChild(m_pDragTool, 100);
    }
    m_pDragTool->setPosition(touch->getLocation());
    hideHighlights();
    int c = -1, r = -1;
    if (!screenPointToCell(touch->getLocation(), c, r)) c = r = -1;
    m_nDragCol = c;
    m_nDragRow = r;
    if (c < 0) return;

    GameBoard* board = m_pGameBoard;
    CandyBlock* under = board->getCandy(c, r);
    bool steady = under && !under->isGoing;
    // The unlock tutorial lets only its own cells light while its overlay shows them: the
    // hammer a cell the overlay leaves clear, the others the overlay's target cell. Without
    // a running overlay (a level without tutorial steps) the drag lights as outside it.
    const bool overlay = m_bUnlockTutorial && m_pHelpLayer && m_pHelpLayer->isActive();
    if (overlay && !m_pHelpLayer->isVisible()) return;
    if (overlay && i != BOOSTER_HAMMER && c + r * GameBoard::kCols != m_pHelpLayer->targetCell()) return;
    switch (i) {
        case BOOSTER_HAMMER:
            if (overlay && m_pHelpLayer->cellMask(c, r)->isVisible()) break;
            if (steady && !isCake(under->getIndex())) lightCell(c, r);
            break;
        case BOOSTER_BOMB:
            if (!steady) break;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) {
                    CandyBlock* p = board->getCandy(c + dc, r + dr);
                    if (p && !isCake(p->getIndex())) lightCell(c + dc, r + dr);
                }
            break;
        case BOOSTER_ROW:
            if (!steady) break;
            for (int col = 0; col < GameBoard::kCols; ++col) {
                CandyBlock* p = board->getCandy(col, r);
                if (p && !isCake(p->getIndex())) lightCell(col, r);
            }
            break;
        case BOOSTER_CREAM:
            if (!steady) break;
            for (int row = 0; row < GameBoard::kRows; ++row)
                if (board->getCandy(c, row)) lightCell(c, row);
            break;
        default:
            break;
    }
}

void GameLayer::onTouchEnded(Touch*, Event*) {
    int i = m_nSelectTool;
    bool valid = !m_litCells.empty();
    if (m_pDragTool && valid && i >= BOOSTER_HAMMER && i <= BOOSTER_CREAM) {
        useDragBooster(i);
        endUnlockTutorial(i);
        consumeBooster(i);
        // The picture under the finger has done its work; it would otherwise stay on the board.
        if (m_pDragTool) m_pDragTool->removeFromParent();
        m_pDragTool = nullptr;
        m_nSelectTool = -1;
        SDKUtil::setUseBooster(i + 4);
    } else if (m_pDragTool) {
        endUnlockTutorial(i);
        Sprite* picture = m_pBoosterPanel ? m_pBoosterPanel->picture(i) : nullptr;
        Vec2 home = m_pBoosterPanel ? m_pBoosterPanel->pictureCentre(i) : m_pDragTool->getPosition();
        m_pDragTool->runAction(Sequence::create(MoveTo::create(0.2f, home), CallFunc::create([this, picture] {
                                                    setFlagBtCandy();
                                                    updateBooster(picture);
                                                }),
                                                RemoveSelf::create()));
        m_pDragTool = nullptr;
    } else if (i == BOOSTER_FLASH && !m_bToolBusy) {
        endUnlockTutorial(BOOSTER_FLASH);
        trunCandyRadom();
    } else {
        m_nSelectTool = -1;
    }
    hideHighlights();
}

void GameLayer::consumeBooster(int i) {
    --g_nBoosterCount[i];
    ++m_nBoostersUsed;
    updateBooster(m_pBoosterPanel ? m_pBoosterPanel->picture(i) : nullptr);
}

void GameLayer::setFlagBtCandy() {
    m_bToolBusy = false;
    m_nSelectTool = -1;
}

void GameLayer::disablePauseButton() {
    if (m_pBoosterPanel) m_pBoosterPanel->pauseButton()->setEnabled(false);
}

// [SECTION] Booster shop

namespace {
constexpr const char* kShopName = "boosterShop";
}

void GameLayer::openBoosterShop(int i) {
    if (boosterShop()) return;
    BuyBooster* shop = BuyBooster::create(i);
    if (!shop) {
        g_GamePause = false;
        return;
    }
    shop->setName(kShopName);
    addChild(shop, 99999);
}

// The shop removes itself when it closes, having cleared g_GamePause and refreshed the panel.
Node* GameLayer::boosterShop() const {
    return getChildByName(kShopName);
}
