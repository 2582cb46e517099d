#include "rewards/BuyLifeLayer.h"

#include <string>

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
    if (ad_life_cnt > 0 && g_nInfinity_Time < 1) startAskingForVideo(VideoType::video_life);
    finishOpening();
    return true;
}

void BuyLifeLayer::addAdUI() {
    m_pWatch = WatchAD::create(1);
    if (!m_pWatch) return;
    m_pWatch->setVisible(false);
    addChild(m_pWatch, WatchAD::zOrderFor(1));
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
    if (m_closing) return;
    // Not while the panel's video plays: its answer closes this dialog when it is watched.
    if (m_pWatch && m_pWatch->isVideoPlaying()) return;
    if (sender) playEffect(kEffectButton);
    if (getLocalZOrder() == kMapZOrder && LevelLayer::g_levellayer)
        LevelLayer::g_levellayer->setEableTop(true);
    runClosingMotion();
}
