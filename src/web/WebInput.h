// WebInput: what the page hands the game between frames (the first finger or the mouse, the
// back key, host answers), kept in arrival order and played at the
// start of the next frame, as the desktop window plays its events. The page filters the
// pointers: only the first finger down is passed on, so a second finger never reaches the
// game.
#pragma once

#include <string>

class WebScreen;

namespace webinput {

enum class Kind { Down, Move, Up, Cancel, Back, HostAnswer };

struct Event {
    Kind kind;
    int x = 0, y = 0;  // canvas pixels, for the pointer
    std::string text;  // a host answer's JSON
};

// Queued for the next frame.
void push(Event event);

// Plays every queued event: pointers through the screen's touch, the back key as key 6,
// host answers through the bridge.
void drain(WebScreen& screen);

}  // namespace webinput
