/*
 * Fills and advances the quest record d_ms, whose later slots open one at a time as the slot
 * before is collected. Opening a slot chooses an area by player level, draws a quest by weight and
 * copies its fields into the slot, so counting during play needs the slot alone.
 */
#include "rewards/DailyQuests.h"

#include <cstdlib>

#include "shell/PlayerState.h"

namespace {
constexpr int kFarthestArea = 500;  // areas this many levels below the player never count
}

int chooseQuestArea(int level) {
    // Differences are taken in 64 bits: an area's level comes from a file the player can edit.
    long long nearest = kFarthestArea;
    for (const DailyLevel& area : m_dailyItems) {
        // For level 60 and areas at 1, 50 and 80 the differences are 59, 10 and -20; the negative
        // one is skipped and 10 wins, giving index 1.
        const long long below = static_cast<long long>(level) - area.QuestLevel;
        if (below >= 0 && below < nearest) nearest = below;
    }
    for (size_t i = 0; i < m_dailyItems.size(); ++i)
        if (static_cast<long long>(level) - m_dailyItems[i].QuestLevel == nearest) return static_cast<int>(i);
    return -1;
}

int pickWeightedQuest(const DailyLevel& area, long r) {
    long sum = 0;
    for (size_t i = 0; i < area.quests.size(); ++i) {
        sum += area.quests[i].weight;
        // The test for a positive sum keeps a leading quest of weight 0 from being drawn when r is
        // 0.
        if (sum >= r && sum > 0) return static_cast<int>(i);
    }
    return -1;
}

int drawQuestForSlot(int slot) {
    DailyQuestSlot& out = d_ms.slots[slot];
    // Cleared before the checks, so a failed draw leaves no earlier quest behind.
    out = DailyQuestSlot{};
    const int a = d_ms.area[slot];
    if (a < 0 || a >= static_cast<int>(m_dailyItems.size())) return -1;
    const DailyLevel& area = m_dailyItems[a];
    long total = 0;
    for (const Daily& q : area.quests) total += q.weight;
    // Must come before the modulo below, which would otherwise divide by zero.
    if (total <= 0) return -1;
    const int k = pickWeightedQuest(area, lrand48() % total);
    if (k < 0) return -1;
    const Daily& q = area.quests[k];
    out.target = q.NeedElementId;
    out.needed = q.NeedNum;
    out.rewardId = q.RewardId;
    out.rewardAmount = q.RewardNum;
    return k;
}

namespace {
// Opens slot k: its area for the player's level and its drawn quest; false when none.
bool openSlot(int k) {
    // The area has to be stored first, because drawQuestForSlot() reads it from the record.
    d_ms.area[k] = chooseQuestArea(g_nAvailableLevelIndex);
    d_ms.quest[k] = drawQuestForSlot(k);
    if (d_ms.quest[k] < 0) {
        d_ms.state[k] = kQuestLocked;
        return false;
    }
    d_ms.state[k] = kQuestOpen;
    return true;
}
}  // namespace

QuestAdvance advanceDailyQuests() {
    if (d_ms.generated == 0) {
        for (int k = 0; k < kQuestSlots; ++k) {
            d_ms.slots[k].progress = 0;
            d_ms.state[k] = kQuestLocked;
        }
        d_ms.generated = 1;
        return openSlot(0) ? QuestAdvance::FirstToday : QuestAdvance::NoneToDraw;
    }
    if (d_ms.finished == 1) return QuestAdvance::Nothing;
    for (int k = 1; k < kQuestSlots; ++k) {
        // States {1, -1, -1} open slot 1, while {1, 0, -1} change nothing until slot 1 is
        // collected.
        if (d_ms.state[k - 1] == kQuestCollected && d_ms.state[k] == kQuestLocked)
            return openSlot(k) ? QuestAdvance::NextOpened : QuestAdvance::NoneToDraw;
    }
    return QuestAdvance::Nothing;
}

void grantQuestReward(int rewardId, int amount) {
    if (amount <= 0) return;
    if (rewardId >= 1 && rewardId <= 3)
        g_nBoosterBFCount[rewardId - 1] += amount;
    else if (rewardId >= 4 && rewardId <= 7)
        g_nBoosterCount[rewardId - 3] += amount;
    else if (rewardId == 8)
        g_nCoin += amount;
}

void countDailyQuest(int id) {
    if (d_ms.finished != 0) return;
    for (int i = 0; i < kQuestSlots; ++i) {
        // Targets are stored one lower than element ids: id 7 counts for target 6. Progress is not
        // capped at the needed number here.
        if (d_ms.state[i] == kQuestOpen && d_ms.slots[i].target == id - 1) {
            ++d_ms.slots[i].progress;
            return;
        }
    }
}
