// What the level map's top bar shows about lives, computed once a second
// (LevelLayer::updateLife). Besides returning the labels' contents it does the step's work
// on the player's state: it derives g_nLife from the life clock, clamps a clock pushed past
// full back to 9000, and holds the clock full while unlimited lives run.
#pragma once

#include <string>

struct LifeDisplay {
    bool showCountLabel = true;      // life-count label visible (normal lives)
    bool showUnlimitedIcon = false;  // unlimited-lives icon visible instead of the count
    std::string countText;           // life-count label text; empty when the label is hidden and untouched
    std::string timerText;  // timer label: "M" when full, else "mm:ss" to the next life or of unlimited time
    bool pulse = false;     // the count changed: grow the label by 0.2 over 0.4 s, back over 0.2 s
};

// `shownLives` is the number the life-count label shows before this step (its pulse
// compares against it).
LifeDisplay computeLifeDisplay(int shownLives);
