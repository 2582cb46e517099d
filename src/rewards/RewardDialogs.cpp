#include "rewards/RewardDialogs.h"

#include "rewards/SignLayer.h"
#include "shell/LevelLayer.h"

void installRewardDialogs() {
    LevelLayer::setDialogOpener(MapDialog::SignIn, [](int) -> platform::Node* { return SignLayer::create(); });
}
