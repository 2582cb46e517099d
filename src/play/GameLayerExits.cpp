// GameLayer: where the play screen hands over to the screens around it: the level complete
// dialog after a win, the level map after a lost level, the coin shop and the pause dialog.
// Each hand-over is one small function, apart from the rules of play.
#include <cstdio>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "play/GameLayer.h"
#include "rewards/ShopLayer.h"
#include "shell/CompleteLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PauseLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

// The level complete dialog over the play screen, with the targets as this play left them.
void GameLayer::openLevelCompleteDialog() {
    std::vector<CompleteLayer::WonTarget> targets;
    for (int k = 0; k < m_nTargetCount && k < kMaxTargets; ++k)
        targets.push_back({m_nTargetKind[k], m_nTargetGot[k], m_nTargetNeed[k]});
    if (CompleteLayer* dialog = CompleteLayer::create(std::move(targets))) addChild(dialog, kCompleteZOrder);
}

// Back to a new level map sliding in from the right; with replay the map opens this level's
// intro again. The map is built before the old board is stopped, so a map that cannot be
// built leaves the level as it was.
void GameLayer::leaveToMap(bool replay) {
    Scene* map = LevelLayer::scene();
    if (!map) return;
    // The old board must not run its cycle over anything while the scenes swap.
    if (m_pGameBoard) {
        m_pGameBoard->onPause();
        m_pGameBoard->stopAllActions();
    }
    stopAllActions();
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::SlideInR, 0.5f, map));
    if (replay && LevelLayer::g_levellayer) LevelLayer::g_levellayer->replay(0);
}

// The coin shop over the play screen; closing it lets play go on.
void GameLayer::openCoinShop() {
    if (ShopLayer* shop = ShopLayer::create(0)) addChild(shop, DialogFrame::kMapZOrder);
}

void GameLayer::openPauseDialog() {
    if (PauseLayer* pause = PauseLayer::create()) addChild(pause, DialogFrame::kMapZOrder);
}
