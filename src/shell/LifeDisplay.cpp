/*
 * Derives the lives labels from the shared counters and writes the corrected clock and life count
 * back to them. Unlimited time is tested first because it overrides the normal clock.
 */
#include "shell/LifeDisplay.h"

#include <cstdio>

#include "shell/PlayerState.h"

namespace {
std::string minutesSeconds(int seconds) {
    char text[32];
    // Minutes are not split into hours, so 3600 seconds reads 60:00.
    snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
}  // namespace

LifeDisplay computeLifeDisplay(int shownLives) {
    LifeDisplay display;
    const int unlimited = g_nInfinity_Time.load();
    if (unlimited < 1) {
        display.showCountLabel = true;
        display.showUnlimitedIcon = false;
        const int clock = g_nTime.load();
        if (clock > kFullLifeClock - 1) {
            g_nTime = kFullLifeClock;
            g_nLife = kMaxLives;
            display.countText = std::to_string(kMaxLives);
            display.timerText = "M";
        } else {
            g_nLife = clock / kSecondsPerLife;
            display.pulse = shownLives != g_nLife;
            display.countText = std::to_string(g_nLife);
            // With 1800 s per life, a clock of 4000 is 2 lives and 400 s towards the next, leaving
            // 1400 s, shown as 23:20. An exact multiple shows 30:00.
            display.timerText = minutesSeconds(kSecondsPerLife - clock % kSecondsPerLife);
        }
        return display;
    }
    g_nTime = kFullLifeClock;
    g_nLife = kMaxLives;
    display.showCountLabel = false;
    display.showUnlimitedIcon = true;
    display.timerText = minutesSeconds(unlimited);
    return display;
}
