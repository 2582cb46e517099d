// The life timer: each second moves the clock up (to full at most) and the countdowns down
// (to 0 at least), in order; virtual seconds passing in one jump still count one by one; a
// clock set back does not stall it; stop() ends the thread at once. The concurrency suite
// checks that the thread and the main thread changing the same counters lose nothing.
#include "shell/LifeTimer.h"

#include <climits>
#include <ostream>
#include <string>

#include "ProgressTestSupport.h"
#include "platform/MemoryStore.h"

using namespace progresstest;

namespace {

struct TickCase {
    const char* name;
    int clock, wheel1, wheel2, unlimited;
    int clockAfter, wheel1After, wheel2After, unlimitedAfter;
};

std::ostream& operator<<(std::ostream& out, const TickCase& c) {
    return out << c.name;
}

const TickCase kTickCases[] = {
    {"EverythingMoves", 0, 2, 1, 10, 1, 1, 0, 9},
    {"TheLastSecondFillsTheClock", 8999, 0, 0, 0, 9000, 0, 0, 0},
    {"AFullClockStaysFull", 9000, 0, 0, 0, 9000, 0, 0, 0},
    {"AClockPastFullIsNotTaken", 10800, 0, 0, 0, 10800, 0, 0, 0},
    {"CountdownsStopAtZero", 5000, 0, 0, 0, 5001, 0, 0, 0},
    {"ANegativeWheelIsReady", 5000, -4, -1, 0, 5001, 0, 0, 0},
    {"NoUnlimitedLivesLeftStaysSo", 5000, 0, 0, -3, 5001, 0, 0, -3},
};

class LifeTimerTickTest : public ProgressTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(LifeTimerTickTest, OneSecondMovesEachCounterByOne) {
    const TickCase& c = GetParam();
    g_nTime = c.clock;
    g_nTime_cj_1 = c.wheel1;
    g_nTime_cj_2 = c.wheel2;
    g_nInfinity_Time = c.unlimited;
    lifeTimerTick();
    EXPECT_EQ(g_nTime.load(), c.clockAfter);
    EXPECT_EQ(g_nTime_cj_1.load(), c.wheel1After);
    EXPECT_EQ(g_nTime_cj_2.load(), c.wheel2After);
    EXPECT_EQ(g_nInfinity_Time.load(), c.unlimitedAfter);
}

INSTANTIATE_TEST_SUITE_P(Second, LifeTimerTickTest, ::testing::ValuesIn(kTickCases),
                         [](const auto& param) { return std::string(param.param.name); });

class LifeTimerTest : public ProgressTest {
protected:
    void TearDown() override {
        timer.stop();
        ProgressTest::TearDown();
    }
    // Moves the virtual clock in frames of 1/60 s until `seconds` more have passed.
    void stepSeconds(double seconds) {
        const double until = platform::Clock::now() + seconds;
        while (platform::Clock::now() < until) platform::Clock::advance(1 / 60.0);
    }
    LifeTimer timer;
};

TEST_F(LifeTimerTest, CountsEachSecondOfTheClockInOrder) {
    g_nTime = 8998;
    g_nTime_cj_1 = 2;
    g_nInfinity_Time = 1;
    timer.start();
    struct Step {
        int clock, wheel, unlimited;
    };
    const Step after[] = {{8999, 1, 0}, {9000, 0, 0}, {9000, 0, 0}};
    long seconds = 0;
    for (const Step& s : after) {
        stepSeconds(1.0);
        ASSERT_TRUE(timer.waitForTicks(++seconds));
        EXPECT_EQ(timer.ticks(), seconds);
        EXPECT_EQ(g_nTime.load(), s.clock);
        EXPECT_EQ(g_nTime_cj_1.load(), s.wheel);
        EXPECT_EQ(g_nInfinity_Time.load(), s.unlimited);
    }
}

TEST_F(LifeTimerTest, SecondsPassingInOneJumpAreEachCounted) {
    g_nTime = 0;
    g_nTime_cj_2 = 10000;
    timer.start();
    platform::Clock::advance(7200.5);
    ASSERT_TRUE(timer.waitForTicks(7200));
    EXPECT_FALSE(timer.waitForTicks(7201));  // the next second has not come yet
    EXPECT_EQ(g_nTime.load(), 7200);
    EXPECT_EQ(g_nTime_cj_2.load(), 10000 - 7200);
}

TEST_F(LifeTimerTest, AClockSetBackKeepsCountingFromTheNewTime) {
    g_nTime = 100;
    timer.start();
    stepSeconds(1.0);
    ASSERT_TRUE(timer.waitForTicks(1));
    platform::Clock::advance(-3600);
    // The thread notices the set-back when it wakes, so count frames until two more
    // seconds are counted: a timer stalled until the old time came back would need an hour.
    int frames = 0;
    while (!timer.waitForTicks(3)) {
        platform::Clock::advance(1 / 60.0);
        ASSERT_LE(++frames, 3 * 60) << "the timer stopped counting after the clock was set back";
    }
    EXPECT_GE(frames, 2 * 60 - 1);
    EXPECT_EQ(g_nTime.load(), 103);
}

TEST_F(LifeTimerTest, StopEndsTheThreadWhileTheClockStandsStill) {
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(timer.waitForTicks(1));
    timer.start();  // and it can run again
    stepSeconds(1.0);
    EXPECT_TRUE(timer.waitForTicks(1));
}

TEST_F(LifeTimerTest, TheApplicationStartsTheTimerAfterLoadingAndSavesWhenDestroyed) {
    storeToday();
    storeSaveTime(600);
    store->setIntegerForKey("nTime", 1000);
    {
        GameApp game;
        ASSERT_TRUE(game.start());
        EXPECT_EQ(g_App, &game);
        EXPECT_EQ(g_nTime.load(), 1600);  // the time away was applied before the thread counted
        EXPECT_TRUE(game.lifeTimer().isRunning());
        stepSeconds(1.0);
        ASSERT_TRUE(game.lifeTimer().waitForTicks(1));
        EXPECT_EQ(g_nTime.load(), 1601);
    }
    EXPECT_EQ(g_App, nullptr);
    EXPECT_EQ(static_cast<platform::MemoryStore*>(store)->flushCount(), 1);
    EXPECT_EQ(store->getIntegerForKey("nTime", -1), 1601);
}

// Both threads change all four counters at once; every change must survive.
TEST(LifeClockConcurrencyTest, TheTimerThreadAndTheMainThreadLoseNoUpdate) {
    platform::Clock::useVirtual(localNoon());
    constexpr int kSeconds = 5000;
    constexpr int kLarge = 1000000;  // far from the caps, so every change applies
    g_nTime = 0;
    g_nTime_cj_1 = kLarge;
    g_nTime_cj_2 = kLarge;
    g_nInfinity_Time = kLarge;
    LifeTimer timer;
    timer.start();
    for (int i = 0; i < kSeconds; ++i) {
        platform::Clock::advance(1.0);
        g_nTime -= 1;                                                 // main thread: a plain spend
        g_nTime_cj_1 += 1;                                            // a plain grant
        atomicUpdate(g_nTime_cj_2, [](int32_t t) { return t + 2; });  // a capped-style change
        g_nInfinity_Time += 1;
    }
    ASSERT_TRUE(timer.waitForTicks(kSeconds));
    timer.stop();
    EXPECT_EQ(timer.ticks(), kSeconds);
    EXPECT_EQ(g_nTime.load(), 0);                       // -1 and +1 each second
    EXPECT_EQ(g_nTime_cj_1.load(), kLarge);             // +1 and -1
    EXPECT_EQ(g_nTime_cj_2.load(), kLarge + kSeconds);  // +2 and -1
    EXPECT_EQ(g_nInfinity_Time.load(), kLarge);         // +1 and -1
    resetPlayerState();
    platform::Clock::useReal();
}

}  // namespace
