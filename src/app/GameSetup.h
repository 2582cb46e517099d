// What both the windowed and the offscreen game do before the first frame: the design screen,
// the resource search paths and the picture folders the play screen would load.
#pragma once

#include <string>

#include "app/GameOptions.h"

// SDL's image and font libraries and the engine's resources; false with `error` on failure.
bool startGame(const GameOptions& options, std::string& error);
void stopGame();

// Plays the scripted swaps through the board session, waiting for the board between them;
// a refused swap is reported on stderr and play goes on. False with `error` when the board
// never became ready for the next swap.
class BoardSandbox;
bool playScriptedSwaps(BoardSandbox& sandbox, const GameOptions& options, std::string& error);

// Loads the chosen level into the sandbox, shows the debug view if asked and plays the
// scripted swaps. Returns 0 when ready, else says why on standard error and returns the exit
// code, the lab's own: 2 for a level that cannot be found or read, 3 for a board that never
// came to rest before a swap.
int prepareSandbox(BoardSandbox& sandbox, const GameOptions& options);
