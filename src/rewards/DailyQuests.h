// The day's three quests: choosing the quest area for the player's level, the weighted draw
// of a quest, setting up and advancing the three slots of the stored record d_ms, granting a
// slot's reward, and counting destroyed pieces during play.
#pragma once

#include "shell/DataFiles.h"

constexpr int kQuestSlots = 3;
constexpr int kQuestLocked = -1, kQuestOpen = 0, kQuestCollected = 1;

// The area for the highest unlocked level `level`: the nearest QuestLevel at or below it (500
// or more levels below never counts), first in file order on a tie; -1 when none fits.
int chooseQuestArea(int level);
// The first quest whose running weight sum reaches r (r = random mod total); -1 when the area
// has no quests or its weights add up to 0 or less.
int pickWeightedQuest(const DailyLevel& area, long r);
// Draws the slot's quest from its area into d_ms; the quest's index, or -1 (slot fields zero).
int drawQuestForSlot(int slot);

// What opening the dialog or collecting a reward does to the record.
enum class QuestAdvance {
    Nothing,     // no change (a slot still in progress, or every slot already done)
    FirstToday,  // a new day's first quest was set up
    NextOpened,  // the next slot opened
    NoneToDraw,  // no quest could be drawn for the slot that was due
};
QuestAdvance advanceDailyQuests();

// Grants the reward of reward id 1 to 8 (pre-level boosters, in-game boosters, coins).
void grantQuestReward(int rewardId, int amount);
// A destroyed piece with element id `id`: one more for the first open quest asking for it.
void countDailyQuest(int id);
