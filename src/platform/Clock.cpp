#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {
// Never destroyed: a process that ends through exit() (a library giving up, a signal handler)
// runs static destructors while the life timer thread may still wait on these, and a
// condition variable destroyed under a waiter never lets the process end.
std::mutex& g_clockMutex = *new std::mutex;
std::condition_variable& g_clockChanged = *new std::condition_variable;
bool g_virtual = false;
double g_virtualNow = 0;
// Sleepers remember the value they started with and leave once it differs. A counter needs no
// resetting, so several sleepers can notice the same wake-up in their own time.
unsigned long g_wakeGeneration = 0;

double realNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void Clock::useReal() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_virtual = false;
    g_clockChanged.notify_all();
}

void Clock::useVirtual(double startSeconds) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_virtual = true;
    g_virtualNow = startSeconds;
    g_clockChanged.notify_all();
}

bool Clock::isVirtual() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_virtual;
}

double Clock::now() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_virtual ? g_virtualNow : realNow();
}

time_t Clock::time() {
    return static_cast<time_t>(now());
}

timeval Clock::timeOfDay() {
    double t = now();
    timeval tv;
    tv.tv_sec = static_cast<time_t>(t);
    // The fraction left after the whole seconds, in microseconds: 10.25 gives tv_sec 10 and
    // tv_usec 250000.
    tv.tv_usec = static_cast<suseconds_t>((t - static_cast<double>(tv.tv_sec)) * 1e6);
    return tv;
}

tm Clock::localTime(time_t t) {
    tm out{};
    localtime_r(&t, &out);
    return out;
}

tm Clock::localNow() {
    return localTime(time());
}

void Clock::sleep(double seconds) {
    if (seconds <= 0) return;
    std::unique_lock<std::mutex> lock(g_clockMutex);
    if (!g_virtual) {
        // Sleeping with the mutex held would block the other threads' clock reads for the whole
        // time.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    // Counted from the time of this call: at virtual time 100, sleep(5) ends at 105.
    double deadline = g_virtualNow + seconds;
    unsigned long generation = g_wakeGeneration;
    g_clockChanged.wait(
        lock, [&] { return !g_virtual || g_virtualNow >= deadline || g_wakeGeneration != generation; });
}

void Clock::sleepUntil(double deadline, double plannedAt) {
    std::unique_lock<std::mutex> lock(g_clockMutex);
    unsigned long generation = g_wakeGeneration;
    if (!g_virtual) {
        double now = realNow();
        double wait = deadline - now;
        // With a deadline of 101 planned at 100, a clock now reading 90 returns at once instead of
        // waiting 11 seconds.
        if (wait <= 0 || now < plannedAt) return;
        // Switching to the virtual clock also ends this wait, since the timeout was worked out
        // from real time.
        g_clockChanged.wait_for(lock, std::chrono::duration<double>(wait), [&] {
            return g_virtual || g_wakeGeneration != generation || realNow() >= deadline;
        });
        return;
    }
    // A clock set back below the moment the sleep was planned, even before we got here,
    // ends the sleep: the sleeper must plan again from the new time.
    g_clockChanged.wait(lock, [&] {
        return !g_virtual || g_virtualNow >= deadline || g_virtualNow < plannedAt ||
               g_wakeGeneration != generation;
    });
}

void Clock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (!g_virtual) return;
    g_virtualNow += seconds;
    g_clockChanged.notify_all();
}

void Clock::set(double secondsSinceEpoch) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (!g_virtual) return;
    g_virtualNow = secondsSinceEpoch;
    g_clockChanged.notify_all();
}

void Clock::wakeSleepers() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    ++g_wakeGeneration;
    g_clockChanged.notify_all();
}

}  // namespace platform
