// GameLayer: where the play screen hands over to the screens around it. Each hand-over is one
// small function, so the level complete dialog, the level map and the coin shop replace the
// stand-ins here without touching the rules of play.
#include <cstdio>
#include <string>

#include "board/BoardSound.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
constexpr int kSoundButton = 12;
}  // namespace

// Stand-in for the level complete dialog: the score and the stars of this play, and a button
// that plays the level again.
void GameLayer::openLevelCompleteDialog() {
    Node* layout = CSLoader::createNode("winPlaceholder.csb");
    if (!layout) return;
    Node* panel = layout->getChildByName("Panel_win");
    Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
    if (bg) {
        if (auto* score = bg->getChildByName<ui::TextBMFont>("Bfl_score"))
            score->setString(std::to_string(g_nScore));
        if (auto* level = bg->getChildByName<ui::TextBMFont>("Bfl_level"))
            level->setString("Level " + std::to_string(g_nLevelIndex));
        for (int j = 1; j <= 3; ++j) {
            auto* star = bg->getChildByName<ui::ImageView>("Image_star" + std::to_string(j));
            if (star && j <= m_nStars) star->loadTexture("Sugary_glen/game/xin.png");
        }
        if (auto* again = bg->getChildByName<ui::Widget>("Button_retry"))
            again->addClickEventListener([this](Ref*) {
                playBoardSound(kSoundButton);
                leaveToMap(true);
            });
    }
    addChild(layout, 100000);
    if (ActionTimeline* timeline = CSLoader::createTimeline("winPlaceholder.csb")) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

// Back to the level map, sliding in from the right; a retry then asks the map to open the
// level again (its intro dialog).
void GameLayer::leaveToMap(bool replay) {
    // The old board must not run its cycle over anything while the scenes swap.
    if (m_pGameBoard) {
        m_pGameBoard->onPause();
        m_pGameBoard->stopAllActions();
    }
    stopAllActions();
    Scene* map = LevelLayer::scene();
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::SlideInR, 0.5f, map));
    if (replay && LevelLayer::g_levellayer) LevelLayer::g_levellayer->replay(0);
}

// No coin shop yet: a short notice over the dialog says what is missing.
void GameLayer::openCoinShop() {
    Label* notice =
        Label::createWithBMFont("font/score_white.fnt", "Not enough coins", TextHAlignment::CENTER);
    notice->setPosition(VIRT_WIDTH / 2.f, VIRT_HEIGHT * 0.3f);
    addChild(notice, 100001);
    notice->runAction(Sequence::create(DelayTime::create(1.5f), FadeOut::create(0.3f), RemoveSelf::create()));
}
