// Play-screen benchmark: a whole level played by the bot (the hint's best swap each turn) on
// the play screen, from the start (the intro, the target overlay) to the recorded win or the
// failure dialog, in the headless engine on the virtual clock. Goal: under 10 ms of CPU per
// whole play of a 25-move level, so a thousand bot plays of a level take under 10 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BoardSession.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "play/GameLayer.h"
#include "play/ScreenPlay.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace {

std::string level(const char* name) {
    return std::string(SUGARY_FIXTURES) + "/levels/" + name;
}

void BM_WholeLevelPlayedByTheHint(benchmark::State& state) {
    platform::KeyValueStore::setInstance(std::make_unique<platform::MemoryStore>());
    resetPlayerState();
    GameApp app;
    app.loadSetting();
    g_App = &app;
    long seed = 1, won = 0, plays = 0, frames = 0;
    for (auto _ : state) {
        BoardSession::seed(seed++);
        g_nAvailableLevelIndex = 10;
        ScreenPlay play;
        std::string error;
        if (!play.start(level("play_bench.tmx"), 10, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        unsigned long before = platform::Director::getInstance()->getTotalFrames();
        ScreenPlay::State end = play.playByHint();
        frames += static_cast<long>(platform::Director::getInstance()->getTotalFrames() - before);
        if (end == ScreenPlay::State::Busy) {
            state.SkipWithError("the play screen did not come to rest");
            break;
        }
        won += end == ScreenPlay::State::Won;
        ++plays;
    }
    g_App = nullptr;
    state.counters["won"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    (void)plays;
}
BENCHMARK(BM_WholeLevelPlayedByTheHint)->Unit(benchmark::kMillisecond);

}  // namespace
