/*
 * Builds the video-offer panel, slides it in and out, and turns a video's answer into a continued
 * level. A press on the watch button goes through showAD to SDKUtil, which answers in
 * showadResult. An answer of 1 uses up one of today's videos, continues the level and removes the
 * panel; another answer only gives the buttons back. m_waiting stays set between request and
 * answer, so one video is asked for at a time.
 */
#include "play/ContinueVideoOffer.h"

#include <string>

#include "board/BoardSound.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
constexpr int kSoundButton = 12;
constexpr float kTitleMargin = 4;
}  // namespace

ContinueVideoOffer* ContinueVideoOffer::create() {
    auto* offer = new ContinueVideoOffer();
    if (!offer->init()) {
        delete offer;
        return nullptr;
    }
    offer->autorelease();
    return offer;
}

ContinueVideoOffer::~ContinueVideoOffer() {
    leaveHost();
}

bool ContinueVideoOffer::init() {
    if (!Layer::init()) return false;
    m_bg = Sprite::create("Sugary_glen/game/video_offer_bg.png");
    m_bg->setPosition(W * 0.5f, H * 0.5f);
    addChild(m_bg);
    Size bs = m_bg->getContentSize();
    Label* title = Label::createWithBMFont("font/score_white.fnt", "Watch a video", TextHAlignment::CENTER);
    title->setPosition(bs.width * 0.5f, bs.height * 0.78f);
    title->setName("title");
    m_bg->addChild(title);
    Label* count = Label::createWithBMFont(
        "font/score_white.fnt", std::to_string(ad_relive_cnt) + " left today", TextHAlignment::CENTER);
    count->setScale(0.6f);
    count->setPosition(bs.width * 0.5f, bs.height * 0.56f);
    m_bg->addChild(count);
    m_watch = ui::Button::create("Sugary_glen/game/button_video.png");
    m_watch->setPosition({bs.width * 0.5f, bs.height * 0.28f});
    m_watch->addClickEventListener([this](Ref* sender) { showAD(sender); });
    m_bg->addChild(m_watch);
    m_close = ui::Button::create("Sugary_glen/game/button_close_small.png");
    m_close->setPosition({bs.width - 18, bs.height - 18});
    m_close->addClickEventListener([this](Ref* sender) { onClose(sender); });
    m_bg->addChild(m_close);
    // The title keeps clear of the close button on either side, whatever the font's size.
    const float closeLeft = m_close->getPositionX() - m_close->getContentSize().width * 0.5f;
    // The title is centred, so the space right of the middle counts twice. With a panel 300 wide
    // and a button 40 wide, closeLeft is 262 and room is 2 * (262 - 150 - 4) = 216, so a title 270
    // wide shrinks to 0.8.
    const float room = 2 * (closeLeft - bs.width * 0.5f - kTitleMargin);
    if (title->getContentSize().width > room) title->setScale(room / title->getContentSize().width);
    return true;
}

void ContinueVideoOffer::showMove() {
    m_watch->setEnabled(true);
    m_close->setEnabled(true);
    // A slide-out begun by onClose may still be running and would fight the new slide.
    m_bg->stopAllActions();
    m_bg->setPositionX(-W * 0.5f);
    m_bg->runAction(Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.3f, {W * 0.5f, H * 0.5f})));
}

void ContinueVideoOffer::showAD(Ref* sender) {
    if (sender) playBoardSound(kSoundButton);
    if (!SDKUtil::isNETWork() || m_waiting) return;
    m_watch->setEnabled(false);
    m_close->setEnabled(false);
    // Set before the call, so that an answer given during playVideo is not overwritten, which
    // would leave the panel waiting.
    m_waiting = true;
    SDKUtil::getInstance()->playVideo(this, &ContinueVideoOffer::showadResult, VideoType::video_moves);
}

void ContinueVideoOffer::showadResult(int result) {
    m_waiting = false;
    if (result != 1) {
        m_watch->setEnabled(true);
        m_close->setEnabled(true);
        return;
    }
    if (ad_relive_cnt > 0) --ad_relive_cnt;
    SDKUtil::setAdForRelive();
    // Leaving the parent can drop the last reference, so this one keeps the object alive until the
    // function ends.
    RefPtr<ContinueVideoOffer> keep(this);
    if (GameLayer* screen = GameLayer::getInstance()) screen->GameContineByAD();
    closeOffer();
}

void ContinueVideoOffer::onClose(Ref* sender) {
    if (sender) playBoardSound(kSoundButton);
    m_close->setEnabled(false);
    // Hides the layer but leaves it a child of the screen; closeOffer is what removes it.
    m_bg->runAction(
        Sequence::create(MoveBy::create(0.3f, {W, 0}), CallFunc::create([this] { setVisible(false); })));
}

void ContinueVideoOffer::closeOffer() {
    leaveHost();
    if (getParent()) removeFromParent();
}
