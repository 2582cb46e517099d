// ScreenFrames: the whole game, from the loading scene on, driven by a screen script to each
// screen worth measuring and drawn every frame by the software renderer into an offscreen
// picture, as a phone without a GPU would draw it. A frame is logic and drawing together:
// the director's step (timers, actions, the board cycle, the scene's visit) and the
// renderer's flush of what the visit queued.
//
// Used by the frame benchmarks (BM_ScreenFrame) and by frames_tests, which fails when a
// still frame of a screen allocates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SdlOffscreen;
}

// The first loop of a new player: the map (its intro closed), level 1's play screen at rest,
// then during the turns the board's hints make, the pause dialog, and the level complete
// dialog. "shot NAME" marks where each screen is measured.
extern const char* const kScreenFramesScript;

class ScreenFrames {
public:
    // A picture of `pixelWidth` by `pixelHeight` (512 by 911 is the design screen); SDL, the
    // resources, a memory store and the substitute host are set up as the game sets them up.
    ScreenFrames(int pixelWidth, int pixelHeight);
    ~ScreenFrames();
    ScreenFrames(const ScreenFrames&) = delete;
    ScreenFrames& operator=(const ScreenFrames&) = delete;

    // Runs the script from the game's start; at each "shot NAME" calls `at(NAME)`, which may
    // step frames of its own. Returns the script's exit code; false `ok()` when no picture.
    int run(const std::string& script, const std::function<void(const std::string& screen)>& at);
    bool ok() const { return m_target != nullptr; }
    const std::string& error() const { return m_error; }

    // One frame of 1/60 s: logic, and drawing while drawing is on.
    void frame();
    // Drawing is on from the start by default, as in the game: a screen readies pictures it
    // draws later while it opens, which a frame without drawing does not (it has no canvas).
    void setDrawing(bool on) { m_drawing = on; }
    // A cascade: when the board on the screen is at rest and takes a touch, the hint's swap
    // is made (false when there is no board or no move).
    bool swapWhenSettled();

    // The CPU seconds of each frame stepped after the loading scene left (the transition to
    // the map included), in order.
    const std::vector<double>& framesAfterLoading() const { return m_afterLoading; }

private:
    std::unique_ptr<platform::SdlOffscreen> m_target;
    std::shared_ptr<void> m_host;
    std::vector<double> m_afterLoading;
    std::string m_error;
    bool m_drawing = true;
};

// CPU seconds of this thread so far.
double threadSeconds();
