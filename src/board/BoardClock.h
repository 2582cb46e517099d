// BoardClock: a clock of the board's own, on which a move is played unseen (a bot's try).
//
// While it is held, every timed step the board starts (its holds, falls, swaps, timed hits,
// the obstacles' turn, the steps of combinations) runs on the clock's own actions and timers
// instead of the director's: the scene's clock, actions and timers stay as they were and
// nothing of the screen is stepped. The board's cycle is ticked by the clock itself, as the
// director would tick it, frame by frame in the same order (the cycle, then timers, then
// actions), so every rule sees the same events in the same frames as on screen. Only the
// frames in which nothing can happen (nothing ends, no timer fires, the cycle only counts
// time) are not stepped one by one: they go by in one step, the next event's frame is
// stepped alone, and so is the frame after each event.
//
// Everything started on the clock is dropped when it is let go. The board's nodes are the
// caller's to put back (BoardSnapshot).
#pragma once

#include "platform/ActionManager.h"
#include "platform/Scheduler.h"

class GameBoard;

class BoardClock {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit BoardClock(GameBoard* board);  // takes over from the director's clock
    ~BoardClock();                          // drops what runs on it and gives the clock back
    BoardClock(const BoardClock&) = delete;
    BoardClock& operator=(const BoardClock&) = delete;

    // Plays frames until `rest()` has held for `restFrames` frames in a row, or `limit`
    // seconds have gone by. True when it came to rest.
    template <class AtRest>
    bool runUntil(AtRest rest, int restFrames, float limit) {
        int inARow = 0;
        const int most = static_cast<int>(limit / kFrame);
        while (m_frames <= most && inARow < restFrames) {
            advance(inARow == 0 ? most - m_frames : 0);
            inARow = rest() ? inARow + 1 : 0;
        }
        return inARow >= restFrames;
    }

    // One step: the frames ahead in which nothing can happen (at most `most`) at once, then
    // one frame stepped as the director would.
    void advance(int most);

    int frames() const { return m_frames; }  // frames gone by
    int steps() const { return m_steps; }    // steps taken for them

private:
    int quietFramesAhead(int most) const;

    GameBoard* m_board;
    platform::ActionManager m_actions;
    platform::Scheduler m_timers;
    int m_frames = 0;
    int m_steps = 0;
    bool m_lastFrameActed = true;  // the swap that starts a try acts
};
