// GameLayer: failure and continues. A lost level (moves out, a monster escaped, a time bomb
// gone off) opens the failure dialog after a short delay; it offers a continue for coins and,
// while today's allowance lasts and no continue was granted in this level, one for a video.
// Declining opens the lose dialog, which leads back to the map.
#include <cstdio>
#include <string>

#include "board/BoardGlobals.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "rewards/WatchAD.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
constexpr int kSoundFailure = 14;
constexpr int kSoundLose = 24;
constexpr int kContinueMoves = 5;

ui::Widget* widgetAt(Node* parent, const char* name) {
    return parent ? parent->getChildByName<ui::Widget>(name) : nullptr;
}

}  // namespace

void GameLayer::detect_Failed() {
    if (!m_flyingItems.empty() || m_bFailPending || !m_pGameBoard) return;
    GameBoard* board = m_pGameBoard;
    if (m_nMoves <= 0) board->outOfMoves = true;
    if (board->outOfMoves) {
        failed(FAIL_MOVES, 2.0f);
    } else if (board->monsterEscaped) {
        failed(FAIL_MONSTER, 4.0f);
    } else if (board->bombExploded) {
        failed(FAIL_BOMB, 3.0f);
    }
}

void GameLayer::failed(FAIL_TYPE kind, float delay) {
    m_bFailPending = true;
    runAfter(delay, [this, kind] { ShowFailed(nullptr, kind); });
}

void GameLayer::addFailedTargets(Node* bg, float spacing, float xFactor, float yFactor, float iconScale,
                                 float labelScale, float labelX) {
    Size bs = bg->getContentSize();
    int n = m_nTargetCount;
    for (int k = 0; k < n; ++k) {
        Sprite* icon = Sprite::createWithSpriteFrameName(targetIconPicture(m_nTargetKind[k]));
        icon->setPosition(bs.width * xFactor - (n - 1) * spacing * 0.5f + k * spacing, bs.height * yFactor);
        icon->setScale(iconScale);
        icon->setName("target_" + std::to_string(k));
        bg->addChild(icon);
        Size is = icon->getContentSize();
        Sprite* flag = Sprite::createWithSpriteFrameName(m_nTargetGot[k] < m_nTargetNeed[k] ? "flag_no.png"
                                                                                            : "flag_yes.png");
        flag->setPosition(is.width * 0.95f, is.height * 0.2f);
        icon->addChild(flag);
        char text[32];
        if (m_nGameMode == GAME_MODE_BOSS) {
            snprintf(text, sizeof text, "%d", m_nTargetGot[k]);
        } else {
            snprintf(text, sizeof text, "%d/%d", m_nTargetGot[k], m_nTargetNeed[k]);
        }
        Label* label = Label::createWithBMFont("font/score_white.fnt", text, TextHAlignment::CENTER);
        label->setScale(labelScale);
        label->setPosition(is.width * labelX, -12);
        icon->addChild(label);
    }
}

void GameLayer::ShowFailed(Node*, FAIL_TYPE kind) {
    // Targets completed while the dialog waited: the win follows instead.
    if (m_bTargetComplete) return;
    g_GameOver = true;
    if (m_pGameBoard) m_pGameBoard->onPause();
    unscheduleAllCallbacks();

    Node* layout = CSLoader::createNode("failureLayer.csb");
    if (!layout) return;
    m_pDialogLayout = layout;
    m_nFailKind = kind;
    m_bLoseShown = false;
    Node* panel = layout->getChildByName("Panel_faild");
    Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
    // Icons in the upper half of the dialog's target strip, their counts under them inside it.
    if (bg) addFailedTargets(bg, 100, 0.5f, 0.58f, 0.8f, 0.6f, 0.5f);

    if (ui::Widget* decline = widgetAt(bg, "Button_faild"))
        decline->addClickEventListener([this](Ref*) { showFaildLayer(nullptr); });
    ui::Widget* again = widgetAt(bg, "Button_contine");
    if (again) again->addClickEventListener([this, kind](Ref*) { GameContineByCoin(nullptr, kind, false); });
    if (kind == FAIL_MONSTER || kind == FAIL_BOMB) {
        if (Node* title = bg ? bg->getChildByName("Image_title1") : nullptr) title->setVisible(false);
        std::string name = "Image_title" + std::to_string(kind + 1);
        if (Node* title = bg ? bg->getChildByName(name) : nullptr) title->setVisible(true);
        if (auto* price = again ? again->getChildByName<ui::TextBMFont>("Bfl_price") : nullptr)
            price->setString(std::to_string(kBoardContinuePrice));
        if (Node* icon = again ? again->getChildByName("Image_icon1") : nullptr) icon->setVisible(false);
        name = "Image_icon" + std::to_string(kind + 1);
        if (Node* icon = again ? again->getChildByName(name) : nullptr) icon->setVisible(true);
    }
    addChild(layout, 99999);
    if (ad_relive_cnt > 0 && !m_bContinued) schedule([this](float dt) { UpdateAd(dt); }, 0.3f, "UpdateAd");
    if (g_App) g_App->stopBGM();
    playBoardSound(kSoundFailure);
    if (ActionTimeline* timeline = CSLoader::createTimeline("failureLayer.csb")) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void GameLayer::UpdateAd(float) {
    SDKUtil::getInstance()->hasVideo(this, &GameLayer::hasAdReturn, VideoType::video_moves);
}

void GameLayer::hasAdReturn(int answer) {
    // Answers to polls sent before a continue may still arrive: the offer has ended by then.
    if (answer != 1 || m_bContinued) return;
    m_pVideoOffer = videoOffer();
    if (!m_pVideoOffer) addAdUI();
    if (!m_pVideoOffer) return;
    m_pVideoOffer->showMove();
    m_pVideoOffer->setVisible(true);
    unschedule("UpdateAd");
}

void GameLayer::showFaildLayer(Node*) {
    if (m_pDialogLayout) m_pDialogLayout->removeFromParent();
    m_pDialogLayout = nullptr;
    Node* layout = CSLoader::createNode("loseLayer.csb");
    if (!layout) return;
    m_pDialogLayout = layout;
    m_bLoseShown = true;
    Node* panel = layout->getChildByName("Panel_lose");
    Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
    Armature* girl = Armature::create("girl");
    girl->setPosition(W / 2, H * 0.85f);
    girl->setScale(0.8f);
    layout->addChild(girl, 10);
    girl->getAnimation()->playWithIndex(3);
    if (bg) addFailedTargets(bg, 73, 0.5f, 0.58f, 0.75f, 0.53f, 0.5f);
    if (ui::Widget* close = widgetAt(bg, "Button_close"))
        close->addClickEventListener([this](Ref*) { toHome(); });
    if (ui::Widget* retry = widgetAt(bg, "Button_retry"))
        retry->addClickEventListener([this](Ref*) { toRetry(); });
    addChild(layout, 99999);
    SDKUtil::setLevelFail(g_nLevelIndex);
    ++ad_cnt_cj;
    if (ad_cnt_cj % 2 == 1) runAfter(2.f, [this] { showInterstitial(); });
    if (ActionTimeline* timeline = CSLoader::createTimeline("loseLayer.csb")) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    if (g_App) g_App->stopBGM();
    playBoardSound(kSoundLose);
}

void GameLayer::showInterstitial() {
    if (!SDKUtil::isNETWork()) return;
    SDKUtil::getInstance()->addInterstitialEvent(ad_cnt_cj % 2 == 1 ? InterstitialType::inters_fail1
                                                                    : InterstitialType::inters_fail2);
}

// Ends the video offer of this level. A panel still open is removed at once, so a video
// watched late cannot grant a second continue; the one whose video is being answered is
// left to close itself.
WatchAD* GameLayer::videoOffer() const {
    // Looked up among the children: a panel the player closed has removed itself.
    for (Node* child : getChildren()) {
        auto* panel = dynamic_cast<WatchAD*>(child);
        if (panel && panel == m_pVideoOffer) return panel->isClosing() ? nullptr : panel;
    }
    return nullptr;
}

void GameLayer::dropVideoOffer() {
    WatchAD* panel = videoOffer();
    m_pVideoOffer = nullptr;
    if (!panel) return;
    if (panel->isVideoPlaying() || panel->isAnsweringVideo()) return;
    panel->closeDlg();
}

// Cures one failure whose board flag is set, without charge.
void GameLayer::cureFailure(FAIL_TYPE kind) {
    GameBoard* board = m_pGameBoard;
    if (!board) return;
    if (kind == FAIL_MOVES) {
        m_nMoves += kContinueMoves + 1;
        increaseMoves();
    } else if (kind == FAIL_MONSTER) {
        for (CandyBlock* monster : Vector<CandyBlock>(board->escapedMonsters)) board->deleteCandy(monster, 0);
        board->escapedMonsters.clear();
    } else {
        for (CandyBlock* bomb : Vector<CandyBlock>(board->bombsAtZero)) {
            bool masked = board->getMask(bomb->getPos()) != nullptr;
            board->deleteCandy(bomb, 0);
            if (masked) board->deleteCandy(bomb, 0);
        }
        board->bombsAtZero.clear();
    }
}

void GameLayer::GameContineByCoin(Node*, FAIL_TYPE kind, bool free) {
    no_moves_flag = false;
    // Any continue ends the video offer of this level; a panel already shown goes with it, so
    // a video watched late cannot grant a second continue.
    dropVideoOffer();
    m_bContinued = true;
    unschedule("UpdateAd");
    GameBoard* board = m_pGameBoard;
    if (!board) return;
    int price = kind == FAIL_MOVES ? kMoveContinuePrice : kBoardContinuePrice;
    if (!free) {
        if (g_nCoin < price) {
            openCoinShop();
            return;
        }
        g_nCoin -= price;
    }
    cureFailure(kind);
    // Every other failure of the same turn is cured with it.
    if (kind != FAIL_MOVES && board->outOfMoves) cureFailure(FAIL_MOVES);
    if (kind != FAIL_MONSTER && board->monsterEscaped) cureFailure(FAIL_MONSTER);
    if (kind != FAIL_BOMB && board->bombExploded) cureFailure(FAIL_BOMB);
    closeFailure();
}

void GameLayer::GameContineByAD() {
    // The panel whose video was watched slides out by itself; any other one goes now.
    dropVideoOffer();
    // A video watched after the level already continued (for coins) has nothing to continue.
    if (!m_pDialogLayout) return;
    m_bContinued = true;
    no_moves_flag = false;
    unschedule("UpdateAd");
    GameBoard* board = m_pGameBoard;
    if (!board) return;
    if (board->outOfMoves) cureFailure(FAIL_MOVES);
    if (board->monsterEscaped) cureFailure(FAIL_MONSTER);
    if (board->bombExploded) cureFailure(FAIL_BOMB);
    closeFailure();
}

void GameLayer::closeFailure() {
    GameBoard* board = m_pGameBoard;
    board->outOfMoves = board->monsterEscaped = board->bombExploded = false;
    OnResumeClicked();
    if (m_pDialogLayout) m_pDialogLayout->removeFromParent();
    m_pDialogLayout = nullptr;
    m_bLoseShown = false;
    updateGameInfos();
    m_bFailPending = false;
    g_GameOver = false;
    startUpdate();
}
