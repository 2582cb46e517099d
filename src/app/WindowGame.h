// The game in a window: the real clock, frames paced by vsync or a timer at 60 per second,
// the mouse as the touch, F1 for the debug view, F12 for a picture, Escape to leave.
#pragma once

#include "app/GameOptions.h"

int runWindow(const GameOptions& options);
