// Drawing one frame of the sandbox board with the SDL canvas into an offscreen picture: the
// cost a desktop frame pays on top of the board cycle, without a GPU.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SdlOffscreen.h"
#include "platform/Sprite.h"
#include "platform/TileLayerSprites.h"

using namespace platform;

static void BM_DrawSandboxBoardFrame(benchmark::State& state) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    Director::reset();
    FileUtils::getInstance()->setResourceRoot(SUGARY_SOURCE_ASSETS);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    BoardSession::seed(5);
    BoardSession::setLevelNumber(1);
    std::string error;
    auto session = std::make_unique<BoardSession>();
    if (!session->load(std::string(SUGARY_SOURCE_ASSETS) + "/Sugary_glen/levels/1.tmx", 1, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    session->waitUntilTouchable();
    addTileSprites(session->board()->map);  // the cells' backdrop, as the game shows it
    auto target = SdlOffscreen::create(512, 911, error);
    Node* scene = session->board()->getScene();
    for (auto _ : state) {
        target->beginFrame({0, 0, 0, 255});
        scene->visit(target->canvas(), DrawState{});
        benchmark::DoNotOptimize(target->pixelAt(256, 455));
    }
    target.reset();
    session.reset();
    Director::reset();
}
BENCHMARK(BM_DrawSandboxBoardFrame)->Unit(benchmark::kMillisecond);
