// BoosterShopStandIn: what a touch on an empty booster opens until the booster shop exists. It
// says the shop comes later and sells one booster at the shop's unit price; closing it (or
// buying) lets play go on. Built from "boosterShopStandIn.csb".
#pragma once

#include "platform/Scene.h"

class BoosterShopStandIn : public platform::Layer {
public:
    static BoosterShopStandIn* create(int booster);

    int booster() const { return m_booster; }
    platform::Node* buyButton() const { return m_buy; }
    platform::Node* closeButton() const { return m_close; }
    // Pays the unit price for one booster when the coins allow it, then closes. Returns
    // whether it was bought.
    bool onGetBooster();
    void onClose();

private:
    bool build(int booster);

    int m_booster = 0;
    platform::Node* m_buy = nullptr;
    platform::Node* m_close = nullptr;
    bool m_closing = false;
};
