/*
 * Brings the libraries, resources and design screen up and down around a game, and readies the
 * board sandbox for its first frame. startGame comes first and stopGame last; prepareSandbox runs
 * between them and turns each failure into an exit code.
 */
#include "app/GameSetup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "app/BoardSandbox.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "shell/FrontEndStart.h"

using namespace platform;

bool startGame(const GameOptions& options, std::string& error) {
    if (!startMediaLibraries(IMG_INIT_PNG | IMG_INIT_JPG, error)) return false;
    FileUtils* files = FileUtils::getInstance();
    // A root that was set before this call is kept; the default only fills an empty one.
    if (files->getResourceRoot().empty()) files->setResourceRoot(defaultResourceRoot());
    setUpDesignScreen();
    (void)options;
    return true;
}

void stopGame() {
    // The Director lets go of its objects while the libraries still run; SDL, which the other two
    // build on, ends last.
    Director::reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool playScriptedSwaps(BoardSandbox& sandbox, const GameOptions& options, std::string& error) {
    BoardSession& session = sandbox.session();
    for (const ScriptedSwap& s : options.swaps) {
        // The wait comes before each swap, so the last swap may still be playing out on return.
        if (!session.waitUntilTouchable()) {
            error = "the board never became ready for a swap";
            return false;
        }
        // A refused swap is part of a script (the lab records it too): say so and go on.
        if (!session.swap(s.col, s.row, s.dir))
            std::fprintf(stderr, "sugary: swap %d,%d,%d was refused by the board\n", s.col, s.row, s.dir);
    }
    return true;
}

int prepareSandbox(BoardSandbox& sandbox, const GameOptions& options) {
    std::string error;
    int code = 0;
    if (!sandbox.load(options.level, options.levelNumber, error))
        code = 2;
    else if (options.debugView)
        sandbox.toggleDebugView();
    if (code == 0 && !playScriptedSwaps(sandbox, options, error)) code = 3;
    if (code != 0) std::fprintf(stderr, "sugary: %s\n", error.c_str());
    return code;
}
