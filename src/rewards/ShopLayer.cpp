#include "rewards/ShopLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "host/CoinPacks.h"
#include "host/SDKUtil.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "rewards/BuyBooster.h"
#include "rewards/RewardRefresh.h"
#include "rewards/SpinLayer.h"
#include "rewards/WatchAD.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
constexpr const char* kCountdown = "updateTime";
constexpr const char* kVideoPoll = "UpdateAd";  // the frame's video timer: stopped with it

// 125 seconds give "02:05". Minutes do not roll over into hours, so 3700 seconds give "61:40".
std::string clockText(int seconds) {
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
}  // namespace

ShopLayer* ShopLayer::create(int mode) {
    return createNode<ShopLayer>(mode == 1 ? 1 : 0);
}

bool ShopLayer::init() {
    Layer::init();
    if (!loadLayout("shopLayer.csb", "Panel_shop")) return false;
    Node* bg = background();
    // These are the shop's own copies: updateTime counts the cooldown down here, and updateData
    // replaces both.
    m_nSpinsLeft = m_nMode == 0 ? count_cj_1 : count_cj_2;
    m_nCoolDown = m_nMode == 0 ? g_nTime_cj_1.load() : g_nTime_cj_2.load();

    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    m_adButton = bindButton(bg, "Button_ad", [this](Ref* s) { showAd(s); });
    // Off until updateTime finds a spin left and no cooldown.
    enable(m_adButton, false);
    // Buttons are numbered from 1 and packs from 0, so "Button_1" buys pack 0. k is captured by
    // value because the loop is long over when a click arrives.
    for (int k = 1; k <= kPackCount; ++k)
        bindButton(bg, "Button_" + std::to_string(k), [this, k](Ref* s) { onBuy(s, k - 1); });
    m_time = find(bg, "Bfl_time");
    m_count = find(bg, "Bfl_count");
    m_titleOk = find(bg, "Image_title_ok");
    m_left = find(bg, "Image_left");
    m_tom = find(bg, "Image_tom");
    setText(m_count, std::to_string(m_nSpinsLeft));

    if (m_nSpinsLeft == 0) {
        show(m_tom, true);
    } else if (m_nSpinsLeft > 0 && m_nCoolDown == 0) {
        show(m_titleOk, true);
        for (Node* n : {m_tom, m_left, m_time, m_count}) show(n, false);
    } else {
        for (Node* n : {m_titleOk, m_tom}) show(n, false);
        for (Node* n : {m_left, m_time, m_count}) show(n, true);
    }
    // Called once by hand so that the button and the clock are right at opening and not a second
    // later.
    updateTime(0);
    if (m_nSpinsLeft > 0) {
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kCountdown);
        schedule([this](float) { UpdateAd(); }, 0.3f, kVideoPoll);
    }
    // Mode 0 uses panel kind 3 and mode 1 kind 2; the same kind also decides the panel's drawing
    // order.
    const int kind = m_nMode == 0 ? 3 : 2;
    m_pWatch = WatchAD::create(kind);
    if (m_pWatch) {
        m_pWatch->setVisible(false);
        addChild(m_pWatch, WatchAD::zOrderFor(kind));
    }
    finishOpening();
    return true;
}

void ShopLayer::updateTime(float) {
    if (m_nSpinsLeft > 0 && m_nCoolDown == 0) {
        show(m_titleOk, true);
        show(m_left, false);
        enable(m_adButton, true);
        setText(m_time, clockText(kResetCooldown));
        show(m_time, false);
        show(m_count, false);
    } else if (m_nSpinsLeft == 0) {
        for (Node* n : {m_left, m_titleOk, m_time, m_count}) show(n, false);
        enable(m_adButton, false);
        show(m_tom, true);
        m_nCoolDown = kResetCooldown;
        // With no spins left there is nothing to count, so the timer ends itself.
        unschedule(kCountdown);
    } else {
        for (Node* n : {m_left, m_time, m_count}) show(n, true);
        show(m_titleOk, false);
        enable(m_adButton, false);
        // The text is set before the count drops: a cooldown of 1 shows "00:01" and becomes 0, and
        // the next tick takes the ready branch.
        setText(m_time, clockText(std::max(m_nCoolDown, 0)));
        if (m_nCoolDown > 0) --m_nCoolDown;
    }
}

SpinLayer* ShopLayer::openWheelDialog() const {
    for (Node* child : getChildren())
        if (auto* wheel = dynamic_cast<SpinLayer*>(child); wheel && !wheel->isClosing()) return wheel;
    return nullptr;
}

// The video panel is on the screen (sliding in, shown or sliding out).
bool ShopLayer::panelShown() const {
    return m_pWatch && m_pWatch->getParent() == this && m_pWatch->isVisible();
}

void ShopLayer::UpdateAd() {
    // While the shop's wheel is open it asks for its own video; the shop keeps quiet.
    if (openWheelDialog()) return;
    if (m_nSpinsLeft > 0 && m_nCoolDown == 0)
        SDKUtil::getInstance()->hasVideo(this, &ShopLayer::hasAdReturn, VideoType::video_spin);
}

void ShopLayer::hasAdReturn(int result) {
    // A ready video asked for before the wheel opened: the wheel has its own offer, and a
    // second one over it would pay a second spin. The shop asks again once the wheel is gone.
    if (openWheelDialog()) return;
    DialogFrame::hasAdReturn(result);
}

void ShopLayer::onVideoReady() {
    if (!m_pWatch) return;
    m_pWatch->showMove();
    m_pWatch->setVisible(true);
}

// One wheel at a time.
void ShopLayer::openWheel(int spinMode) {
    if (openWheelDialog() || m_closing) return;
    if (SpinLayer* wheel = SpinLayer::create(spinMode)) addChild(wheel, 0);
}

void ShopLayer::showAd(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    // The panel over the shop offers the very same spin; the corner waits until it is gone.
    if (panelShown()) return;
    openWheel(m_nMode);
}

// Adds 4 to the shop's mode, so mode 0 opens the wheel with 4 and mode 1 with 5, apart from the 0
// and 1 that showAd passes.
void ShopLayer::showAdFinsh() {
    openWheel(m_nMode + 4);
}

// Only the count label changes here; the rest of the display follows at the next countdown tick.
void ShopLayer::updateData(int spinsLeft, int coolDown) {
    m_nSpinsLeft = spinsLeft;
    m_nCoolDown = coolDown;
    setText(m_count, std::to_string(m_nSpinsLeft));
}

void ShopLayer::onBuy(Ref* sender, int index) {
    if (sender) playEffect(kEffectButton);
    // The index is added to the first product id below, so one out of range would ask for a
    // product that is not a coin pack.
    if (index < 0 || index >= kPackCount || m_closing) return;
    if (SDKUtil::isNETWork())
        SDKUtil::getInstance()->buyCoin(this, &ShopLayer::BuyProductResult, kFirstCoinProductId + index);
}

void ShopLayer::BuyProductResult(int coins, int result) {
    if (result != 1 || coins <= 0) return;
    // Added in 64 bits and then capped, so the total cannot wrap to a negative number: 2147483000
    // plus 1000 becomes 2147483647.
    g_nCoin = static_cast<int>(std::min<long long>(static_cast<long long>(g_nCoin) + coins, INT_MAX));
    saveProgressNow();
    refreshCoinDisplays();
}

// Replaces the base version because the shop can lie over another dialog: what is resumed or
// unlocked depends on the z-order it was added with.
void ShopLayer::onClose(Ref* sender) {
    if (m_closing || busyWithReward()) return;
    if (sender) playEffect(kEffectButton);
    // Over the buy-booster dialog: its coin label counts to the new total, and the host hears
    // it is visible again just before this shop is gone.
    if (getLocalZOrder() == kFromBuyBoosterZOrder) {
        if (auto* parent = dynamic_cast<BuyBooster*>(getParent())) {
            parent->startUpdate();
            // The timer sits on the parent, since this shop is about to be removed; 0.4 s falls
            // just inside the 0.5 s closing motion.
            parent->scheduleOnce([parent](float) { parent->showChatDelay(); }, 0.4f, "showChatDelay");
        }
    }
    if (levelInPlay()) {
        // A shop over the buy-booster dialog leaves the level paused: that dialog is still open.
        if (getLocalZOrder() == kMapZOrder) g_GamePause = false;
        if (GameLayer* level = GameLayer::getInstance()) level->startUpdate();
    }
    // Over another dialog the bars stay locked, because the dialog beneath is still open and
    // unlocks them when it closes.
    if (LevelLayer::g_levellayer && getLocalZOrder() == kMapZOrder)
        LevelLayer::g_levellayer->setEableTop(true);
    runClosingMotion();
}
