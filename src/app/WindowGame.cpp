#include "app/WindowGame.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameContent.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlWindow.h"

using namespace platform;

namespace {

// Seconds of real time, for pacing the frames: with a seed the game's own clock is virtual,
// but the display still shows 60 frames a second of the player's time.
double realSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

int runWindow(const GameOptions& options) {
    auto window = openGameWindow(options);
    if (!window) return 2;
    // A seed gives the window the offscreen game's timeline: a clock of its own that starts at
    // S seconds and moves one frame (1/60 s) per frame shown. The board reseeds from the clock
    // at every refill, so only on a clock of its own do the same seed and swaps deal the same
    // pieces.
    const bool repeatable = options.seed >= 0;
    if (repeatable)
        BoardSession::seed(options.seed);
    else
        srand48(long(Clock::time()));
    Audio::setBackend(std::make_unique<SdlAudioBackend>());
    Director* director = Director::getInstance();
    GameContent content;
    // Scripted swaps are played before the first picture, frame by frame, so a designer can
    // start from the board they lead to.
    if (int code = content.load(options)) return code;
    int shots = 0;
    bool shotWanted = false;
    window->setKeyHandler([&](SDL_Keycode key) {
        if (key == SDLK_F1) content.toggleDebugView();
        if (key == SDLK_F12 && !options.screenshot.empty()) shotWanted = true;
    });
    // Back leaves the game: there is no screen behind the level yet.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [director](int code, Event*) {
        if (code == KEY_BACK) director->end();
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

    followWindowFocus(*window);
    director->setCanvas(&window->canvas());
    double last = realSeconds();
    int frame = 0, code = 0;
    while (window->pumpEvents() && !director->wantsExit()) {
        double now = realSeconds();
        double dt = repeatable ? kFrame : std::min(std::max(now - last, 0.0), kLongestFrame);
        last = now;
        window->beginFrame({20, 12, 32, 255});
        director->step(float(dt));
        if (shotWanted) {
            shotWanted = false;
            std::string file = numberedShot(options.screenshot, ++shots);
            if (window->saveScreenshot(file)) std::printf("sugary: wrote %s\n", file.c_str());
            std::fflush(stdout);
        }
        const bool lastFrame = options.frames >= 0 && ++frame >= options.frames;
        // A run of N frames ends with its picture, read before the frame is presented (a
        // presented frame's pixels are gone on some drivers).
        if (lastFrame && !options.screenshot.empty() && !window->saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "sugary: cannot write %s\n", options.screenshot.c_str());
            code = 1;
        }
        window->present();
        if (lastFrame) break;
        // Without vsync the loop keeps itself to 60 frames a second; so does a seeded run,
        // whose frames are 1/60 s of game time whatever the display's rate.
        if (!window->hasVsync() || repeatable) {
            double spent = realSeconds() - now;
            if (spent < kFrame) SDL_Delay(Uint32((kFrame - spent) * 1000));
        }
    }
    const int swaps = content.swapsMade();
    std::printf("sugary: %d swap%s made\n", swaps, swaps == 1 ? "" : "s");
    director->getEventDispatcher()->removeEventListener(keys);
    director->setCanvas(nullptr);
    Audio::setBackend(nullptr);
    return code;
}
