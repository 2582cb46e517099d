// GameOptions: the desktop game's command line. Every option is checked here, so a mistyped
// value stops the game with one clear line instead of running something else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/HostOptions.h"

struct ScriptedSwap {
    int col = 0, row = 0, dir = 0;  // board cell and direction 1 up, 2 down, 3 left, 4 right
};

// A booster used once the board is ready: in-game booster `index` dragged over cell (col, row)
// (the flash booster, 0, is tapped).
struct ScriptedBooster {
    int index = 0, col = 0, row = 0;
};

struct GameOptions {
    std::string level = "1";                // a level number under the resource root, or a level file
    bool boardSandbox = false;              // --board: the level's board alone, not the play screen
    int levelNumber = 0;                    // the level specials are gated by; 0: from the level's name
    bool offscreen = false;                 // no window: draw into a picture
    int frames = -1;                        // frames to run (after the swaps); -1: until the window closes
    std::string screenshot;                 // picture written at the end (offscreen) or on F12 (window)
    long seed = -1;                         // random seed; -1: the clock
    std::vector<ScriptedSwap> swaps;        // played in order once the board takes touches
    std::vector<ScriptedBooster> boosters;  // used after the swaps, in order
    std::optional<ScriptedBooster> heldBooster;  // dragged over its cell last and never let go
    bool boss = false;                           // --boss: the level in boss mode
    int windowWidth = 450, windowHeight = 800;
    bool debugView = false;                // start with the board's state shown
    std::optional<std::string> storePath;  // player store file (none: the default place)
    HostOptions host;                      // the substitute host's behaviour
    bool help = false;
    bool verbose = false;              // --verbose: the debug log on standard error
    bool levelChosen = false;          // --level given: play that level instead of the whole game
    std::string script;                // --script FILE: the scripted screen driver (with --offscreen)
    std::string shotsDir;              // --shots DIR: where the script's "shot NAME" pictures go
    std::optional<double> clockStart;  // --clock: the script's wall clock at the start (seconds)
};

// Reads the arguments after the program name; false with `error` set on a bad or unknown
// option.
bool parseGameOptions(std::vector<std::string> args, GameOptions& options, std::string& error);
const char* gameUsage();
