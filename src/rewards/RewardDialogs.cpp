#include "rewards/RewardDialogs.h"

#include "rewards/Backpack.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/PlaceholderPanel.h"
#include "rewards/ShopLayer.h"
#include "rewards/SpinLayer.h"
#include "shell/LevelLayer.h"

void installRewardDialogs() {
    LevelLayer::setDialogOpener(MapDialog::BuyLives,
                                [](int) -> platform::Node* { return BuyLifeLayer::create(); });
    LevelLayer::setDialogOpener(MapDialog::Shop,
                                [](int mode) -> platform::Node* { return ShopLayer::create(mode); });
    LevelLayer::setDialogOpener(MapDialog::Spin,
                                [](int mode) -> platform::Node* { return SpinLayer::create(mode); });
    LevelLayer::setDialogOpener(MapDialog::Backpack,
                                [](int) -> platform::Node* { return Backpack::create(); });
    struct Missing {
        MapDialog which;
        const char* title;
    };
    const Missing missing[] = {{MapDialog::SignIn, "Daily sign-in"},
                               {MapDialog::Today, "Daily quests"},
                               {MapDialog::Star, "Star rewards"},
                               {MapDialog::Daily, "Daily gift"}};
    for (const Missing& m : missing) {
        if (LevelLayer::hasDialogOpener(m.which)) continue;
        const char* title = m.title;
        LevelLayer::setDialogOpener(
            m.which, [title](int) -> platform::Node* { return PlaceholderPanel::create(title); });
    }
}
