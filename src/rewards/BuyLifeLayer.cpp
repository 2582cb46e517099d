#include "rewards/BuyLifeLayer.h"

#include <string>

#include "host/SDKUtil.h"
#include "platform/UIWidgets.h"
#include "rewards/RewardRefresh.h"
#include "rewards/ShopLayer.h"
#include "rewards/WatchAD.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

BuyLifeLayer* BuyLifeLayer::create() {
    return createNode<BuyLifeLayer>();
}

bool BuyLifeLayer::init() {
    Layer::init();
    if (!loadLayout("spiritLayer.csb", "Panel_life")) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    bindButton(bg, "Button_fill", [this](Ref* s) { onBuy(s); });
    setText(find(bg, "Bfl_source"), std::to_string(g_nLife));
    addAdUI();
    // No video is offered while unlimited lives run: lives cannot be used up then.
    if (ad_life_cnt > 0 && g_nInfinity_Time < 1) schedule([this](float) { UpdateAd(); }, 0.3f, "UpdateAd");
    finishOpening();
    return true;
}

void BuyLifeLayer::addAdUI() {
    m_pWatch = WatchAD::create(1);
    if (!m_pWatch) return;
    m_pWatch->setVisible(false);
    addChild(m_pWatch, WatchAD::zOrderFor(1));
}

// The coin shop opened over this dialog asks for its own video, and the host answers only
// the latest asker: this dialog waits until the shop is gone.
void BuyLifeLayer::UpdateAd() {
    for (Node* child : getChildren())
        if (dynamic_cast<ShopLayer*>(child)) return;
    SDKUtil::getInstance()->hasVideo(this, &BuyLifeLayer::hasAdReturn, VideoType::video_life);
}

void BuyLifeLayer::onVideoReady() {
    if (!m_pWatch) return;
    m_pWatch->showMove();
    m_pWatch->setVisible(true);
}

void BuyLifeLayer::onBuy(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    if (m_closing) return;
    if (g_nCoin < kRefillPrice) {
        if (ShopLayer* shop = ShopLayer::create(0)) addChild(shop, kShopZOrder);
        return;
    }
    g_nCoin -= kRefillPrice;
    g_nTime = kFullLifeClock;
    g_nLife = kMaxLives;
    saveProgressNow();
    refreshCoinDisplays();
    refreshLifeDisplays();
    onClose(nullptr);
}

void BuyLifeLayer::onClose(Ref* sender) {
    // Not while the panel's video plays (its answer closes this dialog when it is watched),
    // nor while a shop opened above owes a reward.
    if (m_closing || busyWithReward()) return;
    if (sender) playEffect(kEffectButton);
    if (getLocalZOrder() == kMapZOrder && LevelLayer::g_levellayer)
        LevelLayer::g_levellayer->setEableTop(true);
    runClosingMotion();
}
