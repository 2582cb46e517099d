// ShopLayer: the coin shop. Six coin packs are bought through the host's purchase flow; the
// coins of a paid pack are added, saved and shown at once and the shop stays open. A corner
// offers today's free spins of one lucky wheel (mode 0 the coin wheel, 1 the booster wheel)
// for a rewarded video, with the wheel's cool-down counting down. The shop only reads the
// wheel counters; the wheel writes them and reports them back through updateData.
#pragma once

#include "rewards/DialogFrame.h"
#include "rewards/WatchAD.h"

class SpinLayer;

class ShopLayer : public DialogFrame {
public:
    static constexpr int kPackCount = 6;
    static constexpr int kFromBuyBoosterZOrder = 2;  // opened by the buy-booster dialog
    static constexpr int kResetCooldown = 90;        // shown as "01:30"

    static ShopLayer* create(int mode);
    bool init() override;

    int mode() const { return m_nMode; }
    int spinsLeft() const { return m_nSpinsLeft; }
    int coolDown() const { return m_nCoolDown; }
    WatchAD* videoPanel() const { return m_pWatch.get(); }

    void onBuy(platform::Ref* sender, int index);  // pack 0 to 5
    void BuyProductResult(int coins, int result);
    void updateData(int spinsLeft, int coolDown);
    void showAd(platform::Ref* sender);  // "Button_ad": the wheel, which asks for its own video
    void showAdFinsh();                  // a video watched in the panel: the wheel spins at once
    void updateTime(float dt);
    void onClose(platform::Ref* sender) override;
    // The shop's own wheel, while one is open.
    SpinLayer* openWheelDialog() const;

    explicit ShopLayer(int mode) : m_nMode(mode) {}

protected:
    void hasAdReturn(int result) override;
    void onVideoReady() override;

private:
    void UpdateAd();
    void openWheel(int spinMode);
    bool panelShown() const;

    int m_nMode;
    int m_nSpinsLeft = 0;
    int m_nCoolDown = 0;
    platform::RefPtr<WatchAD> m_pWatch;  // kept after it has closed itself
    platform::Node* m_adButton = nullptr;
    platform::Node* m_time = nullptr;
    platform::Node* m_count = nullptr;
    platform::Node* m_titleOk = nullptr;
    platform::Node* m_left = nullptr;
    platform::Node* m_tom = nullptr;
};
