#include "rewards/RewardDialogs.h"

#include "rewards/DailyGift.h"
#include "rewards/SignLayer.h"
#include "rewards/StarLayer.h"
#include "rewards/TodayLayer.h"
#include "shell/LevelLayer.h"

void installRewardDialogs() {
    LevelLayer::setDialogOpener(MapDialog::SignIn, [](int) -> platform::Node* { return SignLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Star, [](int) -> platform::Node* { return StarLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Daily, [](int) -> platform::Node* { return DailyGift::create(); });
    LevelLayer::setDialogOpener(MapDialog::Today, [](int) -> platform::Node* { return TodayLayer::create(); });
}
