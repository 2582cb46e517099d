// The game in a browser page: the whole game as the phone starts it (loading, then the level
// map), drawn by SDL2 through WebGL into the page's canvas and stepped once per animation
// frame of the browser. The page (web/) hands in the first finger or the mouse, the back key
// (Escape, the browser's Back) and the host's answers; the save lives in IndexedDB
// (WebSave); a hidden page pauses the game and its sound until it is shown again.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/BridgeHelper.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SdlAudioBackend.h"
#include "platform/Sprite.h"
#include "shell/FrontEndStart.h"
#include "shell/GameStart.h"
#include "shell/LevelLayer.h"
#include "web/WebHost.h"
#include "web/WebInput.h"
#include "web/WebSave.h"
#include "web/WebScreen.h"

using namespace platform;

namespace {

constexpr const char* kAssets = "/assets";  // the page's packed resource root
constexpr double kLongestFrame = 0.1;       // a stalled tab is not a jump in the game's time

struct WebGame {
    std::unique_ptr<WebScreen> screen;
    std::unique_ptr<GameApp> app;
    double lastFrame = 0;
    bool paused = false;
    bool mapShown = false;
};
WebGame g_game;

double seconds() {
    return emscripten_get_now() / 1000.0;
}

bool startEngine() {
    std::string error;
    if (!startMediaLibraries(IMG_INIT_PNG, error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        return false;
    }
    FileUtils::getInstance()->setResourceRoot(kAssets);
    setUpDesignScreen();
    return true;
}

void frame() {
    if (g_game.paused || websave::writing()) {
        // Waiting for the page to show, or for the save to land: no game time passes.
        g_game.lastFrame = seconds();
        return;
    }
    const double now = seconds();
    const double dt = std::clamp(now - g_game.lastFrame, 0.0, kLongestFrame);
    g_game.lastFrame = now;
    WebScreen& screen = *g_game.screen;
    // SDL's own events (its canvas listeners) are drained and left: the page's pointer
    // handlers are the touch.
    SDL_Event ignored;
    while (SDL_PollEvent(&ignored)) {
    }
    screen.syncSize();
    webinput::drain(screen);
    Director* director = Director::getInstance();
    director->step(float(dt));
    // A save made in this frame lands in the browser's storage before the frame is drawn.
    if (websave::writing()) return;
    screen.beginFrame();
    director->setCanvas(&screen.canvas());
    director->render();
    director->setCanvas(nullptr);
    screen.present();
    if (!g_game.mapShown && LevelLayer::g_levellayer) {
        g_game.mapShown = true;
        EM_ASM({
            if (Module.onMapShown) Module.onMapShown();
        });
    }
}

}  // namespace

extern "C" {
// The page was hidden (1) or shown again (0): the game and its sound stop while hidden.
EMSCRIPTEN_KEEPALIVE void sugary_visibility(int hidden) {
    if (!g_game.app || g_game.paused == bool(hidden)) return;
    g_game.paused = hidden;
    if (hidden) {
        g_game.screen->touch().cancel();
        g_game.app->enterBackground();
        Mix_Pause(-1);
    } else {
        g_game.lastFrame = seconds();
        Mix_Resume(-1);
        g_game.app->enterForeground();
    }
}
}

int main() {
    // SDL listens to keys on the canvas only; the page's own handlers take Escape.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (!startEngine()) return 1;
    std::string error;
    g_game.screen = WebScreen::open(error);
    if (!g_game.screen) {
        std::fprintf(stderr, "sugary: no WebGL canvas: %s\n", error.c_str());
        return 1;
    }
    if (!websave::open()) return 1;
    BridgeHelper::setTransport(std::make_shared<WebHost>());
    Audio::setBackend(std::make_unique<SdlAudioBackend>());
    g_game.app = startWholeGame();
    if (!g_game.app) {
        std::fprintf(stderr, "sugary: the game could not start\n");
        return 1;
    }
    g_game.lastFrame = seconds();
    // One game frame per animation frame of the browser; main returns and the page lives on.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
