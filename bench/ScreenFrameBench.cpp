// Whole-game frames: the map, the play screen at rest and during the turns of a cascade, the
// pause dialog and the level complete dialog, each drawn by the software renderer into an
// offscreen picture of the design size (512 by 911) and of a 1080 by 1920 phone, every frame
// of the script from the start as the game draws them (so the pictures a screen readied while
// it opened are there). One iteration is one frame, logic and drawing together;
// `allocs_per_frame` counts the heap allocations made through operator new in it. Goals: no allocation in a
// still frame, at most 10 in a cascade frame; the complete dialog at most 3 ms and the play screen at
// most 1.5 ms at 512 by 911; every screen at most 6 ms at 1080 by 1920.
//
// BM_ScreenFramesAfterLoading draws every frame of the whole script once and reports the
// median frame and the dearest one after the loading scene: the next screen's pictures are
// meant to be ready before it shows, so no frame costs more than twice the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "ScreenFrames.h"

namespace {

struct Resolution {
    int width, height;
};
constexpr Resolution kResolutions[] = {{512, 911}, {1080, 1920}};
const char* const kScreens[] = {"map", "play", "cascade", "pause", "complete"};

void screenFrame(benchmark::State& state, std::string screen, Resolution size) {
    ScreenFrames game(size.width, size.height);
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    bool measured = false;
    long allocations = 0;
    int code = game.run(kScreenFramesScript, [&](const std::string& name) {
        if (name != screen) return;
        measured = true;
        // The screen has been drawn before the timing starts: what is measured is a frame
        // of it, not its first appearance. The pause dialog opens with its video offer: the
        // host's answer comes and the offer's button grows in during its first seconds.
        const int warmUp = screen == "pause" ? 150 : 10;
        for (int i = 0; i < warmUp; ++i) game.frame();
        for (auto _ : state) {
            if (screen == "cascade") game.swapWhenSettled();
            long before = allocationCount();
            game.frame();
            allocations += allocationCount() - before;
        }
    });
    if (!measured) {
        state.SkipWithError(
            ("the script did not reach the screen " + screen + " (exit code " + std::to_string(code) + ")")
                .c_str());
        return;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void framesAfterLoading(benchmark::State& state, Resolution size) {
    ScreenFrames game(size.width, size.height);
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    double median = 0, dearest = 0;
    for (auto _ : state) {
        game.run(kScreenFramesScript, [](const std::string&) {});
        std::vector<double> frames = game.framesAfterLoading();
        if (frames.empty()) continue;
        dearest = *std::max_element(frames.begin(), frames.end());
        std::nth_element(frames.begin(), frames.begin() + long(frames.size() / 2), frames.end());
        median = frames[frames.size() / 2];
    }
    state.counters["median_ms"] = median * 1e3;
    state.counters["dearest_ms"] = dearest * 1e3;
    state.counters["dearest_per_median"] = median > 0 ? dearest / median : 0;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (Resolution size : kResolutions) {
        std::string suffix = "/" + std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const char* screen : kScreens) {
            benchmark::RegisterBenchmark(("BM_ScreenFrame/" + std::string(screen) + suffix).c_str(),
                                         screenFrame, std::string(screen), size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(std::string(screen) == "cascade" ? 300 : 200);
        }
        benchmark::RegisterBenchmark(("BM_ScreenFramesAfterLoading" + suffix).c_str(), framesAfterLoading,
                                     size)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

}  // namespace
