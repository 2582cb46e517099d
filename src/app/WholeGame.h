// The whole game as a player starts it: the loading scene, then the level map, in a window
// or offscreen; and the scripted screen driver with pictures (--script FILE --shots DIR).
#pragma once

#include "app/GameOptions.h"

int runWholeGameWindow(const GameOptions& options);
// Runs --frames frames of the whole game headless and writes --screenshot.
int runWholeGameOffscreen(const GameOptions& options);
// Runs the script's steps headless; "shot NAME" writes DIR/NAME.png.
int runScriptOffscreen(const GameOptions& options);
