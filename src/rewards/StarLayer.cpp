/*
 * Runs the star reward dialog: it adds up the stars of the current stage's levels, shows them
 * against the number asked for, and pays the stage's gift when the button is pressed. init() binds
 * the buttons, then setDataInit() fills the current stage's panel and addListViewData() builds the
 * rows of the stage list. star_index and g_nLevelStars live outside the dialog, while m_gift and
 * m_nCollected are copies that setDataInit() renews. A press handled by onGetReword() moves
 * star_index on, grants the gift held in m_gift and has setDataInit() run again in the middle of
 * the panel's slide.
 */
#include "rewards/StarLayer.h"

#include <algorithm>
#include <cstdio>

#include "board/ElementCatalogue.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Ease.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kGiftCoins = 5;
constexpr int kGiftLives = 6;

// Text longer than 47 characters is cut, as snprintf() keeps one byte of the buffer for the
// terminator. A pattern with a single %d leaves b unused.
std::string formatted(const char* pattern, int a, int b = 0) {
    char text[48];
    snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// 7 stars of 20 give 35, and 30 of 20 stay at 100. A stage that asks for nothing counts as full,
// which also keeps the division away from zero.
float percentOf(int collected, int needed) {
    return needed > 0 ? std::min(100.f, collected * 100.f / needed) : 100.f;
}

}  // namespace

StarGift starGiftOf(const STARS& s) {
    // The position in this array becomes the gift's kind, which grantStarGift() and setDataInit()
    // branch on, so the order must not change. With GiftThree = 2 and GiftGold = 50 the result is
    // {2, 2}: the gold is passed over.
    const int gifts[] = {s.GiftOne,  s.GiftTwo,  s.GiftThree,   s.GiftFour,
                         s.GiftFive, s.GiftGold, s.GiftLifeTime};
    for (int kind = 0; kind < 7; ++kind)
        if (gifts[kind] != 0) return {kind, gifts[kind]};
    return {};
}

int starsCollected(const STARS& s) {
    int sum = 0;
    // Levels count from 1 and the array from 0, so a stage from 0 to 3 reads levels 1 to 3,
    // entries 0 to 2. A range that ends before it begins adds up to 0.
    for (int l = std::max(s.beginLevel, 1); l <= std::min(s.endLevel, kLevelCount); ++l)
        sum += g_nLevelStars[l - 1];
    return sum;
}

bool starStageReady(const STARS& s) {
    return starsCollected(s) >= s.needStar;
}

void grantStarGift(StarGift gift) {
    // A default StarGift, with kind -1 and amount 0, ends here and changes nothing.
    if (gift.amount <= 0) return;
    if (gift.kind >= 0 && gift.kind < kInGameBoosterCount)
        g_nBoosterCount[gift.kind] += gift.amount;
    else if (gift.kind == kGiftCoins)
        g_nCoin += gift.amount;
    else if (gift.kind == kGiftLives)
        grantUnlimitedLives(gift.amount);
}

StarLayer* StarLayer::create() {
    return createNode<StarLayer>();
}

bool StarLayer::init() {
    Layer::init();
    if (!loadLayout("starLayer.csb", "Panel_star")) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    bindButton(bg, "Button_mianlevel", [this](Ref* s) { setTabUIChange(s, 0); });
    bindButton(bg, "Button_chall", [this](Ref* s) { setTabUIChange(s, 1); });
    m_item = find(bg, "Image_item");
    bindButton(m_item, "Button_get", [this](Ref* s) { onGetReword(s); });
    if (auto* list = find<ui::ListView>(bg, "ListView_1")) list->setScrollBarEnabled(false);
    setDataInit();
    addListViewData();
    finishOpening();
    m_bRewardTaken = false;
    return true;
}

void StarLayer::setDataInit() {
    Node* get = find(m_item, "Button_get");
    // The button starts off, so the early return for an empty stage list leaves it disabled; the
    // end of the method turns it on when the stage is ready.
    enable(get, false);
    Node* badge = find(background(), "Image_min");
    if (stars.empty()) {
        show(m_item, false);
        show(badge, false);
        return;
    }
    // One past the last stage: everything collected; the last stage stays on show.
    const bool allDone = star_index >= static_cast<int>(stars.size());
    // With 4 stages and star_index 4, allDone is true and index is 3.
    const int index = std::clamp(star_index, 0, static_cast<int>(stars.size()) - 1);
    const STARS& stage = stars[index];
    m_nCollected = starsCollected(stage);
    m_gift = starGiftOf(stage);

    auto* icon = find<ui::ImageView>(m_item, "Image_icon");
    Node* count = find(m_item, "Bfl_cnt");
    if (m_gift.kind == kGiftLives) {
        if (icon) icon->loadTexture("tools9.png", ui::TextureResType::PLIST);
        show(count, false);
        // The minutes go on the badge in place of the item count, so exactly one of the two labels
        // is shown, and both branches set both because the previous stage may have left them the
        // other way round.
        show(badge, true);
        setText(find(badge, "Bfl_time"), formatted("%d", m_gift.amount));
    } else {
        show(badge, false);
        show(count, true);
        setText(count, formatted("X%d", m_gift.amount));
        // The frame number is the kind plus 4: booster 0 shows tools4.png and booster 4 shows
        // tools8.png.
        if (icon && m_gift.kind >= 0 && m_gift.kind < kInGameBoosterCount)
            icon->loadTexture(formatted("tools%d.png", m_gift.kind + 4), ui::TextureResType::PLIST);
        else if (icon && m_gift.kind == kGiftCoins)
            icon->loadTexture("Sugary_glen/ui/rewards/coin_big.png");
    }
    show(get, !allDone);
    show(find(m_item, "Text_finished"), allDone);
    enable(get, !allDone && m_gift.kind >= 0 && m_nCollected >= stage.needStar);
    setText(find(m_item, "Bfl_loading_title"), formatted("%d/%d", m_nCollected, stage.needStar));
    if (auto* bar = find<ui::LoadingBar>(m_item, "LoadingBar_1"))
        bar->setPercent(percentOf(m_nCollected, stage.needStar));
}

void StarLayer::addListViewData() {
    auto* list = find<ui::ListView>(background(), "ListView_1");
    if (!list) return;
    for (size_t i = 0; i < stars.size(); ++i) {
        const STARS& stage = stars[i];
        // The loaded root is just a carrier: its Image_bg child is taken out and becomes the list
        // row. If the layout yields no such widget the filling stops, as the other rows would come
        // from the same layout.
        Node* root = CSLoader::createNode("Node_star_item.csb");
        auto* item = root ? dynamic_cast<ui::Widget*>(root->getChildByName("Image_bg")) : nullptr;
        if (!item) return;
        const int collected = starsCollected(stage);
        if (auto* icon = dynamic_cast<ui::ImageView*>(item->getChildByName("Image_icon"))) {
            // rewardElement is one lower than the number jewelInfo() takes, so 0 looks up entry 1.
            // Without an image name the layout's own picture stays.
            const char* image = jewelInfo(stage.rewardElement + 1).image;
            if (image && *image) icon->loadTexture(image, ui::TextureResType::PLIST);
        }
        setText(item->getChildByName("Bfl_level"), formatted("%d - %d", stage.beginLevel, stage.endLevel));
        if (auto* bar = dynamic_cast<ui::LoadingBar*>(item->getChildByName("LoadingBar_1")))
            bar->setPercent(percentOf(collected, stage.needStar));
        setText(item->getChildByName("Bfl_title"), formatted("%d/%d", collected, stage.needStar));
        // Leaving the old parent gives up that parent's reference, so hold keeps the row alive
        // until the list has taken it.
        RefPtr<ui::Widget> hold(item);
        item->removeFromParentAndCleanup(false);
        list->insertCustomItem(item, i);
    }
}

void StarLayer::onGetReword(Ref* sender) {
    if (m_closing || stars.empty() || star_index < 0 || star_index >= static_cast<int>(stars.size())) return;
    // The stars are counted again here, so the payment rests on the current totals and not on
    // whether the button happened to be enabled.
    if (!starStageReady(stars[star_index])) return;
    playEffect(kEffectButton);
    // The button must go off before the slide: star_index already names the next stage during the
    // first 0.7 s, but m_gift still holds the old gift until setDataInit() runs.
    enable(dynamic_cast<Node*>(sender), false);
    const StarGift gift = m_gift;
    ++star_index;  // one past the last stage means every stage is collected
    grantStarGift(gift);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    if (m_item) {
        // The panel moves one screen width to the right, is refilled there, and comes back by the
        // same distance, so it ends where it began and the player does not see the contents
        // change.
        Vec2 away(VIRT_WIDTH, 0);
        m_item->runAction(Sequence::create(EaseElasticIn(MoveBy::create(0.7f, away)),
                                           CallFunc::create([this] { setDataInit(); }),
                                           EaseElasticOut(MoveBy::create(0.7f, Vec2(-VIRT_WIDTH, 0)))));
    }
    m_bRewardTaken = true;
}

void StarLayer::setTabUIChange(Ref*, int) {}

void StarLayer::onClose(Ref* sender) {
    // A close is refused while one is already under way or a reward is still pending.
    if (m_closing || busyWithReward()) return;
    // The interstitial is queued just for a visit in which a stage was collected, and when there
    // is a network.
    if (m_bRewardTaken && SDKUtil::isNETWork())
        SDKUtil::getInstance()->addInterstitialEvent(InterstitialType::inters_starreward);
    DialogFrame::onClose(sender);
}
