// BuyBooster: sells one in-game booster for coins, 1 to 10 at a time, when the player taps a
// booster they have none of during a level. Too few coins open the coin shop on top; when the
// shop closes the coin label here counts to the new total. A purchase is saved at once.
#pragma once

#include "rewards/DialogFrame.h"

class BuyBooster : public DialogFrame {
public:
    static constexpr int kMaxQuantity = 10;
    static constexpr int kShopZOrder = 2;

    // None for an index outside 0 to 4.
    static BuyBooster* create(int index);
    bool init() override;

    int quantity() const { return m_nQuantity; }
    int shownCoins() const { return m_nShownCoins; }
    int unitPrice() const { return m_nPrice; }

    void onAdd(platform::Ref* sender);
    void onSub(platform::Ref* sender);
    void onGetBooster(platform::Ref* sender);  // "Button_buy"
    void onAddCoin(platform::Ref* sender);     // "Button_shop"
    void startUpdate();                        // a closing coin shop changed the coins
    void updateInfos(float dt);
    void showChatDelay();           // tells the host the dialog is visible
    void showAd(platform::Ref*) {}  // this dialog offers no video
    void onClose(platform::Ref* sender) override;

    explicit BuyBooster(int index) : m_nIndex(index) {}

private:
    void openShop();

    int m_nIndex;
    int m_nQuantity = 1;
    int m_nPrice = 0;
    int m_nShownCoins = 0;
    int m_nStep = 0;
    platform::Node* m_coins = nullptr;
    platform::Node* m_count = nullptr;
    platform::Node* m_close = nullptr;
    platform::Node* m_buy = nullptr;
    platform::Node* m_add = nullptr;
    platform::Node* m_sub = nullptr;
};

// Unit price of each in-game booster, by booster index.
extern const int nPriceBooster[5];
