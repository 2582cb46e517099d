// Reward files a player has edited: each loads its sound records, says in one line what it
// skipped, and keeps nothing the dialogs could grant that the file does not plainly give.
#include "shell/RewardDataChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DataListsTest.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "rewards/DailyQuests.h"
#include "shell/DataFiles.h"

namespace {

using RewardDataChecks = shelltest::DataListsTest;

std::string fixture(const char* name) {
    return std::string(SUGARY_FIXTURES) + "/data/" + name;
}

TEST_F(RewardDataChecks, UnsoundStarStagesAreSkippedInOneLine) {
    platform::LogCapture log;
    ASSERT_TRUE(readStarRewards(fixture("stars_unsound.xml")));
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].rewardId, 1);
    EXPECT_EQ(stars[1].rewardId, 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("skipped 5 star stages")) << log.lines()[0];
}

TEST_F(RewardDataChecks, UnsoundGiftsAreSkippedInOneLine) {
    platform::LogCapture log;
    ASSERT_TRUE(readDailyGifts(fixture("gifts_unsound.xml")));
    ASSERT_EQ(gift_eds.size(), 2u);
    EXPECT_EQ(gift_eds[0].id, 1);
    EXPECT_EQ(gift_eds[1].id, 6);
    EXPECT_EQ(gift_eds[1].GiftThree, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("skipped 4 gifts")) << log.lines()[0];
}

TEST_F(RewardDataChecks, UnsoundQuestsAreSkippedAndTheAreaKeepsTheRest) {
    platform::LogCapture log;
    ASSERT_TRUE(readDailyQuests(fixture("today_unsound.xml")));
    ASSERT_EQ(m_dailyItems.size(), 1u);
    const auto& quests = m_dailyItems[0].quests;
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0].questId, 1);
    EXPECT_EQ(quests[1].questId, 7);
    for (const Daily& q : quests) {
        EXPECT_GE(q.RewardId, 1);
        EXPECT_LE(q.RewardId, 8);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("skipped 5 quests")) << log.lines()[0];
}

}  // namespace

namespace {

// Numbers at the ends of the integer range are refused as the bad records they are, and each
// dropped record is named for `sugary-lab check`.
TEST_F(RewardDataChecks, NumbersThatWouldOverflowAreDroppedAndNamed) {
    platform::LogCapture log;
    droppedDataRecords().clear();
    ASSERT_TRUE(readDailyQuests(fixture("today_overflow.xml")));
    ASSERT_EQ(m_dailyItems.size(), 1u);
    EXPECT_EQ(m_dailyItems[0].QuestLevel, 1);
    ASSERT_EQ(m_dailyItems[0].quests.size(), 1u);
    EXPECT_EQ(m_dailyItems[0].quests[0].questId, 3);
    EXPECT_EQ(chooseQuestArea(5), 0);

    const auto& dropped = droppedDataRecords();
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].record, "quest area 2, quest 1");
    EXPECT_NE(dropped[0].why.find("NeedElementId 2147483647"), std::string::npos) << dropped[0].why;
    EXPECT_EQ(dropped[1].record, "quest area 1");
    EXPECT_NE(dropped[1].why.find("QuestLevel -2147483648"), std::string::npos) << dropped[1].why;
    for (const auto& d : dropped) EXPECT_NE(d.file.find("today_overflow.xml"), std::string::npos);
    droppedDataRecords().clear();
}

// The area of a player's level is the nearest one at or below it, whatever the others hold.
TEST_F(RewardDataChecks, TheQuestAreaIsChosenWithoutOverflowingOnFarLevels) {
    m_dailyItems.clear();
    for (int level : {INT_MIN, 3, INT_MAX}) {
        DailyLevel area;
        area.QuestLevel = level;
        m_dailyItems.push_back(area);
    }
    EXPECT_EQ(chooseQuestArea(5), 1);
    EXPECT_EQ(chooseQuestArea(2), -1);
    m_dailyItems.clear();
}

}  // namespace
