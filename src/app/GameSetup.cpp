/*
 * Brings up SDL, its image and font libraries and the engine's resources, and takes them down
 * again. It also readies a single board: prepareSandbox loads the level, then playScriptedSwaps
 * feeds the swaps through the board's session. startGame has to succeed before a game is run, and
 * stopGame comes last.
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

using namespace platform;

bool startGame(const GameOptions& options, std::string& error) {
    // With no flags SDL starts none of its subsystems, such as video or audio.
    if (SDL_Init(0) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        error = std::string("the font library could not start: ") + TTF_GetError();
        return false;
    }
    Director::getInstance()->setDesignResolutionSize(512, 911, ResolutionPolicy::ExactFit);
    FileUtils* files = FileUtils::getInstance();
    // A resource root that is already set wins over the default one.
    if (files->getResourceRoot().empty()) files->setResourceRoot(defaultResourceRoot());
    files->addSearchPath("csb_ui_glen");
    // The atlases the loading and play screens load; their frames are single pictures here.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/game/game.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/metor.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/belt2.plist");
    (void)options;
    return true;
}

// Takes things down in the reverse order of startGame, the Director before the libraries.
void stopGame() {
    Director::reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool playScriptedSwaps(BoardSandbox& sandbox, const GameOptions& options, std::string& error) {
    BoardSession& session = sandbox.session();
    for (const ScriptedSwap& s : options.swaps) {
        // The wait comes before each swap and not after the last, so the board may still be moving
        // on return.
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
    // Testing code first keeps swaps off a board that failed to load and keeps the load's message
    // in error.
    if (code == 0 && !playScriptedSwaps(sandbox, options, error)) code = 3;
    if (code != 0) std::fprintf(stderr, "sugary: %s\n", error.c_str());
    return code;
}
