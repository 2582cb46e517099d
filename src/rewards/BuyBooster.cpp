/*
 * Multiplies a quantity picked with the plus and minus buttons by a unit price fixed at opening. A
 * purchase moves the cost out of g_nCoin and the boosters into g_nBoosterCount, saves and closes;
 * without enough coins the shop opens as a child instead. The coin label keeps its own value,
 * m_nShownCoins, which a timer moves towards g_nCoin once startUpdate() is called.
 */
#include "rewards/BuyBooster.h"

#include <string>

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "rewards/RewardRefresh.h"
#include "rewards/ShopLayer.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

const int nPriceBooster[5] = {100, 150, 500, 1000, 1000};

namespace {
constexpr const char* kCoinCount = "updateInfos";
}

BuyBooster* BuyBooster::create(int index) {
    // init() and onGetBooster() index their arrays with this value without checking it again.
    if (index < 0 || index >= kInGameBoosterCount) return nullptr;
    return createNode<BuyBooster>(index);
}

bool BuyBooster::init() {
    Layer::init();
    // The options are back key off, timeline on, map lock off, so LevelLayer's bars are left
    // alone.
    if (!loadLayout("propsLayer.csb", "Panel_booster", Options{false, true, false})) return false;
    Node* bg = background();
    m_nQuantity = 1;
    m_nPrice = nPriceBooster[m_nIndex];
    m_nShownCoins = g_nCoin;
    m_nStep = 0;
    m_close = bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    bindButton(bg, "Button_shop", [this](Ref* s) { onAddCoin(s); });
    m_buy = bindButton(bg, "Button_buy", [this](Ref* s) { onGetBooster(s); });
    m_add = bindButton(bg, "Button_add", [this](Ref* s) { onAdd(s); });
    m_sub = bindButton(bg, "Button_sub", [this](Ref* s) { onSub(s); });
    m_coins = find(bg, "Bfl_coin_cnt");
    m_count = find(bg, "Bfl_count");
    setText(m_coins, std::to_string(m_nShownCoins));
    setText(m_count, "1");
    setText(find(bg, "Bfl_price"), "*" + std::to_string(m_nPrice));
    for (int k = 0; k < kInGameBoosterCount; ++k)
        show(find(bg, "Image_item" + std::to_string(k)), k == m_nIndex);
    finishOpening();
    scheduleOnce([this](float) { showChatDelay(); }, 0.2f, "showChatDelay");
    return true;
}

void BuyBooster::onAdd(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    if (m_nQuantity >= kMaxQuantity) return;
    ++m_nQuantity;
    setText(m_count, std::to_string(m_nQuantity));
}

void BuyBooster::onSub(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    if (m_nQuantity <= 1) return;
    --m_nQuantity;
    setText(m_count, std::to_string(m_nQuantity));
}

void BuyBooster::openShop() {
    // As a child of this dialog the shop is found by busyWithReward(), which holds back onClose()
    // while the shop owes a reward.
    if (ShopLayer* shop = ShopLayer::create(0)) addChild(shop, kShopZOrder);
    SDKUtil::addUserEvent("shop", "gone");
}

void BuyBooster::onGetBooster(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    // The dialog stays on screen during the closing slide; without this test a second tap could
    // charge again.
    if (m_closing) return;
    const int cost = m_nQuantity * m_nPrice;
    // Three boosters at 500 cost 1500: with 1500 coins the purchase leaves 0, with 1499 nothing is
    // taken and the shop opens.
    if (g_nCoin - cost < 0) {
        openShop();
        return;
    }
    g_nCoin -= cost;
    g_nBoosterCount[m_nIndex] += m_nQuantity;
    saveProgressNow();
    for (Node* b : {m_close, m_buy, m_add, m_sub}) enable(b, false);
    onClose(nullptr);
    SDKUtil::setBuyBooster(m_nIndex + 4);
}

void BuyBooster::onAddCoin(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openShop();
}

// The label counts to the new total in about a second. It never shows more (or fewer) coins
// than the player holds, and a change under 20 coins still reaches the total.
void BuyBooster::startUpdate() {
    if (m_nShownCoins == g_nCoin) return;
    const int difference = g_nCoin - m_nShownCoins;
    // From 100 shown to 350 held the step is 250 / 20 = 12, and the 21st tick reaches 352, which
    // updateInfos() cuts to 350. A difference of 15 divides to 0, hence the minimum step of 1.
    m_nStep = difference / 20;
    if (m_nStep == 0) m_nStep = difference > 0 ? 1 : -1;
    schedule([this](float dt) { updateInfos(dt); }, 0.05f, kCoinCount);
}

void BuyBooster::updateInfos(float) {
    m_nShownCoins += m_nStep;
    // Compares with the live g_nCoin, not a total stored at the start, so the count ends on the
    // current amount.
    if ((m_nStep > 0 && m_nShownCoins >= g_nCoin) || (m_nStep < 0 && m_nShownCoins <= g_nCoin) ||
        m_nStep == 0) {
        m_nShownCoins = g_nCoin;
        m_nStep = 0;
        unschedule(kCoinCount);
    }
    setText(m_coins, std::to_string(m_nShownCoins));
}

void BuyBooster::showChatDelay() {
    SDKUtil::addUserEvent("shop", "visible");
}

void BuyBooster::onClose(Ref* sender) {
    if (m_closing || busyWithReward()) return;
    if (sender) playEffect(kEffectButton);
    m_closing = true;
    if (levelInPlay()) {
        // The pause ends and the level is told before the slide starts, not when it finishes.
        g_GamePause = false;
        if (GameLayer* level = GameLayer::getInstance()) {
            level->startUpdate();
            level->updateBooster(nullptr);
        }
    }
    SDKUtil::addUserEvent("shop", "gone");
    Node* moving = background() ? background() : layoutRoot();
    // With no node to carry the motion its final callback would never run, so the dialog is
    // removed directly.
    if (!moving) {
        closeDlg();
        return;
    }
    moving->runAction(Sequence::create(MoveTo::create(0.15f, Vec2(VIRT_WIDTH * 0.5f, -VIRT_HEIGHT)),
                                       CallFunc::create([this] { closeDlg(); })));
}
