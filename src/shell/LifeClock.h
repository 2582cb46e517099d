// The life clock and the three countdowns that run beside it: the once-a-second step of the
// timer thread, the catch-up step for the time the game was closed, and the atomic changes
// other screens make to them (spending a life, a refund, unlimited lives).
//
// Every change here is one atomic operation on the counter (an add, a store, or a
// compare-and-swap loop for a change with a cap or a floor), so the timer thread and the
// main thread never lose each other's updates.
#pragma once

#include <atomic>
#include <cstdint>

// Applies `next(old)` to the counter as one compare-and-swap loop; returns the new value.
template <typename F>
int32_t atomicUpdate(std::atomic<int32_t>& counter, F next) {
    int32_t old = counter.load();
    int32_t wanted = next(old);
    while (!counter.compare_exchange_weak(old, wanted)) wanted = next(old);
    return wanted;
}

// One second of the timer thread, in this order: the clock gains a second while below
// full, both wheel countdowns lose one (not below 0), unlimited lives lose one while any are left.
void lifeTimerTick();

// The catch-up step at start-up: applies the wall-clock seconds since the last save
// ("time_recode") to unlimited lives, the life clock (an empty one too) and the wheel
// countdowns that are running. Nothing happens when no save time is stored. A negative gap
// (the device clock was set back) moves the counters back, but every result stays in its
// range: the clock 0 to 9000, unlimited lives 0 to 3600, a wheel 0 to its cool-down.
void check_flag();

// Whether the last save ("time_recode") was made on another local date than today's; false
// when no save time is stored. A save a whole month ago has the same day of the month, so
// "day_recode" alone would miss it.
bool savedOnAnotherDate();

// Day of the month, 1 to 31, of the platform clock in local time.
int getDay();
// Stores the platform clock's whole seconds as the 4-byte little-endian "time_recode", an
// unsigned count (it holds times up to 2106).
void SaveTime();

// Changes made by the screens, each one atomic.
void spendLife();                       // a level starts: one life (1800 s) unless unlimited lives run
void refundLife();                      // a level is won: the life back, no upper cap (the display clamps)
void grantUnlimitedLives(int minutes);  // adds 60 s per minute, at most 3600 s held in total
