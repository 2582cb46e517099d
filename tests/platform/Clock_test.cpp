// The virtual clock: frames move time, and a thread sleeping on it wakes when virtual time
// has passed its deadline, not before.
#include "platform/Clock.h"

#include <atomic>
#include <future>
#include <thread>

#include "EngineTestSupport.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

class ClockTest : public EngineTest {};

TEST_F(ClockTest, FramesAdvanceTheVirtualClock) {
    double start = Clock::now();
    frames(120);
    EXPECT_NEAR(Clock::now() - start, 2.0, 1e-4);
    EXPECT_EQ(Clock::time(), static_cast<time_t>(Clock::now()));
    timeval tv = Clock::timeOfDay();
    EXPECT_EQ(tv.tv_sec, Clock::time());
}

TEST_F(ClockTest, SetBackMovesTimeBackwards) {
    Clock::set(5000);
    Clock::advance(-60);
    EXPECT_DOUBLE_EQ(Clock::now(), 4940);
}

TEST_F(ClockTest, SleeperOnTheVirtualClockWakesOnlyWhenItsTimeHasPassed) {
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        Clock::sleep(1.0);
        woke = true;
    });
    // The sleeper may not have started waiting yet; time that passes before it sleeps does
    // not count for it, so advance in small steps and check it has not woken early.
    for (int i = 0; i < 30; ++i) {
        Clock::advance(0.01);
        std::this_thread::yield();
    }
    EXPECT_FALSE(woke.load()) << "0.3 s of virtual time is less than the 1 s sleep";
    for (int i = 0; i < 2000 && !woke.load(); ++i) {
        Clock::advance(0.01);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sleeper.join();
    EXPECT_TRUE(woke.load());
}

TEST_F(ClockTest, WakeSleepersReleasesAThreadAtOnce) {
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        Clock::sleep(3600);
        woke = true;
    });
    while (!woke.load()) {
        Clock::wakeSleepers();
        std::this_thread::yield();
    }
    sleeper.join();
    EXPECT_TRUE(woke.load());
}

TEST_F(ClockTest, SleepUntilReturnsAtOnceWhenTheClockWasSetBackBeforeTheCall) {
    // A timer thread reads the time, plans its next second, and only then sleeps; a clock set
    // back in between must not leave it asleep until the old time comes round again.
    double plannedAt = Clock::now();
    Clock::advance(-3600);
    auto sleeper = std::async(std::launch::async, [&] { Clock::sleepUntil(plannedAt + 1, plannedAt); });
    // The wait only guards against a hang; the sleep itself should return at once.
    EXPECT_EQ(sleeper.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    if (sleeper.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Clock::set(plannedAt + 2);  // let the thread go so the test can end
    }
}

TEST_F(ClockTest, SleepUntilWakesAtItsDeadline) {
    double plannedAt = Clock::now();
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        Clock::sleepUntil(plannedAt + 1, plannedAt);
        woke = true;
    });
    Clock::advance(0.5);
    for (int i = 0; i < 2000 && !woke.load(); ++i) {
        Clock::advance(0.01);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sleeper.join();
    EXPECT_TRUE(woke.load());
    EXPECT_GE(Clock::now(), plannedAt + 1);
}

}  // namespace
