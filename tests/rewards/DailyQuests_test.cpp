// Daily quests: the area for the player's level, the weighted draw, the three slots opened one
// after the other, a destroyed piece counting for one slot only, and a day without quests.
#include "rewards/DailyQuests.h"

#include <cstdlib>

#include "DailyTestSupport.h"
#include "rewards/TodayLayer.h"
#include "shell/DataFiles.h"

namespace {

using dailytest::DailyTest;

// Builds quest areas in memory and follows them from the choice of area, through the weighted
// draw, to the three slots of the daily dialog. The day's progress sits in the global d_ms, which
// the piece counter writes and the dialog shows, so counting goes on while the dialog is closed.
// Slots open in order, and collecting one reward opens the next. The last test reads the shipped
// quest file instead and checks the rules the draw depends on.
DailyLevel area(int level, std::vector<Daily> quests = {}) {
    DailyLevel a;
    a.QuestLevel = level;
    a.quests = std::move(quests);
    return a;
}

// The element is numbered from 0 here, while the piece counter takes it from 1. The weight only
// has meaning next to those of the other quests in the same area.
Daily quest(int element, int need, int rewardId, int amount, int weight) {
    Daily q;
    q.NeedElementId = element;
    q.NeedNum = need;
    q.RewardId = rewardId;
    q.RewardNum = amount;
    q.weight = weight;
    return q;
}

class DailyQuestsTest : public DailyTest {
protected:
    void TearDown() override {
        m_dailyItems.clear();
        DailyTest::TearDown();
    }
    platform::Node* slot(TodayLayer* d, int k) const { return d->slotPanel(k); }
    platform::Node* playing(TodayLayer* d, int k) const { return child(slot(d, k), "Node_playing"); }
    void clear(int element, int n) {
        // The counter numbers elements from 1, so a quest for element 4 is fed with 5.
        for (int i = 0; i < n; ++i) countDailyQuest(element + 1);
    }
};

TEST_F(DailyQuestsTest, TheAreaIsTheNearestAtOrBelowThePlayersLevelFirstInFileOrder) {
    struct Case {
        std::vector<int> levels;
        int player;
        int chosen;
    } cases[] = {
        {{1, 10, 20}, 23, 2}, {{1, 20, 20}, 23, 1},  // two areas at level 20: the first wins
        {{1, 10, 20}, 10, 1}, {{5, 10}, 3, -1},      // every area lies above the player
        {{100}, 700, -1},                            // 500 or more levels below never counts
        {{}, 23, -1},
    };
    for (const Case& c : cases) {
        m_dailyItems.clear();
        for (int l : c.levels) m_dailyItems.push_back(area(l, {quest(0, 10, 8, 50, 1)}));
        // The result is an index into m_dailyItems, not a level, and -1 means no area fits. For
        // areas 1, 10 and 20, a player at 23 gets index 2 and a player at exactly 10 gets index 1.
        EXPECT_EQ(chooseQuestArea(c.player), c.chosen) << "player at level " << c.player;
    }
}

TEST_F(DailyQuestsTest, TheDrawTakesTheFirstQuestWhoseRunningWeightReachesR) {
    // The weights 5, 3 and 2 give running sums of 5, 8 and 10. With r = 6 the first sum is too
    // small and the second reaches it, so quest 1 is picked. A value equal to a sum still belongs
    // to that quest.
    DailyLevel a = area(1, {quest(0, 1, 8, 1, 5), quest(1, 1, 8, 1, 3), quest(2, 1, 8, 1, 2)});
    const struct {
        long r;
        int picked;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {8, 1}, {9, 2}, {10, 2}};
    for (const auto& c : cases) EXPECT_EQ(pickWeightedQuest(a, c.r), c.picked) << "r = " << c.r;
    // Without a special rule r = 0 would be reached by the first quest, as its running sum is also
    // 0. A total weight of zero must give no quest.
    EXPECT_EQ(pickWeightedQuest(area(1, {quest(0, 1, 8, 1, 0), quest(1, 1, 8, 1, 0)}), 0), -1);
}

TEST_F(DailyQuestsTest, ThreeQuestsOpenOneAfterTheOtherAndEachPaysItsReward) {
    // Each area holds one quest, so whatever the draw, all three slots ask for two pieces of
    // element 4 and pay two of reward 6.
    m_dailyItems = {area(1, {quest(2, 3, 8, 100, 1)}), area(5, {quest(4, 2, 6, 2, 1)})};
    g_nAvailableLevelIndex = 7;  // the area at level 5
    TodayLayer* d = open(TodayLayer::create());
    EXPECT_EQ(d_ms.generated, 1);
    // 0 is an open quest, 1 a collected one and -1 a slot that has not been opened yet.
    EXPECT_EQ((std::vector<int>{d_ms.state[0], d_ms.state[1], d_ms.state[2]}), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(d_ms.area[0], 1);
    EXPECT_EQ(d_ms.slots[0].target, 4);
    EXPECT_TRUE(visible(child(slot(d, 0), "Image_cove"))) << "the cover slides away first";
    seconds(0.75f);
    EXPECT_FALSE(visible(child(slot(d, 0), "Image_cove")));
    EXPECT_TRUE(visible(child(slot(d, 1), "Image_cove")));
    EXPECT_TRUE(visible(child(slot(d, 2), "Image_cove")));
    EXPECT_EQ(textOf(child(playing(d, 0), "Bfl_title")), "0/2");
    EXPECT_FALSE(enabled(child(playing(d, 0), "Button_get")));
    d->closeDlg();

    clear(4, 3);  // counting goes on past the need
    // The pieces were counted while no dialog was open, so the new one has to take its progress
    // from d_ms.
    d = open(TodayLayer::create());
    EXPECT_EQ(textOf(child(playing(d, 0), "Bfl_title")), "3/2");
    ASSERT_TRUE(enabled(child(playing(d, 0), "Button_get")));
    d->getReword(nullptr, 0);
    EXPECT_EQ(g_nBoosterCount[3], 2) << "reward id 6 is in-game booster 3";
    EXPECT_EQ(d_ms.state[0], 1);
    EXPECT_EQ(d_ms.state[1], 0) << "collecting opens the next quest";
    EXPECT_TRUE(visible(child(slot(d, 0), "Node_over")));
    seconds(0.75f);
    EXPECT_FALSE(visible(child(slot(d, 1), "Image_cove")));

    // The order matters: slot 2 opens only when slot 1 is collected, and pieces cleared earlier
    // would not count for it.
    for (int k = 1; k < 3; ++k) {
        clear(4, 2);
        // The pieces were cleared behind an open dialog, so the slot is filled again before its
        // reward is collected.
        d->setDataPlaying(k);
        d->getReword(nullptr, k);
        EXPECT_EQ(d_ms.state[k], 1);
    }
    EXPECT_EQ(d_ms.finished, 1);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(visible(child(slot(d, k), "Node_over"))) << "slot " << k;
    const int before = d_ms.slots[2].progress;
    clear(4, 5);
    EXPECT_EQ(d_ms.slots[2].progress, before) << "a finished day stops the counting";
    // Three slots paid two boosters each.
    EXPECT_EQ(g_nBoosterCount[3], 6);
    d->onClose(nullptr);
    EXPECT_EQ(sentWith("inters_dailyquest"), 1);
}

TEST_F(DailyQuestsTest, ADestroyedPieceCountsForTheFirstOpenSlotAskingForItOnly) {
    d_ms.generated = 1;
    d_ms.state[0] = 1;  // collected: no longer counts
    d_ms.state[1] = 0;
    d_ms.state[2] = 0;
    // All three slots ask for the same element, so only their state and order can decide which one
    // counts.
    for (int k = 0; k < 3; ++k) d_ms.slots[k].target = 2;
    // 3 is element 2 in the counter's numbering, the one asked for. The 4 that follows is element
    // 3 and must change nothing.
    countDailyQuest(3);
    countDailyQuest(4);  // another element
    EXPECT_EQ(d_ms.slots[0].progress, 0);
    EXPECT_EQ(d_ms.slots[1].progress, 1);
    EXPECT_EQ(d_ms.slots[2].progress, 0);
}

TEST_F(DailyQuestsTest, ADayWithoutAQuestToDrawSaysSoAndCountsNothing) {
    const std::vector<std::vector<DailyLevel>> files = {
        {area(50, {quest(0, 10, 8, 50, 1)})},                       // every area above the player
        {area(1, {quest(0, 10, 8, 50, 0), quest(1, 5, 8, 5, 0)})},  // weights add up to 0
        {area(1)},                                                  // an area without quests
    };
    for (const auto& file : files) {
        // The reset comes before the areas are set, so each file starts on a day with no quests
        // drawn.
        resetPlayerState();
        m_dailyItems = file;
        TodayLayer* d = open(TodayLayer::create());
        EXPECT_TRUE(visible(child(d->background(), "Text_none")));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(d_ms.state[k], -1);
            EXPECT_TRUE(visible(child(slot(d, k), "Image_cove")));
        }
        // This is element 0, which the first two files do ask for, so it would show up if a slot
        // had been opened by mistake.
        countDailyQuest(1);
        EXPECT_EQ(d_ms.slots[0].progress, 0);
        d->closeDlg();
    }
}

TEST_F(DailyQuestsTest, EachRewardShowsItsPictureAndGoesToItsCounter) {
    // Ids 1 to 3 go to the g_nBoosterBFCount counters, 4 to 7 to g_nBoosterCount, and 8 is coins.
    for (int id = 1; id <= 8; ++id) {
        resetPlayerState();
        m_dailyItems = {area(1, {quest(0, 1, id, 4, 1)})};
        TodayLayer* d = open(TodayLayer::create());
        // The quest needs a single piece, so one is enough to make its reward ready.
        clear(0, 1);
        d->setDataPlaying(0);
        auto* icon = child<platform::ui::ImageView>(slot(d, 0), "Image_rew_icon");
        if (id <= 3) {
            EXPECT_EQ(icon->getTextureFile(), "Sugary_glen/ui/booster_" + std::to_string(id) + ".png");
        } else if (id <= 7) {
            // Pictures and counters are offset differently: id 4 shows picture 0 but is added to
            // counter 1.
            EXPECT_EQ(icon->getTextureFile(), item_today_str[id - 4]);
        } else {
            EXPECT_TRUE(visible(child(slot(d, 0), "Image_coin")));
            EXPECT_FALSE(visible(icon));
        }
        d->getReword(nullptr, 0);
        // The sum over all three counters also catches a reward that lands in the wrong one.
        EXPECT_EQ(g_nBoosterBFCount[0] + g_nBoosterBFCount[1] + g_nBoosterBFCount[2], id <= 3 ? 4 : 0);
        if (id <= 3) {
            EXPECT_EQ(g_nBoosterBFCount[id - 1], 4);
        }
        if (id >= 4 && id <= 7) {
            EXPECT_EQ(g_nBoosterCount[id - 3], 4);
        }
        // Only id 8 may touch the 888 starting coins: 888 + 4 = 892.
        EXPECT_EQ(g_nCoin, id == 8 ? 892 : 888);
        d->closeDlg();
    }
}

TEST_F(DailyQuestsTest, TheShippedAreasGrowWithTheLevelAndEveryQuestCanBeDrawn) {
    ASSERT_TRUE(readDailyQuests());
    ASSERT_FALSE(m_dailyItems.empty());
    // An area at level 1 means that no player is below every area.
    EXPECT_EQ(m_dailyItems.front().QuestLevel, 1);
    for (size_t i = 1; i < m_dailyItems.size(); ++i)
        EXPECT_GT(m_dailyItems[i].QuestLevel, m_dailyItems[i - 1].QuestLevel);
    // Also shows that no gap between areas is wide enough for the 500-level limit to leave a
    // player without quests.
    for (int level = 1; level <= 200; ++level) EXPECT_GE(chooseQuestArea(level), 0) << "level " << level;
    for (const DailyLevel& a : m_dailyItems)
        for (const Daily& q : a.quests) EXPECT_GT(q.weight, 0);
}

}  // namespace
