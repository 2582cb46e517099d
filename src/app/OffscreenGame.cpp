#include "app/OffscreenGame.h"

#include <cstdio>

#include "app/GameContent.h"
#include "app/GameSetup.h"
#include "board/BoardSession.h"
#include "platform/Director.h"
#include "platform/SdlOffscreen.h"

using namespace platform;

int runOffscreen(const GameOptions& options) {
    std::string error;
    // The virtual clock and a fixed seed make the picture the same on every run.
    BoardSession::seed(options.seed >= 0 ? options.seed : 1);
    Director* director = Director::getInstance();
    director->setCanvas(nullptr);  // only the last frame is drawn
    GameContent content;
    // Scripted swaps are played before the first picture, frame by frame, so a designer can
    // start from the board they lead to.
    if (int code = content.load(options)) return code;
    Size design = director->getWinSize();
    auto target = SdlOffscreen::create(int(design.width), int(design.height), error);
    if (!target) {
        std::fprintf(stderr, "sugary: cannot make an offscreen picture: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i + 1 < options.frames; ++i) content.stepFrame();
    director->setCanvas(&target->canvas());
    target->beginFrame({20, 12, 32, 255});
    // The last frame is the one drawn; with no frames to run the board is drawn as it stands.
    if (options.frames > 0) {
        content.stepFrame();
    } else {
        director->render();
    }
    director->setCanvas(nullptr);
    if (!options.screenshot.empty() && !target->saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "sugary: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
