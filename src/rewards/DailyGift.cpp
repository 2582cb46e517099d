/*
 * Opening the dialog draws one gift record, and both the slots and the later grant read it through
 * the same index m_nRecord, so the record that is paid is the one that was drawn. The base dialog
 * polls for a video; when one is ready onVideoReady enables the button, showAd plays it and
 * showadResult pays and closes. isFinsh_DailyGift ties the steps together: while it is set there
 * is no polling, no playing and no second grant.
 */
#include "rewards/DailyGift.h"

#include <cstdio>
#include <cstdlib>

#include "host/SDKUtil.h"
#include "platform/UIWidgets.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kSlots = 2;
// In-game booster granted by GiftOne to GiftFive.
constexpr int kGiftBooster[5] = {4, 0, 1, 2, 3};

// The buffer holds 31 characters and the ending zero; snprintf cuts off a longer result, so
// patterns must stay short.
std::string formatted(const char* pattern, int n) {
    char text[32];
    snprintf(text, sizeof text, pattern, n);
    return text;
}

// Hides the map's daily-gift icon once today's gift is taken.
void hideMapGiftIcon() {
    LevelLayer* map = LevelLayer::g_levellayer;
    if (!map) return;
    // The walk calls itself to reach icons at any depth below a bar, so it needs a named
    // std::function.
    std::function<void(Node*)> walk = [&](Node* node) {
        if (node->getName() == "onDaily") node->setVisible(false);
        for (Node* child : node->getChildren()) walk(child);
    };
    for (Node* bar : map->barNodes())
        if (bar) walk(bar);
}

}  // namespace

std::vector<GiftEntry> giftEntriesOf(const GIFTEDS& g) {
    // The position in this array becomes the entry number, so the order must agree with
    // kGiftEntryCoins (5) and kGiftEntryLives (6). With GiftTwo 2 and GiftGold 100 the result is
    // {1, 2} and {5, 100}; zero and negative amounts drop out.
    const int amounts[] = {g.GiftOne,  g.GiftTwo,  g.GiftThree,   g.GiftFour,
                           g.GiftFive, g.GiftGold, g.GiftLifeTime};
    std::vector<GiftEntry> out;
    for (int e = 0; e < 7; ++e)
        if (amounts[e] > 0) out.push_back({e, amounts[e]});
    return out;
}

void grantDailyGift(const GIFTEDS& gift) {
    for (GiftEntry e : giftEntriesOf(gift)) {
        // Entries 0 to 4 are not booster indexes themselves: GiftTwo is entry 1 and adds to
        // booster kGiftBooster[1], which is 0.
        if (e.entry < 5)
            g_nBoosterCount[kGiftBooster[e.entry]] += e.amount;
        else if (e.entry == kGiftEntryCoins)
            g_nCoin += e.amount;
        else
            grantUnlimitedLives(e.amount);
    }
}

DailyGift* DailyGift::create() {
    return createNode<DailyGift>();
}

bool DailyGift::init() {
    Layer::init();
    if (gift_eds.empty()) return false;  // nothing to give: the dialog does not open
    if (!loadLayout("spreeLayer.csb", "Panel_spree")) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    Node* ad = bindButton(bg, "Button_ad", [this](Ref* s) { showAd(s); });
    enable(ad, false);
    // lrand48 is never negative, so the remainder is a valid index; the empty check above also
    // keeps this from dividing by zero.
    m_nRecord = static_cast<int>(lrand48() % static_cast<long>(gift_eds.size()));
    fillSlots();
    show(find(bg, "Image_lb"), !isFinsh_DailyGift);
    show(find(bg, "Image_get"), isFinsh_DailyGift);
    finishOpening();
    if (!isFinsh_DailyGift) startAskingForVideo(VideoType::video_gift);
    return true;
}

void DailyGift::fillSlots() {
    Node* bg = background();
    Node* badge = find(bg, "Image_min");
    show(badge, false);
    std::vector<GiftEntry> entries = giftEntriesOf(gift_eds[m_nRecord]);
    // A record with one entry shows it in the middle, where the two slots would meet.
    if (entries.size() == 1 && bg) {
        Node* icon1 = find(bg, "Image_icon1");
        Node* icon2 = find(bg, "Image_icon2");
        Node* count1 = find(bg, "Bfl_cnt1");
        if (icon1 && icon2 && count1) {
            // With icons at x 100 and 300 and the count at 120, the middle is 200 and the count
            // moves to 220, keeping its distance from the icon. The count must move first, because
            // its shift is worked out from the icon's old position.
            const float middle = (icon1->getPositionX() + icon2->getPositionX()) * 0.5f;
            count1->setPositionX(count1->getPositionX() + middle - icon1->getPositionX());
            icon1->setPositionX(middle);
        }
    }
    for (int k = 1; k <= kSlots; ++k) {
        auto* icon = find<ui::ImageView>(bg, formatted("Image_icon%d", k));
        Node* count = find(bg, formatted("Bfl_cnt%d", k));
        const bool used = k <= static_cast<int>(entries.size());
        show(icon, used);
        show(count, used);
        // This must come before entries[k - 1] is read, which would lie past the end for an unused
        // slot.
        if (!used) continue;
        GiftEntry e = entries[k - 1];
        // Coins keep the picture the layout already has; the other entries take theirs from
        // item_str by entry number.
        if (icon && e.entry != kGiftEntryCoins) icon->loadTexture(item_str[e.entry]);
        setText(count, formatted("X%d", e.amount));
        if (e.entry == kGiftEntryLives) {
            // The minutes badge sits on the slot's icon instead of a count.
            show(count, false);
            show(badge, true);
            if (badge && icon) badge->setPosition(icon->getPosition() + Vec2(40, 40));
            setText(find(badge, "Bfl_time"), formatted("%d", e.amount));
        }
    }
}

void DailyGift::onVideoReady() {
    enable(find(background(), "Button_ad"), true);
}

void DailyGift::showAd(Ref*) {
    if (m_closing || isFinsh_DailyGift || !SDKUtil::isNETWork()) return;
    // Neither button is switched on again afterwards, because showadResult closes the dialog
    // whatever the result.
    enable(find(background(), "Button_ad"), false);
    enable(find(background(), "Button_close"), false);
    SDKUtil::getInstance()->playVideo(this, &DailyGift::showadResult, VideoType::video_gift);
}

void DailyGift::showadResult(int result) {
    if (result == 1 && !isFinsh_DailyGift) {
        // The flag is set before anything is granted, so a repeated result 1 pays nothing more.
        isFinsh_DailyGift = true;
        show(find(background(), "Image_lb"), false);
        show(find(background(), "Image_get"), true);
        grantDailyGift(gift_eds[m_nRecord]);
        if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
        hideMapGiftIcon();
        SDKUtil::setAdForGift();
    }
    onClose(nullptr);
}
