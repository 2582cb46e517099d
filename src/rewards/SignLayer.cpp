/*
 * Shows a row of day buttons and pays out the one whose turn it is. Two globals carry the state
 * between openings: sign_index is how many days of the cycle are taken, and sign_flag says that
 * today's reward is gone. init draws the calendar from them, onGet pays and advances them, and the
 * stamp's animation then calls onClose, which asks for the advert.
 */
#include "rewards/SignLayer.h"

#include <cstdio>

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/UIWidgets.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
std::string numbered(const char* pattern, int n) {
    char text[32];
    snprintf(text, sizeof text, pattern, n);
    return text;
}
}  // namespace

// Each day gives either coins or boosters, with booster -1 marking a coin day. Day 4, for example,
// gives one booster of index 2 and no coins.
SignInReward signInRewardForDay(int day) {
    switch (day) {
        case 1:
            return {300, -1, 0};
        case 2:
            return {0, 1, 3};
        case 3:
            return {500, -1, 0};
        case 4:
            return {0, 2, 1};
        case 5:
            return {700, -1, 0};
        case 6:
            return {0, 3, 1};
        case 7:
            return {1200, -1, 0};
        default:
            return {};
    }
}

SignLayer* SignLayer::create() {
    return createNode<SignLayer>();
}

Node* SignLayer::stamp(int day) const {
    return find(background(), numbered("Image_yes%d", day));
}

bool SignLayer::init() {
    Layer::init();
    if (!loadLayout("signLayer.csb", "Panel_sign")) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    Node* get = bindButton(bg, "Button_get", [this](Ref* s) { onGet(s); });
    Node* tomorrow = bindButton(bg, "Button_tom", [this](Ref* s) { onClose(s); });
    // A counter outside 0..7 (an edited save) is treated as a day already taken.
    const bool nothingToday = sign_index < 0 || sign_index > kSignInDays || sign_flag;
    show(get, !nothingToday);
    show(tomorrow, nothingToday);
    if (!nothingToday && sign_index == kSignInDays) sign_index = 0;  // a new cycle starts
    // Buttons count from 1 and sign_index from 0. With sign_index 3 and today's reward open, days
    // 1 to 3 are stamped and only the button of day 4 is enabled.
    for (int k = 1; k <= kSignInDays; ++k) {
        Node* day = bindButton(bg, numbered("Button_day%d", k), [this](Ref* s) { onGet(s); });
        enable(day, !nothingToday && k - 1 == sign_index);
        show(stamp(k), k - 1 < sign_index);
    }
    finishOpening();
    return true;
}

void SignLayer::onGet(Ref*) {
    if (m_bCollecting || m_closing || sign_flag || sign_index < 0 || sign_index >= kSignInDays) return;
    m_bCollecting = true;
    playEffect(kEffectButton);
    enable(background(), false);
    const int day = sign_index + 1;
    // The stamp's steps take 0.5 + 0.2 + 0.3 seconds, so the fallback timer of 1 second closes at
    // the same moment when the layout has no stamp.
    if (Node* mark = stamp(day)) {
        mark->setVisible(true);
        mark->setScale(1.0f);
        mark->runAction(Sequence::create(ScaleTo::create(0.5f, 2.5f), ScaleTo::create(0.2f, 1.0f),
                                         DelayTime::create(0.3f),
                                         CallFunc::create([this] { onClose(nullptr); })));
    } else {
        scheduleOnce([this](float) { onClose(nullptr); }, 1.0f, "closeAfterStamp");
    }
    SignInReward reward = signInRewardForDay(day);
    g_nCoin += reward.coins;
    if (reward.booster >= 0 && reward.booster < kInGameBoosterCount)
        g_nBoosterCount[reward.booster] += reward.count;
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    sign_index = day;
    sign_flag = true;
    m_bRewardTaken = true;
}

void SignLayer::onClose(Ref* sender) {
    // Presses arrive with a sender and are ignored while collecting; the stamp and the timer pass
    // nullptr and get through.
    if (m_closing || (m_bCollecting && sender) || busyWithReward())
        return;  // the stamp closes the dialog itself
    if (m_bRewardTaken && SDKUtil::isNETWork())
        SDKUtil::getInstance()->addInterstitialEvent(InterstitialType::inters_dailyreward);
    DialogFrame::onClose(sender);
}
