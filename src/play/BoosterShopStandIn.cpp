/*
 * Shows a small panel that sells one unit of a single booster for coins. create loads the layout,
 * fills in price and coins and wires two buttons; buying changes the global coin and booster
 * counts, and both a purchase and the close button end in onClose, which resumes play and removes
 * the panel. m_closing is the state they share, so the panel pays out and closes at most once.
 */
#include "play/BoosterShopStandIn.h"

#include <string>

#include "board/BoardSound.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Label.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/InGameBoosters.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
constexpr const char* kLayout = "boosterShopStandIn.csb";
constexpr int kSoundButton = 12;
}  // namespace

BoosterShopStandIn* BoosterShopStandIn::create(int booster) {
    auto* shop = new BoosterShopStandIn();
    if (!shop->init() || !shop->build(booster)) {
        delete shop;
        return nullptr;
    }
    shop->autorelease();
    return shop;
}

bool BoosterShopStandIn::build(int booster) {
    // Checked first, since the index is used for the price here and for the stock when buying.
    if (booster < 0 || booster >= kInGameBoosterCount) return false;
    m_booster = booster;
    Node* layout = CSLoader::createNode(kLayout);
    if (!layout) return false;
    Node* panel = layout->getChildByName("Panel_booster");
    Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
    if (!bg) return false;
    // The layout holds a picture per booster; just the one for sale stays visible, and a missing
    // picture is skipped.
    for (int i = 0; i < kInGameBoosterCount; ++i)
        if (Node* item = bg->getChildByName("Image_item" + std::to_string(i))) item->setVisible(i == booster);
    if (auto* price = bg->getChildByName<ui::TextBMFont>("Bfl_price"))
        price->setString("*" + std::to_string(nPriceBooster[booster]));
    if (auto* coins = bg->getChildByName<ui::TextBMFont>("Bfl_coin_cnt"))
        coins->setString(std::to_string(g_nCoin));
    auto* buy = bg->getChildByName<ui::Widget>("Button_buy");
    auto* close = bg->getChildByName<ui::Widget>("Button_close");
    // Both buttons are required, unlike the texts above, which may be absent.
    if (!buy || !close) return false;
    buy->addClickEventListener([this](Ref*) { onGetBooster(); });
    close->addClickEventListener([this](Ref*) {
        // The sound is played here and not in onClose, because onGetBooster plays it too before
        // closing; a purchase would otherwise sound twice.
        playBoardSound(kSoundButton);
        onClose();
    });
    m_buy = buy;
    m_close = close;
    addChild(layout);
    if (ActionTimeline* timeline = CSLoader::createTimeline(kLayout)) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    return true;
}

bool BoosterShopStandIn::onGetBooster() {
    playBoardSound(kSoundButton);
    // The panel outlives onClose until its removal action runs, so a second press in that time
    // must not charge again.
    if (m_closing) return false;
    int price = nPriceBooster[m_booster];
    // Having exactly the price is enough: 10 coins buy a booster costing 10 and leave 0.
    if (g_nCoin < price) {
        // No coin shop to send the player to yet: say so over the panel.
        Label* notice =
            Label::createWithBMFont("font/score_white.fnt", "Not enough coins", TextHAlignment::CENTER);
        notice->setPosition(VIRT_WIDTH / 2.f, VIRT_HEIGHT * 0.3f);
        addChild(notice, 10);
        // The notice removes itself after 1.8 seconds, while the panel stays open.
        notice->runAction(
            Sequence::create(DelayTime::create(1.5f), FadeOut::create(0.3f), RemoveSelf::create()));
        return false;
    }
    g_nCoin -= price;
    g_nBoosterCount[m_booster] += 1;
    // The reported number is the booster index shifted by 4, so booster 0 is sent as 4.
    SDKUtil::setBuyBooster(m_booster + 4);
    onClose();
    return true;
}

void BoosterShopStandIn::onClose() {
    if (m_closing) return;
    m_closing = true;
    // The panel can also close with no play screen present; then there is nothing to resume.
    if (GameLayer* play = GameLayer::getInstance()) {
        play->closeBoosterShop();
        play->startUpdate();
    }
    // Gone on the next frame: the button that closed it is still handling its touch.
    setVisible(false);
    runAction(RemoveSelf::create());
}
