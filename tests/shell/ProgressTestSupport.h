// Shared set-up for the progress tests: the virtual clock at noon local time on a fixed
// day (so "two hours away" never crosses midnight), an empty in-memory store, and the
// player's globals back at their start values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "shell/GameApp.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

namespace progresstest {

// 12:00:00 local time on 22 December 2026.
inline double localNoon() {
    const time_t base = 1797940800;  // 2026-12-22 around midday UTC
    tm local = platform::Clock::localTime(base);
    return static_cast<double>(base + (12 - local.tm_hour) * 3600 - local.tm_min * 60 - local.tm_sec);
}

inline std::vector<uint8_t> littleEndian(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(localNoon());
        platform::KeyValueStore::useMemoryBackend();
        store = platform::KeyValueStore::getInstance();
        resetPlayerState();
    }
    void TearDown() override {
        platform::KeyValueStore::useMemoryBackend();
        resetPlayerState();
        platform::Clock::useReal();
    }

    // A save made `seconds` ago (negative: in the future, as after the clock was set back).
    void storeSaveTime(int seconds) {
        store->setDataForKey("time_recode",
                             littleEndian(static_cast<int32_t>(platform::Clock::time()) - seconds));
    }
    void storeToday() { store->setIntegerForKey("day_recode", getDay()); }
    int anotherDay() const { return getDay() % 28 + 1; }

    platform::KeyValueStore* store = nullptr;
    GameApp app;
};

}  // namespace progresstest
