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

    // Loads what the options ask for and plays their swaps: 0, or on failure the exit code
    // (2 a level that cannot be read, 3 swaps that cannot be played) after saying why on
    // standard error.
    int load(const GameOptions& options);
    void stepFrame();
    void toggleDebugView();
    int swapsMade() const;

private:
    int loadPlayScreen(const GameOptions& options);
    bool waitForInput(const char* what);  // false (with a line on stderr) when it never came

    std::unique_ptr<BoardSandbox> m_sandbox;
    std::unique_ptr<ScreenPlay> m_play;
    DebugOverlay* m_debug = nullptr;
};
