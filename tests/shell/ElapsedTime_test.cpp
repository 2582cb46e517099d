// The catch-up at start-up for the time the game was closed: the life clock, unlimited
// lives and the wheel countdowns move by the seconds since the last save, on the same day,
// both ways when the device clock was set back, and never out of their ranges.
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"

using namespace progresstest;

namespace {

// One row of the table: what was stored before the start, how long the game was away, and what
// loadSetting must leave in the globals. Rows are filled by position, so a field added or moved
// here shifts the values of every row below.
struct AwayCase {
    const char* name;
    // When false no save time is stored, and the row's away value has no effect.
    bool saveTimeStored;
    int away;  // seconds between the save and this start; negative: clock set back
    int clock, unlimited, wheel1, wheel2;  // as saved
    int clockAfter, unlimitedAfter, wheel1After, wheel2After, livesAfter;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const AwayCase& c) {
    return out << c.name;
}

// A full clock is 9000 and gives 5 lives; every row ending below that expects 0, even at 3700 +
// 5299 = 8999. A clock set back adds to the countdowns up to a cap: unlimited lives 3000 + 2000
// stop at 3600, a wheel 60 + 500 stops at 90. A wheel at 0 stays at 0.
const AwayCase kAwayCases[] = {
    {"TwoHoursFillAClockOf3700", true, 7200, 3700, 0, 0, 0, 9000, 0, 0, 0, 5},
    {"TenMinutesAddTheirSeconds", true, 600, 3700, 0, 0, 0, 4300, 0, 0, 0, 0},
    {"ReachingExactly8999IsNotYetFull", true, 5299, 3700, 0, 0, 0, 8999, 0, 0, 0, 0},
    {"OneSecondMoreIsFull", true, 5300, 3700, 0, 0, 0, 9000, 0, 0, 0, 5},
    {"UnlimitedLivesEndingWhileAwayFillTheClock", true, 600, 3700, 100, 0, 0, 9000, 0, 0, 0, 5},
    {"UnlimitedLivesEndingToTheSecondFillTheClock", true, 100, 3700, 100, 0, 0, 9000, 0, 0, 0, 5},
    {"UnlimitedLivesOutlastingTheAbsenceRunOn", true, 100, 3700, 1000, 0, 0, 3800, 900, 0, 0, 0},
    {"AnEmptyClockGainsTheTimeAway", true, 7200, 0, 0, 0, 0, 7200, 0, 0, 0, 0},
    {"AnEmptyClockAwayLongEnoughIsFull", true, 9000, 0, 0, 0, 0, 9000, 0, 0, 0, 5},
    {"AClockSetBackTakesSecondsOff", true, -50, 3700, 0, 30, 0, 3650, 0, 80, 0, 0},
    {"AClockSetBackFarEmptiesTheClockButNoFurther", true, -5000, 3700, 0, 0, 0, 0, 0, 0, 0, 0},
    {"AClockSetBackGivesUnlimitedLivesUpToTheirCap", true, -2000, 3700, 3000, 0, 0, 1700, 3600, 0, 0, 0},
    {"AClockSetBackRaisesAWheelUpToItsCooldown", true, -500, 3700, 0, 60, 0, 3200, 0, 90, 0, 0},
    {"WheelCountdownsStopAtZero", true, 30, 9000, 0, 90, 20, 9000, 0, 60, 0, 5},
    {"AReadyWheelStaysReadyWhenTheClockWasSetBack", true, -500, 5000, 0, 0, 0, 4500, 0, 0, 0, 0},
    {"NoSaveTimeMovesNothing", false, 7200, 3700, 100, 300, 50, 3700, 100, 300, 50, 0},
};

class ElapsedTimeTest : public ProgressTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ElapsedTimeTest, AppliesTheTimeAwayAtStart) {
    const AwayCase& c = GetParam();
    // The stored day is today, so nothing that belongs to a new day mixes into the numbers.
    storeToday();
    if (c.saveTimeStored) storeSaveTime(c.away);
    store->setIntegerForKey("nTime", c.clock);
    store->setIntegerForKey("life_limit", c.unlimited);
    store->setIntegerForKey("nTime_cj_1", c.wheel1);
    store->setIntegerForKey("nTime_cj_2", c.wheel2);

    // Reads everything stored above, so the whole saved state has to be in place before this call.
    app.loadSetting();

    EXPECT_EQ(g_nTime.load(), c.clockAfter);
    EXPECT_EQ(g_nInfinity_Time.load(), c.unlimitedAfter);
    EXPECT_EQ(g_nTime_cj_1.load(), c.wheel1After);
    EXPECT_EQ(g_nTime_cj_2.load(), c.wheel2After);
    EXPECT_EQ(g_nLife, c.livesAfter);
}

// The row names become the test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Away, ElapsedTimeTest, ::testing::ValuesIn(kAwayCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgressTest, ASaveTimeTooShortToReadIsTreatedAsNone) {
    storeToday();
    store->setIntegerForKey("nTime", 3700);
    // Two bytes are too few for the four-byte number a save time is stored as.
    store->setDataForKey("time_recode", std::vector<uint8_t>{0x10, 0x20});
    app.loadSetting();
    EXPECT_EQ(g_nTime.load(), 3700);
}

// The stored save time is an unsigned count of seconds: the farthest it can lie in the past
// is 1970 and in the future 2106. Neither overflows the catch-up.
TEST_F(ProgressTest, AnEditedSaveTimeAtEitherEndOfItsRangeMovesTheCountersWithoutOverflow) {
    struct Edited {
        std::vector<uint8_t> bytes;
        int clockAfter, wheelAfter;
    };
    const Edited cases[] = {
        {{0, 0, 0, 0}, 9000, 0},            // 1970: away for decades, full clock, ready wheel
        {{0xff, 0xff, 0xff, 0xff}, 0, 90},  // 2106: the clock set back by decades
    };
    for (const Edited& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bytes[0]));
        resetPlayerState();
        storeToday();
        store->setIntegerForKey("nTime", 8000);
        store->setIntegerForKey("nTime_cj_1", 60);
        store->setDataForKey("time_recode", c.bytes);
        app.loadSetting();
        EXPECT_EQ(g_nTime.load(), c.clockAfter);
        EXPECT_EQ(g_nTime_cj_1.load(), c.wheelAfter);
    }
}

// After 19 January 2038 a save time no longer fits a signed 32-bit count. Five minutes
// between two starts on 1 June 2040 are five minutes, on the same day: the sign-in taken at
// the first start stays taken and the clock gains 300 s.
TEST_F(ProgressTest, SaveTimesAfter2038ReadAsTheirOwnTime) {
    tm when{};
    when.tm_year = 2040 - 1900;
    when.tm_mon = 5;
    when.tm_mday = 1;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    platform::Clock::set(static_cast<double>(mktime(&when)));
    app.loadSetting();
    sign_flag = true;
    sign_index = 1;
    g_nTime = 1800;
    ASSERT_TRUE(app.saveSetting());
    const std::vector<uint8_t> saved = store->getDataForKey("time_recode");
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[3] & 0x80, 0x80) << "a 2040 time has the top bit set";

    resetPlayerState();
    platform::Clock::advance(300);
    app.loadSetting();
    EXPECT_TRUE(sign_flag) << "the same day: today's sign-in is still taken";
    EXPECT_EQ(sign_index, 1);
    EXPECT_EQ(g_nTime.load(), 2100);
}

}  // namespace
