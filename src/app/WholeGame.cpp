/*
 * Runs the whole game in three ways: live in a window, headless for a set number of frames, or
 * headless under a script. Both headless runs step the game with no canvas set and draw only when
 * a picture is wanted, through writePicture. The two runs that start the app themselves end it
 * with endWholeGame after their last frame; the script run leaves its steps to runScreenScript and
 * supplies the pictures through a callback.
 */
#include "app/WholeGame.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameWindow.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlOffscreen.h"
#include "platform/SdlWindow.h"
#include "shell/GameStart.h"
#include "shell/ScreenScript.h"

using namespace platform;

namespace {

constexpr Color4B kBackdrop{20, 12, 32, 255};
constexpr const char* kDefaultShotsDir = "build/shots";  // a script's pictures without --shots

// Draws the current frame into the offscreen picture and writes it.
bool writePicture(SdlOffscreen& target, const std::string& path, std::string& error) {
    Director* director = Director::getInstance();
    director->setCanvas(&target.canvas());
    target.beginFrame(kBackdrop);
    director->render();
    // Clearing the canvas again lets a script go on stepping undrawn frames after a picture.
    director->setCanvas(nullptr);
    if (!target.saveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

int runWholeGameWindow(const GameOptions& options) {
    auto window = openGameWindow(options);
    if (!window) return 2;
    Audio::setBackend(std::make_unique<SdlAudioBackend>());
    std::unique_ptr<GameApp> app = startWholeGame();
    if (!app) return 1;
    // Seeding after start-up means random numbers drawn while starting do not shift the sequence
    // the game then sees.
    if (options.seed >= 0) srand48(options.seed);
    int shots = 0;
    window->setKeyHandler([&](SDL_Keycode key) {
        if (key == SDLK_F12 && !options.screenshot.empty()) {
            std::string file = numberedShot(options.screenshot, ++shots);
            if (window->saveScreenshot(file)) std::printf("sugary: wrote %s\n", file.c_str());
        }
    });
    followWindowFocus(*window);
    Director* director = Director::getInstance();
    director->setCanvas(&window->canvas());
    // Read just before the loop, so the time spent starting up does not count towards the first
    // frame.
    double last = Clock::now();
    int frame = 0;
    while (window->pumpEvents() && !director->wantsExit()) {
        double now = Clock::now();
        // A clock that steps back counts as 0, and a long stall as kLongestFrame at most, so the
        // game never leaps ahead.
        double dt = std::min(std::max(now - last, 0.0), kLongestFrame);
        last = now;
        window->beginFrame(kBackdrop);
        director->step(static_cast<float>(dt));
        window->present();
        // A negative count runs until the window closes or the game asks to exit. The test comes
        // after the frame is shown, so 3 stops after the third frame and 0 still shows one.
        if (options.frames >= 0 && ++frame >= options.frames) break;
        if (!window->hasVsync()) {
            double spent = Clock::now() - now;
            if (spent < kFrame) Clock::sleep(kFrame - spent);
        }
    }
    // The canvas belongs to the window, which is destroyed on return, so the director must let go
    // of it first.
    director->setCanvas(nullptr);
    endWholeGame(app);
    Audio::setBackend(nullptr);
    return 0;
}

int runWholeGameOffscreen(const GameOptions& options) {
    std::string error;
    Clock::useVirtual(Clock::now());
    Size design = Director::getInstance()->getWinSize();
    auto target = SdlOffscreen::create(int(design.width), int(design.height), error);
    if (!target) {
        std::fprintf(stderr, "sugary: cannot make an offscreen picture: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<GameApp> app = startWholeGame();
    if (!app) return 1;
    srand48(options.seed >= 0 ? options.seed : 1);
    Director* director = Director::getInstance();
    director->setCanvas(nullptr);
    // These frames only move the game on. The picture is a separate render afterwards, so with 0
    // frames it shows the game just as it started.
    for (int i = 0; i < options.frames; ++i) director->step(static_cast<float>(kFrame));
    // A failed picture is kept as a code rather than returned at once, so that endWholeGame still
    // runs.
    int code = 0;
    if (!options.screenshot.empty() && !writePicture(*target, options.screenshot, error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        code = 1;
    }
    endWholeGame(app);
    return code;
}

int runScriptOffscreen(const GameOptions& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sugary: cannot open script %s\n", options.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    Size design = Director::getInstance()->getWinSize();
    auto target = SdlOffscreen::create(int(design.width), int(design.height), error);
    if (!target) {
        std::fprintf(stderr, "sugary: cannot make an offscreen picture: %s\n", error.c_str());
        return 1;
    }
    // Pictures go where they are asked for, or under build/, never among the player's files.
    const std::string folder = options.shotsDir.empty() ? std::string(kDefaultShotsDir) : options.shotsDir;
    // The folder is made at the first shot, so a script without shots leaves none behind. After a
    // failure this stays false and the next shot tries again.
    bool folderMade = false;
    ScreenScriptOptions run;
    // The same start as sugary-lab script: the seed after start-up, and the clock given, or with
    // a seed alone the fixed moment that makes the seed repeat the play.
    run.seed = options.seed >= 0 ? options.seed : 1;
    run.clockStart = options.clockStart ? *options.clockStart : repeatableScriptClock(options.seed >= 0);
    // The callback holds references to this function's locals, which is sound because
    // runScreenScript is called before they go. A shot named "map" with no folder given becomes
    // build/shots/map.png.
    run.shot = [&](const std::string& name, std::string& why) {
        if (!folderMade) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec) {
                why = "cannot make the folder " + folder + " (" + ec.message() + ")";
                return false;
            }
            folderMade = true;
        }
        return writePicture(*target, folder + "/" + name + ".png", why);
    };
    return runScreenScript(text.str(), run);
}
