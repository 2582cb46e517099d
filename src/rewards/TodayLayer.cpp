/*
 * Shows the day's quest slots and pays their rewards, working on the shared quest record d_ms.
 * initDataFlag() is the centre: it advances the quests, then either marks every slot as over or
 * lets setDailyUIShow() draw each slot by its state, with setDataPlaying() filling in the reward,
 * target and progress. init() calls it once, after the buttons are bound, and getReword() calls it
 * again after a payment, so a newly opened quest appears without reopening the dialog.
 */
#include "rewards/TodayLayer.h"

#include <cstdio>

#include "board/ElementCatalogue.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Ease.h"
#include "platform/UIWidgets.h"
#include "rewards/DailyQuests.h"
#include "shell/DataFiles.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

std::string formatted(const char* pattern, int a, int b = 0) {
    char text[48];
    snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The picture of a quest reward: pre-level boosters show their own picture (the intro
// dialog's), in-game boosters the quest table's; coins use the slot's coin image instead.
std::string rewardPicture(int rewardId) {
    // Ids 1 to 3 go into the file name, while ids 4 to 7 index the quest table from 0, so id 5
    // takes item_today_str[1]. Any other id gives an empty string, which setDataPlaying() takes as
    // a sign to leave the icon alone.
    if (rewardId >= 1 && rewardId <= 3) return formatted("Sugary_glen/ui/booster_%d.png", rewardId);
    if (rewardId >= 4 && rewardId <= 7) return item_today_str[rewardId - 4];
    return "";
}

}  // namespace

TodayLayer* TodayLayer::create() {
    return createNode<TodayLayer>();
}

Node* TodayLayer::slotPanel(int slot) const {
    // Slots count from 0 in the code and from 1 in the layout: slot 0 is Image_item1.
    return find(background(), formatted("Image_item%d", slot + 1));
}

bool TodayLayer::init() {
    Layer::init();
    if (!loadLayout("todayLayer.csb", "Panel_today")) return false;
    bindButton(background(), "Button_close", [this](Ref* s) { onClose(s); });
    for (int k = 0; k < kQuestSlots; ++k) {
        Node* playing = find(slotPanel(k), "Node_playing");
        // k is captured by value, so each button keeps its own slot number after the loop has
        // moved on. The buttons stay off until setDataPlaying() finds a finished quest.
        Node* get = bindButton(playing, "Button_get", [this, k](Ref* s) { getReword(s, k); });
        enable(get, false);
    }
    initDataFlag();
    finishOpening();
    return true;
}

void TodayLayer::initDataFlag() {
    // The quests are advanced first, so that the slots below are drawn from the state after the
    // step and not before it.
    QuestAdvance step = advanceDailyQuests();
    show(find(background(), "Text_none"), step == QuestAdvance::NoneToDraw);
    if (d_ms.finished == 1) {
        for (int k = 0; k < kQuestSlots; ++k) {
            Node* slot = slotPanel(k);
            show(find(slot, "Image_cove"), false);
            show(find(slot, "Node_playing"), false);
            show(find(slot, "Node_over"), true);
        }
        return;
    }
    // The cover slides away just when this call opened a quest; on a later visit to the same quest
    // it is hidden at once.
    setDailyUIShow(step == QuestAdvance::FirstToday || step == QuestAdvance::NextOpened);
}

void TodayLayer::setDailyUIShow(bool animate) {
    for (int k = 0; k < kQuestSlots; ++k) {
        Node* slot = slotPanel(k);
        Node* cover = find(slot, "Image_cove");
        // A slot that is neither open nor collected is left untouched and keeps the look it has in
        // the layout.
        if (d_ms.state[k] == kQuestOpen) {
            setDataPlaying(k);
            if (!animate || !cover || !cover->isVisible()) {
                show(cover, false);
            } else {
                // The cover moves one screen width to the right and is hidden at the end of the
                // move, so the next redraw finds it invisible and does not slide it again.
                cover->runAction(
                    Sequence::create(EaseElasticIn(MoveBy::create(0.7f, Vec2(VIRT_WIDTH, 0))),
                                     CallFunc::create([this, cover, k] { setCoveHide(cover, k); })));
            }
        } else if (d_ms.state[k] == kQuestCollected) {
            // The data is filled in for a collected slot too, because its reward picture and count
            // lie outside Node_playing and remain after that node is hidden.
            setDataPlaying(k);
            show(cover, false);
            show(find(slot, "Node_playing"), false);
            show(find(slot, "Node_over"), true);
            // This call has already drawn the slots one by one; the flag matters to a later
            // initDataFlag(), which then takes its short branch.
            if (k == kQuestSlots - 1) d_ms.finished = 1;  // the board stops counting
        }
    }
}

void TodayLayer::setCoveHide(Node* cover, int) {
    show(cover, false);
}

void TodayLayer::setDataPlaying(int k) {
    Node* slot = slotPanel(k);
    const DailyQuestSlot& q = d_ms.slots[k];
    Node* coin = find(slot, "Image_coin");
    Node* plate = find(slot, "Image_bt");
    auto* icon = find<ui::ImageView>(slot, "Image_rew_icon");
    // Reward id 8 means coins. Image_coin and Image_bt each hold a label named Bfl_rew_cnt, so the
    // count is looked up inside whichever of the two is shown.
    const bool coins = q.rewardId == 8;
    show(coin, coins);
    show(plate, !coins);
    show(icon, !coins);
    setText(find(coins ? coin : plate, "Bfl_rew_cnt"), formatted("X%d", q.rewardAmount));
    if (icon && !coins && !rewardPicture(q.rewardId).empty()) icon->loadTexture(rewardPicture(q.rewardId));

    Node* playing = find(slot, "Node_playing");
    if (auto* target = find<ui::ImageView>(playing, "Image_target_icon")) {
        const char* image = jewelInfo(q.target + 1).image;
        if (image && *image) target->loadTexture(image, ui::TextureResType::PLIST);
    }
    setText(find(playing, "Bfl_target_cnt"), formatted("%d", q.needed));
    // Progress 12 of 30 gives 40 percent. A quest with needed at 0 shows an empty bar, which
    // avoids dividing by zero.
    if (auto* bar = find<ui::LoadingBar>(playing, "LoadingBar_1"))
        bar->setPercent(q.needed > 0 ? q.progress * 100.f / q.needed : 0.f);
    setText(find(playing, "Bfl_title"), formatted("%d/%d", q.progress, q.needed));
    // The state is part of the test because a collected quest still has its full progress and
    // would otherwise turn its button on again.
    enable(find(playing, "Button_get"), d_ms.state[k] == kQuestOpen && q.progress >= q.needed);
}

void TodayLayer::getReword(Ref*, int k) {
    if (m_closing || k < 0 || k >= kQuestSlots || d_ms.state[k] != kQuestOpen) return;
    const DailyQuestSlot& q = d_ms.slots[k];
    if (q.progress < q.needed) return;
    playEffect(kEffectButton);
    // The slot is marked before the grant and before initDataFlag(): a second press then stops at
    // the guard above, and the advance sees this quest as collected and can open the next.
    d_ms.state[k] = kQuestCollected;
    grantQuestReward(q.rewardId, q.rewardAmount);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    initDataFlag();
    m_bRewardTaken = true;
}

void TodayLayer::onClose(Ref* sender) {
    // The dialog stays open while a close is already running or a reward is pending; the
    // interstitial below needs both a collected reward and a network.
    if (m_closing || busyWithReward()) return;
    if (m_bRewardTaken && SDKUtil::isNETWork())
        SDKUtil::getInstance()->addInterstitialEvent(InterstitialType::inters_dailyquest);
    DialogFrame::onClose(sender);
}
