// The coin shop in a level: a continue the player cannot afford opens it over the failure
// dialog; a pack bought there pays for the continue.
#include <gtest/gtest.h>

#include "../play/PlayHarness.h"
#include "rewards/DialogFrame.h"
#include "rewards/ShopLayer.h"

namespace {

using playtest::PlayHarness;

ShopLayer* openShop(GameLayer* screen) {
    for (DialogFrame* d : DialogFrame::openDialogs(screen))
        if (auto* shop = dynamic_cast<ShopLayer*>(d)) return shop;
    return nullptr;
}

TEST(ShopInLevel, TooFewCoinsForAContinueOpenTheShopAndAPackBoughtThereBuysIt) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_two_slots.tmx"));
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    ASSERT_EQ(h.settle(30), ScreenPlay::State::Failed);
    count_cj_1 = 0;  // no free-spin offer over the packs
    g_nCoin = 100;
    EXPECT_FALSE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    ShopLayer* shop = openShop(h.screen());
    ASSERT_NE(shop, nullptr);
    shop->onBuy(nullptr, 0);
    h.play().stepSeconds(1.5f);
    EXPECT_EQ(g_nCoin, 1700);
    shop->onClose(nullptr);
    h.play().stepSeconds(1);
    EXPECT_EQ(openShop(h.screen()), nullptr);
    ASSERT_EQ(h.screen()->openFailureKind(), FAIL_MOVES) << "the failure dialog waits beneath";
    EXPECT_TRUE(h.play().answerFailure(ScreenPlay::Answer::Coins));
    EXPECT_EQ(g_nCoin, 1450);
}

}  // namespace
