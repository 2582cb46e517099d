// One level in a window: the real clock, frames paced by vsync or a timer at 60 per second,
// the mouse as the touch, F1 for the debug view, F12 for a picture, Escape to leave. With a
// seed the game runs on the offscreen game's virtual clock instead, one frame 1/60 s, so the
// same seed and the same swaps give the same board in the window as in a picture.
#pragma once

#include "app/GameOptions.h"

int runWindow(const GameOptions& options);
