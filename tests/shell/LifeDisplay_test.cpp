// The once-a-second life display of the level map: lives derived from the clock, the time
// to the next life, "M" when full, the unlimited-lives icon and its time, and the pulse
// when the count changes.
#include "shell/LifeDisplay.h"

#include <ostream>
#include <string>

#include "ProgressTestSupport.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "shell/LifeTimer.h"

using namespace progresstest;

namespace {

struct DisplayCase {
    const char* name;
    int clock, unlimited, shownLives;
    int lives;
    const char* countText;
    const char* timerText;
    bool countVisible, pulse;
    int clockAfter;
};

std::ostream& operator<<(std::ostream& out, const DisplayCase& c) {
    return out << c.name;
}

const DisplayCase kDisplayCases[] = {
    {"OneSecondShortOfALife", 1799, 0, 0, 0, "0", "00:01", true, false, 1799},
    {"ALifeJustBack", 1800, 0, 0, 1, "1", "30:00", true, true, 1800},
    {"AnEmptyClockWaitsHalfAnHour", 0, 0, 0, 0, "0", "30:00", true, false, 0},
    {"ALevelStartedFromFull", 7200, 0, 5, 4, "4", "30:00", true, true, 7200},
    {"OneSecondShortOfFull", 8999, 0, 4, 4, "4", "00:01", true, false, 8999},
    {"AFullClockShowsM", 9000, 0, 5, 5, "5", "M", true, false, 9000},
    {"ARefundPastFullIsClamped", 10800, 0, 4, 5, "5", "M", true, false, 9000},
    {"UnlimitedLivesShowTheirFullHour", 9000, 3600, 5, 5, "", "60:00", false, false, 9000},
    {"UnlimitedLivesHoldTheClockFull", 100, 59, 0, 5, "", "00:59", false, false, 9000},
    {"UnlimitedLivesUsedUpShowTheClockAgain", 5400, 0, 5, 3, "3", "30:00", true, true, 5400},
};

class LifeDisplayTest : public ProgressTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(LifeDisplayTest, ShowsTheLivesOfTheClock) {
    const DisplayCase& c = GetParam();
    g_nTime = c.clock;
    g_nInfinity_Time = c.unlimited;
    g_nLife = -1;
    LifeDisplay shown = computeLifeDisplay(c.shownLives);
    EXPECT_EQ(g_nLife, c.lives);
    EXPECT_EQ(shown.countText, c.countText);
    EXPECT_EQ(shown.timerText, c.timerText);
    EXPECT_EQ(shown.showCountLabel, c.countVisible);
    EXPECT_EQ(shown.showUnlimitedIcon, !c.countVisible);
    EXPECT_EQ(shown.pulse, c.pulse);
    EXPECT_EQ(g_nTime.load(), c.clockAfter);
}

INSTANTIATE_TEST_SUITE_P(Clock, LifeDisplayTest, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The map refreshes once a second while the timer thread counts: 1799 shows no life and
// 00:01, and the second that brings the clock to 1800 shows one life with a pulse.
class LifeDisplayTimerTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        platform::Director::reset();
        platform::Director::getInstance()->runWithScene(platform::Scene::create());
    }
    void TearDown() override {
        timer.stop();
        platform::Director::reset();
        ProgressTest::TearDown();
    }
    LifeTimer timer;
};

TEST_F(LifeDisplayTimerTest, ALifeComesBackOnTheSecondTheClockReaches1800) {
    g_nTime = 1799;
    LifeDisplay before = computeLifeDisplay(0);
    EXPECT_EQ(before.countText, "0");
    EXPECT_EQ(before.timerText, "00:01");

    // Frames of 1/60 s add up to the second only to within rounding, so step until the
    // clock has passed it and check the life was not counted sooner.
    const double secondLater = platform::Clock::now() + 1.0;
    timer.start();
    int frames = 0;
    while (platform::Clock::now() < secondLater) {
        ASSERT_EQ(timer.ticks(), 0) << "counted a second after " << frames << " frames";
        platform::Director::getInstance()->step(1 / 60.f);
        ASSERT_LE(++frames, 61);
    }
    EXPECT_GE(frames, 60);
    ASSERT_TRUE(timer.waitForTicks(1));

    LifeDisplay after = computeLifeDisplay(0);
    EXPECT_EQ(g_nLife, 1);
    EXPECT_EQ(after.countText, "1");
    EXPECT_TRUE(after.pulse);
    EXPECT_EQ(after.timerText, "30:00");
}

}  // namespace
