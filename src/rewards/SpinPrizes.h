// The lucky wheels' segments and prizes. Segment k of a wheel lies k × 45 degrees round the
// face; a spin turns the face by the segment's angle plus five whole turns.
#pragma once

constexpr int kWheelSegments = 8;
constexpr int kCoinWheel = 0;
constexpr int kBoosterWheel = 1;

extern const int pp_gold[kWheelSegments];  // degrees a spin turns the face, by segment

// A draw of the segment from a random number 0 to 99: 20, 20, 20, 10, 10, 7, 7 and 6 in a
// hundred for segments 0 to 7.
int segmentForRoll(int roll);

struct SpinPrize {
    int coins = 0;             // a coin prize, or 0
    int preLevelBooster = -1;  // index into g_nBoosterBFCount, or -1
    int inGameBooster = -1;    // index into g_nBoosterCount, or -1
};
SpinPrize prizeFor(int wheel, int segment);
// Adds a booster prize to the player's boosters (a coin prize is added by the caller, when
// its coins arrive).
void grantBoosterPrize(const SpinPrize& prize);
