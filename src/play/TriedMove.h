// A swap tried on the play screen at rest and taken back, for a bot that looks one move
// ahead as a player would: what falls into the holes the swap leaves is drawn from the
// generator seeded afresh with the try's own seed, never the pieces that will really fall.
// The board plays the swap alone (the screen set aside, its timers paused) until the
// turn and the obstacles' turn are over and nothing moves; then what the swap collected for
// each target, the score reached and whether a monster escaped or a time bomb went off are
// read, and everything is put back (BoardSnapshot): the frames after come out as if the swap
// had never been tried.
#pragma once

class ScreenPlay;

struct TriedMove {
    static constexpr int kSlots = 5;  // target slots of a level

    bool played = false;                // the board took the swap and came to rest
    int got[kSlots] = {0, 0, 0, 0, 0};  // collected per target slot
    int score = 0;                      // the score at rest
    bool monsterEscaped = false, bombExploded = false;
    int frames = 0;  // frames the board took to come to rest
};

// The screen must be waiting for a swap (ScreenPlay::State::Playing). futureSeed seeds the
// refills of this try (one possible future); the same seed gives the same try.
TriedMove tryMove(ScreenPlay& play, int col, int row, int dir, long futureSeed);
