// sugary: the desktop game. Until the start-up and map screens exist it opens one level's play
// screen (or, with --board, the level's board alone) in a window, or with --offscreen draws it
// into a picture without a display.
#include <cstdio>

#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "app/OffscreenGame.h"
#include "app/WindowGame.h"
#include "host/SubstituteHost.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/StoreOption.h"

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!parseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", gameUsage(), hostOptionsUsage());
        return 0;
    }
    if (!startGame(options, error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        return 1;
    }
    // The window game keeps the player's save; an offscreen run touches it only when asked.
    if (!options.offscreen || options.storePath) {
        PlayerStoreOpened store = openPlayerStore(options.storePath);
        if (!store.ok) {
            stopGame();
            return 1;
        }
    }
    // The player's progress as the game keeps it: the play screen saves stars and coins.
    GameApp app;
    app.loadSetting();
    g_App = &app;
    options.host.presenter = !options.offscreen;
    auto host = SubstituteHost::install(options.host);
    int code = options.offscreen ? runOffscreen(options) : runWindow(options);
    stopGame();
    return code;
}
