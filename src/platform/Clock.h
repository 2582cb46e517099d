// The one place the game reads wall-clock time or sleeps.
//
// The desktop game uses the real clock. Headless runs and tests use a virtual clock that
// moves only when the director steps a frame (or a test advances it), so a run with a seed
// is reproducible and a test of "two hours away" takes no time. A sleeping thread on the
// virtual clock wakes when virtual time has passed its deadline.
#pragma once

#include <sys/time.h>

#include <ctime>

namespace platform {

class Clock {
public:
    static void useReal();                        // the default
    static void useVirtual(double startSeconds);  // seconds since the epoch
    static bool isVirtual();

    static double now();            // seconds since the epoch
    static time_t time();           // whole seconds, like time(nullptr)
    static timeval timeOfDay();     // like gettimeofday
    static tm localTime(time_t t);  // like localtime, thread-safe
    static tm localNow();           // localTime(time())

    // Blocks for the given seconds of clock time; on the virtual clock it waits until
    // virtual time has advanced that far (or wakeSleepers is called). 0 or less returns.
    static void sleep(double seconds);
    // Blocks until the clock reads at least `deadline` (seconds since the epoch), the clock
    // is set back below `plannedAt` (the time the caller planned with; at once if it
    // already is), or wakeSleepers is called. Unlike sleep(), a clock that moved on before
    // the call does not push the wake-up later, so a thread keeping a once-a-second
    // schedule never lags; the caller re-reads now() on return and sleeps again if early.
    static void sleepUntil(double deadline, double plannedAt);

    // Virtual clock only: moves time forward (or back, for a clock set back) and wakes
    // sleepers whose deadline has passed. Ignored on the real clock.
    static void advance(double seconds);
    static void set(double secondsSinceEpoch);
    // Wakes every sleeper at once (used when stopping threads).
    static void wakeSleepers();
};

}  // namespace platform
