// The map's bars with the real dialogs behind them: every button opens its dialog on the map
// (the daily ones included), the map is busy while one is open, and
// the coin label counts to a new total, restarting from what it shows when the coins change
// again mid-count.
#include "RewardTestSupport.h"
#include "platform/Label.h"
#include "rewards/Backpack.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/DailyGift.h"
#include "rewards/ShopLayer.h"
#include "rewards/SignLayer.h"
#include "rewards/SpinLayer.h"
#include "rewards/StarLayer.h"
#include "rewards/TodayLayer.h"
#include "shell/DataFiles.h"

namespace {

using rewardtest::RewardTest;

class MapBarsTest : public RewardTest {
protected:
    // The map's bar button of that name (buttons are named after their handlers).
    platform::Node* barButton(const std::string& name) {
        std::function<platform::Node*(platform::Node*)> find = [&](platform::Node* n) -> platform::Node* {
            if (n->getName() == name) return n;
            for (platform::Node* c : n->getChildren())
                if (platform::Node* f = find(c)) return f;
            return nullptr;
        };
        for (platform::Node* bar : LevelLayer::g_levellayer->barNodes())
            if (platform::Node* f = bar ? find(bar) : nullptr) return f;
        return nullptr;
    }
    std::string coinLabel() {
        auto* label = dynamic_cast<platform::Label*>(barButton("Bfl_coin"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(MapBarsTest, EveryBarButtonOpensItsDialogAndTheMapIsBusyUntilItCloses) {
    readDailyGifts();
    g_nTime = 3000;
    g_nLife = 1;
    LevelLayer* map = showMap();
    struct Case {
        const char* button;
        std::function<DialogFrame*()> opened;
    } cases[] = {
        {"onBuyLife", [this] { return top<BuyLifeLayer>(); }},
        {"onAddCoin",
         [this]() -> DialogFrame* {
             auto* s = top<ShopLayer>();
             return s && s->mode() == 0 ? s : nullptr;
         }},
        {"onShop",
         [this]() -> DialogFrame* {
             auto* s = top<ShopLayer>();
             return s && s->mode() == 1 ? s : nullptr;
         }},
        {"onSlot",
         [this]() -> DialogFrame* {
             auto* s = top<SpinLayer>();
             return s && s->wheel() == 0 ? s : nullptr;
         }},
        {"onSign", [this] { return top<SignLayer>(); }},
        {"onToday", [this] { return top<TodayLayer>(); }},
        {"onStar", [this] { return top<StarLayer>(); }},
        {"onDaily", [this] { return top<DailyGift>(); }},
    };
    for (const Case& c : cases) {
        platform::Node* b = barButton(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        tap(b);
        frames(1);
        DialogFrame* dialog = c.opened();
        ASSERT_NE(dialog, nullptr) << c.button;
        EXPECT_EQ(dialog->getLocalZOrder(), DialogFrame::kMapZOrder) << c.button;
        EXPECT_TRUE(map->isBusy()) << c.button;
        pressKey(6);
        EXPECT_FALSE(map->isBusy()) << c.button << ": the bars are back when the closing starts";
        seconds(1);
    }
    tap(barButton("showBackpackUI"));
    seconds(0.6f);
    tap(barButton("addBackpack"));
    seconds(0.1f);
    EXPECT_NE(top<Backpack>(), nullptr);
}

TEST_F(MapBarsTest, TheCoinLabelCountsToTheNewTotalAndRestartsFromWhereItIs) {
    g_nCoin = 1000;
    LevelLayer* map = showMap();
    EXPECT_EQ(coinLabel(), "1000");
    g_nCoin = 3000;
    map->startUpdate();
    seconds(0.5f);
    const int midway = map->shownCoins();
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 3000);
    g_nCoin = 500;  // spent while counting
    map->startUpdate();
    frames(4);  // one count step
    EXPECT_LT(map->shownCoins(), midway) << "the count turns from where it was";
    seconds(1.1f);
    EXPECT_EQ(map->shownCoins(), 500);
    EXPECT_EQ(coinLabel(), "500");
}

}  // namespace
