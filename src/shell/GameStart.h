// The whole game started as the phone starts it: the application object's start sequence
// (settings loaded from the process-wide store, the life timer), the board's sounds routed
// through it, then the loading scene, which leads to the level map. Both front ends and the
// script driver start the game through here; the store must be in place first.
#pragma once

#include <memory>

#include "shell/GameApp.h"

// The running game's application object, or none when the start failed.
std::unique_ptr<GameApp> startWholeGame();
// Saves, stops the timer thread and clears every screen and timer; the process-wide state
// is back at its start values, as for a new process on the same store.
void endWholeGame(std::unique_ptr<GameApp>& app);
