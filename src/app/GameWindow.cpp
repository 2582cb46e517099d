/*
 * Opens the desktop window after checking that a display is likely, ties its focus to the game's
 * background state and names the F12 pictures.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <cstdlib>

#include "app/DisplayLoss.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace {

bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER must be non-empty to count, while the other two only need to be set.
    return (driver && *driver) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<platform::SdlWindow> openGameWindow(const GameOptions& options) {
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "sugary: no display found (DISPLAY is not set); try --offscreen --frames N --screenshot "
                     "FILE.png\n");
        return nullptr;
    }
    std::string error;
    auto window = platform::SdlWindow::open("sugary", options.windowWidth, options.windowHeight, error);
    // Must follow the opening, because the handler is only installed when Xlib is already loaded.
    if (window) handleDisplayLoss();
    if (!window)
        std::fprintf(stderr,
                     "sugary: cannot open a window (%s); try --offscreen --frames N --screenshot FILE.png\n",
                     error.c_str());
    return window;
}

void followWindowFocus(platform::SdlWindow& window) {
    window.setFocusHandler([](bool focused) {
        // g_App is read at each focus change, so the handler may be set before the game exists.
        if (!g_App) return;
        if (focused)
            g_App->enterForeground();
        else
            g_App->enterBackground();
    });
}

std::string numberedShot(const std::string& file, int n) {
    // "shot.png" and plain "shot" both give "shot-2.png" for n = 2.
    size_t dot = file.rfind(".png");
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    return stem + "-" + std::to_string(n) + ".png";
}
