// GameLayer: the play screen as the board's screen (BoardScreen). Each call hands the board's
// news to the screen's own steps, or answers from the screen's state.
#include "board/GameBoard.h"
#include "play/GameLayer.h"
#include "play/HelpLayer.h"
#include "rewards/DailyQuests.h"
#include "shell/PlayerState.h"

bool GameLayer::holdsCycle() const {
    return m_bToolBusy || isBottleVisible();
}

void GameLayer::checkTargets() {
    m_bTargetComplete = isTargetCompleteCheck();
}

platform::Node* GameLayer::boardNode() const {
    return m_pGameBoard;
}

void GameLayer::targetCleared(int pos, int id, int special, int mark) {
    // The first target that counts the element takes it, while its icon is shown.
    for (int i = 0; i < m_nTargetCount && i < kMaxTargets; ++i) {
        if (targetCounts(m_nTargetKind[i], id, special) && hasTargetIcon(i)) {
            setTargetCandyFly(pos, id, i, mark);
            return;
        }
    }
}

void GameLayer::elementHit(int id) {
    countDailyQuest(id);
}

void GameLayer::bombWentOff(CandyBlock* bomb) {
    timeBoomWinAnimate(m_pGameBoard, bomb);
}

bool GameLayer::tutorialShown() const {
    return m_pHelpLayer && m_pHelpLayer->isVisible();
}

bool GameLayer::tutorialWaiting() const {
    return m_pHelpLayer && m_pHelpLayer->m_bWaiting;
}

const std::string& GameLayer::tutorialCells() const {
    return m_pHelpLayer ? m_pHelpLayer->getStrItemsWithHand() : BoardScreen::tutorialCells();
}

void GameLayer::hideTutorial() {
    if (m_pHelpLayer) m_pHelpLayer->setVisible(false);
}

bool GameLayer::showNextTutorialStep() {
    // Only on the newest level the player has reached.
    HelpLayer* help = m_pHelpLayer;
    if (!help || !help->m_bWaiting || help->isVisible() || g_nLevelIndex != g_nAvailableLevelIndex)
        return false;
    help->showNext(g_nLevelIndex);
    return true;
}
