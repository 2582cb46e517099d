// Buying an in-game booster: quantities 1 to 10, the price of ten of the dearest booster
// with one coin too few, the coin label counting to the total after the shop, and the
// backpack listing what the player owns.
#include "rewards/BuyBooster.h"

#include "../shell/ShellTestSupport.h"
#include "RewardTestSupport.h"
#include "rewards/Backpack.h"
#include "rewards/ShopLayer.h"

namespace {

using rewardtest::RewardTest;

class BuyBoosterTest : public RewardTest {
protected:
    // Opens a dialog on one scene, made at the first call and shared by later calls in the same
    // test. An index that create refuses gives null, which is returned without being added.
    BuyBooster* open(int index) {
        if (!scene) {
            scene = platform::Scene::create();
            platform::Director::getInstance()->runWithScene(scene);
        }
        BuyBooster* dialog = BuyBooster::create(index);
        if (dialog) scene->addChild(dialog, DialogFrame::kMapZOrder);
        return dialog;
    }
    platform::ui::Button* part(BuyBooster* d, const char* name) {
        return button(d, {"Panel_booster", "Image_bg", name});
    }
    platform::Scene* scene = nullptr;
};

TEST_F(BuyBoosterTest, TenOfTheDearestBoosterCostTenThousandAndOneCoinLessOpensTheShopInstead) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{10000, true}, {9999, false}};
    for (const Case& c : cases) {
        // Coins and stock are set before the dialog opens, so that it is built with them.
        g_nCoin = c.coins;
        g_nBoosterCount[3] = 2;
        BuyBooster* dialog = open(3);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(at(dialog, {"Panel_booster", "Image_bg", "Bfl_price"})), "*1000");
        // Twelve presses from 1 would reach 13; the limit holds the quantity at 10, for a price of
        // 10 * 1000 = 10000.
        for (int i = 0; i < 12; ++i) click(part(dialog, "Button_add"));
        EXPECT_EQ(dialog->quantity(), 10);
        click(part(dialog, "Button_buy"));
        if (c.bought) {
            EXPECT_EQ(g_nCoin, 0);
            // The 2 owned before plus the 10 bought.
            EXPECT_EQ(g_nBoosterCount[3], 12);
            EXPECT_EQ(storedInt("BoosterCount_3"), 12) << "saved at once";
            EXPECT_EQ(storedInt("coin"), 0);
            EXPECT_EQ(host->count({"pay_booster", "\"7\""}), 1);
            // The dialog stays on the screen for a moment while it closes; the disabled button
            // keeps a second press from buying again.
            EXPECT_FALSE(part(dialog, "Button_buy")->isEnabled());
            seconds(0.2f);
            EXPECT_EQ(top<BuyBooster>(), nullptr) << "closed in 0.15 s";
        } else {
            // A purchase that cannot be paid in full takes nothing and gives nothing, not even the
            // nine boosters that 9999 coins would cover.
            EXPECT_EQ(g_nCoin, 9999);
            EXPECT_EQ(g_nBoosterCount[3], 2);
            ShopLayer* shop = top<ShopLayer>();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getParent(), dialog);
            EXPECT_EQ(shop->getLocalZOrder(), BuyBooster::kShopZOrder);
            // After the refusal the dialog is still open, with the shop as its child, so removing
            // it takes both away.
            dialog->removeFromParent();
        }
    }
}

TEST_F(BuyBoosterTest, TheQuantityStaysBetweenOneAndTen) {
    BuyBooster* dialog = open(0);
    platform::Node* count = at(dialog, {"Panel_booster", "Image_bg", "Bfl_count"});
    click(part(dialog, "Button_sub"));
    EXPECT_EQ(dialog->quantity(), 1);
    EXPECT_EQ(text(count), "1");
    // Nine presses go from 1 to exactly 10, so the press after the loop is the first one over the
    // limit.
    for (int i = 0; i < 9; ++i) click(part(dialog, "Button_add"));
    EXPECT_EQ(text(count), "10");
    click(part(dialog, "Button_add"));
    EXPECT_EQ(dialog->quantity(), 10);
    EXPECT_EQ(text(count), "10");
    // One press down from the limit gives 9 at once: the extra press above was dropped, not stored
    // up.
    click(part(dialog, "Button_sub"));
    EXPECT_EQ(text(count), "9");
}

TEST_F(BuyBoosterTest, OnlyTheSoldBoostersPictureShowsAndAnIndexOutsideTheFiveOpensNothing) {
    BuyBooster* dialog = open(2);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(
            shown(at(dialog, {"Panel_booster", "Image_bg", ("Image_item" + std::to_string(k)).c_str()})),
            k == 2);
    // The valid indices are 0 to 4, so these are the nearest ones outside on either side.
    EXPECT_EQ(BuyBooster::create(5), nullptr);
    EXPECT_EQ(BuyBooster::create(-1), nullptr);
}

// The large change needs big steps to finish in time, while the changes of 10, one down and one
// up, would show a step that jumps past the total or rounds down to nothing.
TEST_F(BuyBoosterTest, TheCoinLabelCountsToTheNewTotalWithoutPassingItEvenForASmallChange) {
    struct Case {
        int before, after;
    } cases[] = {{100, 19100}, {5000, 4990}, {300, 310}};
    for (const Case& c : cases) {
        g_nCoin = c.before;
        BuyBooster* dialog = open(1);
        platform::Node* label = at(dialog, {"Panel_booster", "Image_bg", "Bfl_coin_cnt"});
        // The total changes after the dialog has opened, so the label still shows the old amount
        // when startUpdate begins the count.
        g_nCoin = c.after;
        dialog->startUpdate();
        const bool up = c.after > c.before;
        // The label is read after each frame, because an overshoot corrected later would not show
        // in the final text. The count has these 80 frames to reach the exact total.
        for (int tick = 0; tick < 80; ++tick) {
            frames(1);
            const int shownNow = std::stoi(text(label));
            EXPECT_TRUE(up ? shownNow <= c.after : shownNow >= c.after) << shownNow;
        }
        EXPECT_EQ(text(label), std::to_string(c.after)) << c.before << " to " << c.after;
        dialog->removeFromParent();
    }
}

TEST_F(BuyBoosterTest, TheHostHearsTheDialogIsVisibleAfterAFifthOfASecondAndGoneOnClosing) {
    BuyBooster* dialog = open(0);
    // A fifth of a second is 12 frames at 60 a second; 11 and then 13 frames check either side of
    // it without depending on the exact frame.
    frames(11);
    EXPECT_EQ(host->count({"\"shop\"", "\"visible\""}), 0);
    frames(2);
    EXPECT_EQ(host->count({"\"shop\"", "\"visible\""}), 1);
    click(part(dialog, "Button_close"));
    EXPECT_EQ(host->count({"\"shop\"", "\"gone\""}), 1);
}

TEST_F(BuyBoosterTest, TheBackpackListsPreLevelThenInGameBoosters) {
    // Scaled by ten, these make label k read k * 10 across both rows, so two counts in each
    // other's place, or the rows in the wrong order, would show.
    const int pre[] = {1, 2, 3};
    const int inGame[] = {4, 5, 6, 7, 8};
    for (int i = 0; i < 3; ++i) g_nBoosterBFCount[i] = pre[i] * 10;
    for (int i = 0; i < 5; ++i) g_nBoosterCount[i] = inGame[i] * 10;
    LevelLayer* map = showMap();
    map->addBackpack(map);
    seconds(0.6f);
    Backpack* bag = top<Backpack>();
    ASSERT_NE(bag, nullptr);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(text(at(bag, {"Panel_bp", "Image_bg", ("Bfl_" + std::to_string(k)).c_str()})),
                  std::to_string(k * 10));
    // The map counts as busy from the opening of the backpack until its close button is pressed;
    // the ignored key in between must not end that.
    EXPECT_TRUE(map->isBusy());
    pressKey(6);
    EXPECT_EQ(top<Backpack>(), bag) << "the backpack has no back key";
    click(button(bag, {"Panel_bp", "Image_bg", "Button_close"}));
    EXPECT_FALSE(map->isBusy());
}

// Each heading stands over its own row: the three pre-level boosters under "Before a level",
// the five in-game ones under "In a level", each count under its picture.
TEST_F(BuyBoosterTest, TheBackpackRowsLieUnderTheirHeadings) {
    LevelLayer* map = showMap();
    map->addBackpack(map);
    seconds(0.6f);
    Backpack* bag = top<Backpack>();
    ASSERT_NE(bag, nullptr);
    auto box = [bag](const std::string& name) {
        return shelltest::screenBox(at(bag, {"Panel_bp", "Image_bg", name.c_str()}));
    };
    // Pictures and counts are numbered 1 to 8 through both rows, so first and last pick out a
    // heading's own boosters.
    struct Row {
        const char* heading;
        const char* caption;
        int first, last;
    } rows[] = {{"Text_pre", "Before a level", 1, 3}, {"Text_in", "In a level", 4, 8}};
    // The lowest edge met so far, with y growing upwards. It starts at the bottom of the title and
    // drops to the counts of each row, so the second heading has to clear the whole first row.
    float floor = box("Text_title").getMinY();
    for (const Row& r : rows) {
        EXPECT_EQ(text(at(bag, {"Panel_bp", "Image_bg", r.heading})), r.caption);
        platform::Rect heading = box(r.heading);
        EXPECT_LE(heading.getMaxY(), floor) << r.heading << " lies below what is above it";
        const platform::Rect left = box("Image_tool" + std::to_string(r.first));
        const platform::Rect right = box("Image_tool" + std::to_string(r.last));
        // The heading is centred on the span from the row's first picture to its last, with 2
        // units of tolerance.
        EXPECT_NEAR(heading.getMidX(), (left.getMidX() + right.getMidX()) / 2, 2) << r.heading << " centred";
        for (int k = r.first; k <= r.last; ++k) {
            platform::Rect picture = box("Image_tool" + std::to_string(k));
            platform::Rect count = box("Bfl_" + std::to_string(k));
            EXPECT_LE(picture.getMaxY(), heading.getMinY()) << "booster " << k << " under " << r.heading;
            EXPECT_NEAR(picture.getMidY(), left.getMidY(), 0.5f) << "booster " << k << " in its row";
            EXPECT_LE(count.getMaxY(), picture.getMinY()) << "count " << k;
            // A count may be wider than its picture, by up to 8 units on each side.
            EXPECT_GE(count.getMinX(), picture.getMinX() - 8) << "count " << k;
            EXPECT_LE(count.getMaxX(), picture.getMaxX() + 8) << "count " << k;
            // The first picture of a row has no left neighbour; in the second row, number k - 1
            // would be the last picture of the row above.
            if (k > r.first) {
                EXPECT_LT(box("Image_tool" + std::to_string(k - 1)).getMaxX(), picture.getMinX()) << "booster " << k;
            }
            floor = std::min(floor, count.getMinY());
        }
    }
    // After both rows floor is the bottom of the lowest count, so this one comparison covers the
    // lower edge of the whole list.
    EXPECT_GE(floor, shelltest::screenBox(at(bag, {"Panel_bp", "Image_bg"})).getMinY()) << "all inside the panel";
}

}  // namespace
