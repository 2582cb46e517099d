// sugary: the desktop game. With no options it starts as the phone game does (loading, then
// the level map); --level opens one level's play screen and --board its board alone;
// --offscreen draws without a display.
#include <cstdio>

#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "app/OffscreenGame.h"
#include "app/WholeGame.h"
#include "app/WindowGame.h"
#include "host/SubstituteHost.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/SaveTrouble.h"
#include "shell/StoreOption.h"

namespace {

// One level's play screen (or board) without the map: the player's progress is still kept,
// so the play screen can save stars and coins.
int runOneLevel(const GameOptions& options) {
    GameApp app;
    app.loadSetting();
    g_App = &app;
    int code = options.offscreen ? runOffscreen(options) : runWindow(options);
    g_App = nullptr;
    return code;
}

}  // namespace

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
    platform::setLogVerbose(options.verbose);
    if (!startGame(options, error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        return 1;
    }
    // The window game keeps the player's save. An offscreen run touches it only when asked,
    // and so does a seeded run of one level: its clock starts at the seed, not today, and a
    // repeatable run starts from the same save every time.
    const bool oneLevel = options.levelChosen || options.boardSandbox || !options.swaps.empty();
    const bool keepsSave = !options.offscreen && !(oneLevel && options.seed >= 0);
    if (keepsSave || options.storePath) {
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
    else if (!oneLevel)
        code = options.offscreen ? runWholeGameOffscreen(options) : runWholeGameWindow(options);
    else
        code = runOneLevel(options);
    stopGame();
    // Progress that could not be kept (the reason is on stderr) is a failed run.
    return code == 0 && anySaveFailed() ? 1 : code;
}
