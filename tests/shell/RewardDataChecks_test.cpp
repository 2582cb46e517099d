// Reward files a player has edited: each loads its sound records, says in one line what it
// skipped, and keeps nothing the dialogs could grant that the file does not plainly give.
#include <gtest/gtest.h>

#include <string>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "shell/DataFiles.h"

namespace {

std::string fixture(const char* name) {
    return std::string(SUGARY_FIXTURES) + "/data/" + name;
}

TEST(RewardDataChecks, UnsoundStarStagesAreSkippedInOneLine) {
    platform::LogCapture log;
    ASSERT_TRUE(readStarRewards(fixture("stars_unsound.xml")));
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].rewardId, 1);
    EXPECT_EQ(stars[1].rewardId, 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("skipped 5 star stages")) << log.lines()[0];
}

TEST(RewardDataChecks, UnsoundGiftsAreSkippedInOneLine) {
    platform::LogCapture log;
    ASSERT_TRUE(readDailyGifts(fixture("gifts_unsound.xml")));
    ASSERT_EQ(gift_eds.size(), 2u);
    EXPECT_EQ(gift_eds[0].id, 1);
    EXPECT_EQ(gift_eds[1].id, 6);
    EXPECT_EQ(gift_eds[1].GiftThree, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("skipped 4 gifts")) << log.lines()[0];
}

TEST(RewardDataChecks, UnsoundQuestsAreSkippedAndTheAreaKeepsTheRest) {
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
