// BuyLifeLayer: the buy-lives dialog of the map. It refills all five lives for 1500 coins
// (too few coins open the coin shop on top instead) and, while today's life videos last and
// no unlimited lives run, slides in a watch-a-video panel that gives one life for a video.
#pragma once

#include "rewards/DialogFrame.h"
#include "rewards/WatchAD.h"

class BuyLifeLayer : public DialogFrame {
public:
    static constexpr int kRefillPrice = 1500;
    static constexpr int kShopZOrder = 3;

    static BuyLifeLayer* create();
    bool init() override;

    void onBuy(platform::Ref* sender);  // "Button_fill"
    void onClose(platform::Ref* sender) override;
    WatchAD* videoPanel() const { return m_pWatch.get(); }

protected:
    void onVideoReady() override;

private:
    void addAdUI();
    void UpdateAd();
    platform::RefPtr<WatchAD> m_pWatch;  // kept after it has closed itself
};
