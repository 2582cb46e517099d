/*
 * Registers one factory for each map dialog, so the map asks by MapDialog value and receives a
 * plain Node. The factories run only when a dialog is opened; installing them creates none.
 */
#include "rewards/RewardDialogs.h"

#include "rewards/Backpack.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/DailyGift.h"
#include "rewards/ShopLayer.h"
#include "rewards/SignLayer.h"
#include "rewards/SpinLayer.h"
#include "rewards/StarLayer.h"
#include "rewards/TodayLayer.h"
#include "shell/LevelLayer.h"

// A factory may return null, for example DailyGift without gift records, and the lambda passes
// that on to the map.
void installRewardDialogs() {
    LevelLayer::setDialogOpener(MapDialog::BuyLives,
                                [](int) -> platform::Node* { return BuyLifeLayer::create(); });
    // The mode picks one of the two shops; ShopLayer::create turns each value other than 1 into 0.
    LevelLayer::setDialogOpener(MapDialog::Shop,
                                [](int mode) -> platform::Node* { return ShopLayer::create(mode); });
    // Here the mode goes on unchanged to the wheel.
    LevelLayer::setDialogOpener(MapDialog::Spin,
                                [](int mode) -> platform::Node* { return SpinLayer::create(mode); });
    LevelLayer::setDialogOpener(MapDialog::Backpack,
                                [](int) -> platform::Node* { return Backpack::create(); });
    LevelLayer::setDialogOpener(MapDialog::SignIn,
                                [](int) -> platform::Node* { return SignLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Today,
                                [](int) -> platform::Node* { return TodayLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Star, [](int) -> platform::Node* { return StarLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Daily, [](int) -> platform::Node* { return DailyGift::create(); });
}
