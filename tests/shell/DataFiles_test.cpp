// The four data files: records by position in the container, attributes by exact name in
// file order, carried-over values, and the files that cannot be read leaving their lists empty.
#include "shell/DataFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "DataListsTest.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

using DataFiles = shelltest::DataListsTest;

// Builds the full path of a test data file, so a reader given it does not use its default file.
std::string fixture(const std::string& name) {
    return std::string(SUGARY_FIXTURES) + "/data/" + name;
}

// Two rules meet here: a text that is missing carries over from the step before, while positions
// do not and start again at (0, 0). The second step shows both, with the first step's Content but
// none of its positions.
TEST_F(DataFiles, AHelpLevelCountsOnlyWhenItsFirstAttributeIsLevelAndPositionsStartAfreshPerStep) {
    ASSERT_TRUE(readHelpItems(fixture("help_order.xml")));
    ASSERT_EQ(m_helpItems.size(), 3u);
    const HELP_ITEM& first = m_helpItems[0];
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.Content, "Swap & match");
    EXPECT_EQ(first.LabelSpPos, platform::Vec2(120, 640)) << "empty pieces of a position are dropped";
    EXPECT_FLOAT_EQ(first.LabelSpScaleX, 1.5f);
    EXPECT_EQ(first.ShowHandItems, "|1,1|2,1|");
    EXPECT_EQ(first.ShowArrowRotate, 90);
    EXPECT_EQ(first.MaskSpPos, platform::Vec2(256, 455));

    const HELP_ITEM& second = m_helpItems[1];
    EXPECT_EQ(second.level, 3);
    EXPECT_EQ(second.HelpIndex, 2);
    EXPECT_EQ(second.Content, "Swap & match") << "a missing text keeps the step before's";
    EXPECT_FLOAT_EQ(second.MaskSpScaleY, 3.f);
    EXPECT_EQ(second.LabelSpPos, platform::Vec2(0, 0));
    EXPECT_EQ(second.NextSpPos, platform::Vec2(0, 0));
    EXPECT_EQ(second.MaskSpPos, platform::Vec2(0, 0));

    EXPECT_EQ(m_helpItems[2].level, 0) << "\"Level\" second is no level";
    EXPECT_EQ(m_helpItems[2].Content, "  spaced  ") << "white space is kept";
}

TEST_F(DataFiles, AnAreaTakesItsNumbersByPositionAndQuestsCarryValuesAcrossAreas) {
    ASSERT_TRUE(readDailyQuests(fixture("today_order.xml")));
    ASSERT_EQ(m_dailyItems.size(), 3u);
    EXPECT_EQ(m_dailyItems[0].QuestArea, 1);
    EXPECT_EQ(m_dailyItems[0].QuestLevel, 10);
    // An area's own numbers are not carried: the second area reads 0 and 0, not the 1 and 10 of
    // the area before. Quest values do carry, even from one area into the next.
    EXPECT_EQ(m_dailyItems[1].QuestArea, 0);
    EXPECT_EQ(m_dailyItems[1].QuestLevel, 0);
    EXPECT_EQ(m_dailyItems[2].QuestArea, 3);
    EXPECT_EQ(m_dailyItems[2].QuestLevel, 0);
    EXPECT_TRUE(m_dailyItems[2].quests.empty());

    ASSERT_EQ(m_dailyItems[0].quests.size(), 2u);
    const Daily& carried = m_dailyItems[0].quests[1];
    EXPECT_EQ(carried.questId, 2);
    EXPECT_EQ(carried.NeedElementId, 2);
    EXPECT_EQ(carried.NeedNum, 40);
    EXPECT_EQ(carried.weight, 50);
    ASSERT_EQ(m_dailyItems[1].quests.size(), 1u);
    EXPECT_EQ(m_dailyItems[1].quests[0].RewardNum, 100) << "carried from the area before";
    // The quest before has weight 50, so the 0 shows that an unreadable number replaces the
    // carried value, whereas a missing attribute would have kept it.
    EXPECT_EQ(m_dailyItems[1].quests[0].weight, 0) << "a number that is no number reads 0";
}

// The second record is checked for its own id next to values that a missing attribute takes from
// the first, so a reader that cleared the record between elements would fail here.
TEST_F(DataFiles, ElementNamesPlayNoPartAndAMissingAttributeKeepsTheRecordBefore) {
    ASSERT_TRUE(readStarRewards(fixture("stars_carry.xml")));
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].GiftFive, 5);
    EXPECT_EQ(stars[1].rewardId, 2);
    EXPECT_EQ(stars[1].beginLevel, 21);
    EXPECT_EQ(stars[1].GiftGold, 300);
    EXPECT_EQ(stars[1].rewardElement, 4);
}

TEST_F(DataFiles, AFileThatCannotBeReadLeavesItsListEmptyAndSaysWhyInOneLine) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"broken.xml", "not well-formed"}, {"no_container.xml", "no container"}, {"absent.xml", "missing"}};
    for (const Case& c : cases) {
        // A good file is loaded first in each round, so the list holds two records and finding it
        // empty afterwards proves that the failed read cleared it.
        ASSERT_TRUE(readStarRewards(fixture("stars_carry.xml")));
        // The capture starts after the good read, so the one line expected below belongs to the
        // failing file.
        platform::LogCapture log;
        EXPECT_FALSE(readStarRewards(fixture(c.file)));
        EXPECT_TRUE(stars.empty()) << c.file;
        // This has to be an assertion that stops the test, because the next check indexes the
        // first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_TRUE(log.contains(c.says)) << log.lines()[0];
    }
}

TEST_F(DataFiles, TheShippedFilesLoadWithNothingSkipped) {
    // The shipped data replaces the fixtures here: the readers are called without a path and find
    // their files under this root.
    platform::FileUtils::getInstance()->setResourceRoot(platform::defaultResourceRoot());
    platform::LogCapture log;
    EXPECT_TRUE(readStarRewards());
    EXPECT_TRUE(readDailyGifts());
    EXPECT_TRUE(readHelpItems());
    EXPECT_TRUE(readDailyQuests());
    EXPECT_FALSE(stars.empty());
    EXPECT_FALSE(gift_eds.empty());
    for (const GIFTEDS& g : gift_eds) {
        // Counts the gift fields that are not 0. A gift with GiftOne 1 and GiftGold 100 gives 2
        // and fits; a third field that is not 0 would have no slot in the dialog.
        int entries = 0;
        for (int n : {g.GiftOne, g.GiftTwo, g.GiftThree, g.GiftFour, g.GiftFive, g.GiftGold, g.GiftLifeTime})
            entries += n != 0;
        EXPECT_LE(entries, 2) << "gift " << g.id << ": the dialog has two slots";
    }
    EXPECT_FALSE(m_helpItems.empty());
    EXPECT_FALSE(m_dailyItems.empty());
    EXPECT_EQ(item_str.size(), 7u);
    EXPECT_EQ(item_today_str.size(), 5u);
    // An empty log means that no reader reported a problem. The message after << is evaluated only
    // when the check fails, so lines()[0] is not touched while the log is empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

}  // namespace
