// BoardSandbox: the board of one level alone on a plain background, placed as the play
// screen places it (a board too wide for the screen, such as one 11 cells wide, is scaled
// down to fit it), with the debug view above it. The headless board session underneath is
// the same one the lab's `play` command drives, so a scripted swap here is a swap there.
#pragma once

#include <memory>
#include <string>

#include "board/BoardSession.h"
#include "platform/Geometry.h"

class DebugOverlay;

class BoardSandbox {
public:
    // The level file for a level argument: a number under the resource root, or a path.
    // "" with `error` set when there is none.
    static std::string levelPath(const std::string& level, int& levelNumber, std::string& error);

    // The scale that shows a map of `mapSize` board units whole on `screen`: the play screen's
    // scale, or less when the map would not fit within a small margin at the sides.
    static float fitScale(platform::Size mapSize, platform::Size screen);

    // `levelNumber` above 0 overrides the number the specials are gated by.
    bool load(const std::string& level, int levelNumber, std::string& error);
    BoardSession& session() { return m_session; }
    void toggleDebugView();

private:
    BoardSession m_session;
    DebugOverlay* m_debug = nullptr;
};
