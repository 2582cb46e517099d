// The game without a display: the board runs on the virtual clock, the scripted swaps are
// played, then N more frames pass and the last one is written as a picture.
#pragma once

#include "app/GameOptions.h"

int runOffscreen(const GameOptions& options);
