// sugary: the desktop game. With no options it starts as the phone game does (loading, then
// the level map); --level opens one level's board; --offscreen draws without a display.
#include <cstdio>

#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "app/OffscreenGame.h"
#include "app/WholeGame.h"
#include "app/WindowGame.h"
#include "host/SubstituteHost.h"
#include "platform/KeyValueStore.h"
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
    } else {
        platform::KeyValueStore::useMemoryBackend();
    }
    options.host.presenter = !options.offscreen;
    auto host = SubstituteHost::install(options.host);
    int code = 0;
    if (!options.script.empty())
        code = runScriptOffscreen(options);
    else if (!options.levelChosen && options.swaps.empty())
        code = options.offscreen ? runWholeGameOffscreen(options) : runWholeGameWindow(options);
    else
        code = options.offscreen ? runOffscreen(options) : runWindow(options);
    stopGame();
    return code;
}
