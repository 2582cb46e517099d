// A swap tried on the play screen at rest and taken back, for a bot that looks one move
// ahead as a player would: what falls into the holes the swap leaves is drawn from the
// generator seeded afresh with the try's own seed, never the pieces that will really fall.
//
// The board plays the swap alone, unseen (TriedScreen: nothing reaches the play screen, no
// effect, popup or sound is made) and on a clock of its own (BoardClock: the scene's clock,
// actions and timers are left alone, and the frames in which nothing can happen go by at
// once), by the same rules as on screen, until the turn and the obstacles' turn are over and
// nothing moves. Then what the swap collected for each target, the score reached and whether
// a monster escaped or a time bomb went off are read, and the board is put back
// (BoardSnapshot): the frames after come out as if the swap had never been tried.
#pragma once

class ScreenPlay;

struct TriedMove {
    static constexpr int kSlots = 5;  // target slots of a level

    bool played = false;                // the board took the swap and came to rest
    int got[kSlots] = {0, 0, 0, 0, 0};  // collected per target slot
    int score = 0;                      // the score at rest
    bool monsterEscaped = false, bombExploded = false;
    int frames = 0;                       // frames the board took to come to rest
    int steps = 0;                        // steps taken for them
    unsigned long long restingBoard = 0;  // boardDigest() at rest
};

enum class TryStepping {
    OwnClock,      // unseen, on the board's own clock (bots)
    ScreenFrames,  // the whole play screen stepped frame by frame, the board shown: the
                   // reference the other must agree with (tests); the scene is kept whole
};

// The screen must be waiting for a swap (ScreenPlay::State::Playing). futureSeed seeds the
// refills of this try (one possible future); the same seed gives the same try.
TriedMove tryMove(ScreenPlay& play, int col, int row, int dir, long futureSeed,
                  TryStepping stepping = TryStepping::OwnClock);

// A digest of the live board: every element's cell, id and special type, layer by layer.
unsigned long long boardDigest();
