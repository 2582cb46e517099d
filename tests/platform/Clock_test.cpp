// The virtual clock: frames move time, and a thread sleeping on it wakes when virtual time
// has passed its deadline, not before.
#include <atomic>
#include <thread>

#include "EngineTestSupport.h"
#include "platform/Clock.h"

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

}  // namespace
