#include "shell/LifeClock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "shell/PlayerState.h"

namespace {
// The save time stored under "time_recode", in seconds since the epoch; false when none.
// The four bytes are read as an unsigned count, so saves made after January 2038 (when a
// signed count turns negative) still read as their own time, up to the year 2106.
bool storedSaveTime(int64_t& seconds) {
    std::vector<uint8_t> saved = platform::KeyValueStore::getInstance()->getDataForKey("time_recode");
    // Fewer than four bytes cannot be a save time; treat it like none rather than read past it.
    if (saved.size() < 4) return false;
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(saved[static_cast<size_t>(i)]) << (8 * i);
    seconds = raw;
    return true;
}

int32_t toInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t decrementToZero(int32_t v) {
    return v > 0 ? v - 1 : 0;
}
}  // namespace

void lifeTimerTick() {
    atomicUpdate(g_nTime, [](int32_t t) { return t <= kFullLifeClock - 1 ? t + 1 : t; });
    atomicUpdate(g_nTime_cj_1, decrementToZero);
    atomicUpdate(g_nTime_cj_2, decrementToZero);
    atomicUpdate(g_nInfinity_Time, [](int32_t t) { return t > 0 ? t - 1 : t; });
}

void check_flag() {
    int64_t savedAt = 0;
    if (!storedSaveTime(savedAt)) return;
    // 64-bit so an edited save time cannot overflow the sums below. A clock set back gives
    // a negative gap, which moves every counter the other way, but never out of its range.
    const int64_t elapsed = static_cast<int64_t>(platform::Clock::time()) - savedAt;
    auto within = [](int64_t value, int32_t top) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, top));
    };

    if (g_nInfinity_Time.load() > 0) {
        int32_t left = atomicUpdate(g_nInfinity_Time,
                                    [&](int32_t t) { return within(t - elapsed, kUnlimitedLivesCap); });
        if (left < 1) {
            g_nTime = kFullLifeClock;
            g_nInfinity_Time = 0;
        }
    }
    // An empty clock gains the time away like any other: a player who used every life and
    // comes back hours later finds them returned.
    bool full = false;
    atomicUpdate(g_nTime, [&](int32_t t) {
        full = t + elapsed > kFullLifeClock - 1;
        return full ? kFullLifeClock : within(t + elapsed, kFullLifeClock);
    });
    if (full) g_nLife = kMaxLives;
    for (std::atomic<int32_t>* wheel : {&g_nTime_cj_1, &g_nTime_cj_2}) {
        if (wheel->load() > 0)
            atomicUpdate(*wheel, [&](int32_t t) { return within(t - elapsed, kWheelCooldown); });
    }
}

bool savedOnAnotherDate() {
    int64_t savedAt = 0;
    if (!storedSaveTime(savedAt)) return false;
    tm saved = platform::Clock::localTime(static_cast<time_t>(savedAt));
    tm now = platform::Clock::localNow();
    return saved.tm_year != now.tm_year || saved.tm_mon != now.tm_mon || saved.tm_mday != now.tm_mday;
}

int getDay() {
    return platform::Clock::localNow().tm_mday;
}

void SaveTime() {
    // Unsigned, the same four bytes as ever: good until 2106 (see storedSaveTime).
    auto now = static_cast<uint32_t>(platform::Clock::time());
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(now >> (8 * i));
    platform::KeyValueStore::getInstance()->setDataForKey("time_recode", bytes, sizeof bytes);
}

namespace {
// The lives a full clock of `clock` seconds holds, as the map's bar counts them; kept in step
// at once, since no bar counts them while a level is played.
int livesOnClock(int clock) {
    return std::min(kMaxLives, clock / kSecondsPerLife);
}
}  // namespace

void spendLife() {
    if (g_nInfinity_Time.load() >= 1) return;
    g_nTime -= kSecondsPerLife;
    g_nLife = livesOnClock(g_nTime.load());
}

void refundLife() {
    if (g_nInfinity_Time.load() >= 1) return;
    g_nTime += kSecondsPerLife;
    g_nLife = livesOnClock(g_nTime.load());
}

void grantUnlimitedLives(int minutes) {
    atomicUpdate(g_nInfinity_Time, [&](int32_t t) {
        return toInt32(std::min<int64_t>(static_cast<int64_t>(t) + 60 * static_cast<int64_t>(minutes),
                                         kUnlimitedLivesCap));
    });
}
