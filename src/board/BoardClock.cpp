#include "board/BoardClock.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGlobals.h"
#include "board/GameBoard.h"
#include "platform/Director.h"

namespace {

// Actions and timers reach an end when their time is within 1e-5 s of it (Action.cpp); twice
// that keeps a stretch of frames stepped at once from reaching into the frame of the end.
constexpr double kHair = 2e-5;

// Frames that go by before the one in which something `until` seconds away happens.
int framesBefore(double until, int most) {
    if (!std::isfinite(until)) return most;
    double frames = std::ceil((until - kHair) / BoardClock::kFrame) - 1;
    return frames <= 0 ? 0 : static_cast<int>(std::min<double>(frames, most));
}

}  // namespace

BoardClock::BoardClock(GameBoard* board) : m_board(board) {
    platform::Director::getInstance()->useClock(&m_actions, &m_timers);
}

BoardClock::~BoardClock() {
    // Dropped while still in use, so what they hold (nodes made meanwhile) lets go through
    // this clock, not the director's.
    m_actions.removeAllActions();
    m_timers.unscheduleAll();
    // What the frames made and nobody kept goes, as at the end of a director's frame.
    platform::AutoreleasePool::drain();
    platform::Director::getInstance()->useClock(nullptr, nullptr);
}

int BoardClock::quietFramesAhead(int most) const {
    if (m_lastFrameActed || most <= 0) return 0;
    int quiet = m_board->quietTicksAhead(kFrame, most);
    quiet = std::min(quiet, framesBefore(m_actions.untilNextEnd(), quiet));
    return std::min(quiet, framesBefore(m_timers.untilNextTimer(), quiet));
}

void BoardClock::advance(int most) {
    if (int quiet = quietFramesAhead(most); quiet > 0) {
        // Nothing ends and no timer fires in these frames: the cycle only counts time, and the
        // actions and every-frame updates only move the looks, all in one go.
        const float span = static_cast<float>(quiet * static_cast<double>(kFrame));
        m_board->passQuietTicks(quiet, kFrame);
        m_timers.update(span);
        m_actions.update(span);
        m_frames += quiet;
    }
    // The frame stepped alone, in the director's order: the board's tick (the first of the
    // scene's timers), the timers started since, then the actions.
    const unsigned long version = g_nBoardVersion;
    m_board->onTick(kFrame);
    double ends = m_timers.untilNextTimer();
    m_timers.update(kFrame);
    ends = std::min(ends, m_actions.untilNextEnd());  // with those the tick and timers started
    m_actions.update(kFrame);
    ++m_frames;
    ++m_steps;
    platform::AutoreleasePool::drain();
    m_lastFrameActed = ends <= kFrame + kHair || m_board->tickActed || version != g_nBoardVersion;
}
