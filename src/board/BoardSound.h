// The board plays its sound effects by id through one call. The application object installs
// its own player (it knows the files and the effects switch); until it does, the id goes to the
// audio backend as it is, so headless runs and tests can see which sounds the board asked for.
#pragma once

#include <functional>

using BoardSoundPlayer = std::function<void(int effectId)>;

void playBoardSound(int effectId);
// Replaces the player; an empty function restores the default.
void setBoardSoundPlayer(BoardSoundPlayer player);
