/*
 * Connects the pause panel's buttons to resuming, leaving, the sound switches and the rewarded
 * video. The flags m_closing, m_bLeaving and m_bVideoPlaying keep these paths from overlapping,
 * for example a resume while a video is running. Resuming and leaving both stop the request for a
 * video first, and both exits of the leaving kind share one method.
 */
#include "shell/PauseLayer.h"

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

PauseLayer* PauseLayer::create() {
    return createNode<PauseLayer>();
}

bool PauseLayer::init() {
    Layer::init();
    if (!loadLayout("pauseLayer.csb", "Panel_pause", Options{true, true, false})) return false;
    Node* bg = background();
    m_close = bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    m_retry = bindButton(bg, "Button_retry", [this](Ref* s) { onRePlay(s); });
    m_home = bindButton(bg, "Button_home", [this](Ref* s) { onQuit(s); });
    // Each switch is a pair of buttons with one handler; showSwitches decides which of the two is
    // visible.
    m_music[0] = bindButton(bg, "Button_music1", [this](Ref* s) { onMusic(s); });
    m_music[1] = bindButton(bg, "Button_music2", [this](Ref* s) { onMusic(s); });
    m_sound[0] = bindButton(bg, "Button_sound1", [this](Ref* s) { onSound(s); });
    m_sound[1] = bindButton(bg, "Button_sound2", [this](Ref* s) { onSound(s); });
    m_ad = bindButton(bg, "Button_ad", [this](Ref* s) { showAd(s); });
    // The video button stays hidden and disabled until onVideoReady reveals it.
    enable(m_ad, false);
    show(m_ad, false);
    if (ad_move > 0) startAskingForVideo(VideoType::video_pause_moves);
    showSwitches();
    finishOpening();
    scheduleOnce([](float) { SDKUtil::addUserEvent("pause", "visible"); }, 0.3f, "pauseVisible");
    return true;
}

void PauseLayer::showSwitches() {
    const bool music = g_App ? g_App->isBGMEnable() : true;
    const bool sound = g_App ? g_App->isEffEnable() : true;
    for (int k = 0; k < 2; ++k) {
        // Button 0 stands for on and button 1 for off. With music off, k = 0 compares true with
        // false and is hidden, while k = 1 compares false with false and is shown.
        const bool musicShown = (k == 0) == music, soundShown = (k == 0) == sound;
        show(m_music[k], musicShown);
        enable(m_music[k], musicShown);
        show(m_sound[k], soundShown);
        enable(m_sound[k], soundShown);
    }
}

void PauseLayer::enableButtons(bool enabled) {
    for (Node* b : {m_retry, m_home, m_close}) enable(b, enabled);
    // Enabling goes through showSwitches because the hidden button of each pair has to stay
    // disabled.
    if (enabled) {
        showSwitches();
    } else {
        for (Node* b : {m_music[0], m_music[1], m_sound[0], m_sound[1]}) enable(b, false);
    }
}

void PauseLayer::onVideoReady() {
    if (!m_ad) return;
    show(m_ad, true);
    enable(m_ad, true);
    m_ad->setScale(0);
    m_ad->runAction(ScaleTo::create(0.3f, 1));
}

void PauseLayer::showAd(Ref*) {
    if (m_closing) return;
    // enableButtons does not cover the video button, so it is disabled separately.
    enable(m_ad, false);
    enableButtons(false);
    m_bVideoPlaying = true;
    SDKUtil::getInstance()->playVideo(this, &PauseLayer::showadResult, VideoType::video_pause_moves);
}

void PauseLayer::showadResult(int result) {
    // Cleared for every result, since onClose refuses to work while it is set.
    m_bVideoPlaying = false;
    // Any result other than 1 gives no moves and leaves ad_move as it was, but the buttons still
    // come back below.
    if (result == 1) {
        SDKUtil::setAdForMove();
        ad_move = std::max(0, ad_move - 1);
        if (g_App) g_App->saveSetting();
        if (GameLayer* level = GameLayer::getInstance()) {
            level->m_nMoves += kVideoMoves;
            level->increaseMoves();
        }
    }
    show(m_ad, false);
    enable(m_ad, false);
    enableButtons(true);
}

void PauseLayer::onClose(Ref*) {
    if (m_closing || m_bLeaving || m_bVideoPlaying) return;
    m_closing = true;
    stopAskingForVideo();
    if (GameLayer* level = GameLayer::getInstance()) level->OnResumeClicked();
    SDKUtil::addUserEvent("pause", "gone");
    Node* moving = background() ? background() : layoutRoot();
    // With no node to animate, no action could call closeDlg later, so the dialog closes at once.
    if (!moving) {
        closeDlg();
        return;
    }
    moving->runAction(
        Sequence::create(MoveTo::create(0.15f, Vec2(256, -911)), CallFunc::create([this] { closeDlg(); })));
}

// Quit and replay both go to a newly built map scene; replay additionally asks the level layer to
// start the level again before the transition. m_bLeaving is not reset here, so a second press has
// no effect.
void PauseLayer::leave(bool replay) {
    if (m_closing || m_bLeaving) return;
    m_bLeaving = true;
    stopAskingForVideo();
    enableButtons(false);
    enable(m_ad, false);
    if (Node* bg = background())
        bg->runAction(Sequence::create(DelayTime::create(0.35f),
                                       CallFunc::create([] { SDKUtil::addUserEvent("pause", "gone"); })));
    Scene* map = LevelLayer::scene();
    if (replay && LevelLayer::g_levellayer) LevelLayer::g_levellayer->replay(0);
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::SlideInR, 0.5f, map));
}

void PauseLayer::onQuit(Ref*) {
    leave(false);
}

void PauseLayer::onRePlay(Ref*) {
    leave(true);
}

void PauseLayer::onMusic(Ref*) {
    if (g_App) g_App->setBGMEnable(!g_App->isBGMEnable());
    // The buttons are redrawn from the app's own setting, so no copy of it is kept here that could
    // drift.
    showSwitches();
}

void PauseLayer::onSound(Ref*) {
    if (g_App) g_App->setEffEnable(!g_App->isEffEnable());
    showSwitches();
}
