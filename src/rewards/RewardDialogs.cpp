#include "rewards/RewardDialogs.h"

#include "rewards/SignLayer.h"
#include "rewards/StarLayer.h"
#include "shell/LevelLayer.h"

void installRewardDialogs() {
    LevelLayer::setDialogOpener(MapDialog::SignIn, [](int) -> platform::Node* { return SignLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Star, [](int) -> platform::Node* { return StarLayer::create(); });
}
