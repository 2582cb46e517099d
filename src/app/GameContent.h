// GameContent: what the desktop game shows. `--level` opens the play screen of a level, played
// to its win or failure with the mouse; `--board` opens the level's board alone (the designers'
// sandbox). Both play the scripted swaps before the first picture and can show the board's
// debug view.
#pragma once

#include <memory>

#include "app/GameOptions.h"

class BoardSandbox;
class DebugOverlay;
class ScreenPlay;

class GameContent {
public:
    GameContent();
    ~GameContent();

    // Loads what the options ask for and plays their swaps; on failure says why on standard
    // error and returns false.
    bool load(const GameOptions& options);
    void stepFrame();
    void toggleDebugView();
    int swapsMade() const;

private:
    bool loadPlayScreen(const GameOptions& options);

    std::unique_ptr<BoardSandbox> m_sandbox;
    std::unique_ptr<ScreenPlay> m_play;
    DebugOverlay* m_debug = nullptr;
};
