// Bot play benchmarks: one whole play of a shipped level on the headless play screen, from the
// start to the result, by the hint bot and by the greedy bot (whose tries are played on the
// settled board and taken back). `sugary-lab sim` plays as BM_HintPlay does, one play after
// another in a worker process; BM_HintPlayInFork runs each play in a fork of its own instead,
// to show what a fork per play would cost. Goals: a hint play of a 25-move level under 10 ms
// and a greedy play under 50 ms of CPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "play/BotPlay.h"
#include "play/ScreenPlay.h"
#include "play/TriedMove.h"

namespace {

// Level 3: 25 moves of plain pieces with bombs to make, the bots' everyday case.
constexpr int kLevel = 3;

bot::BotPlaySetup setupFor(bot::BotPolicy policy, long seed) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setResourceRoot(platform::defaultResourceRoot());
    return {files->fullPathForFilename(LevelsData::levelFileName(kLevel)), kLevel, seed, policy, {}};
}

void playAndCount(benchmark::State& state, bot::BotPolicy policy) {
    long seed = 1;
    double cpu = 0;
    int plays = 0, wins = 0;
    for (auto _ : state) {
        bot::BotPlayResult r = bot::runBotPlay(setupFor(policy, seed++));
        if (!r.done || !r.settled) {
            state.SkipWithError("the play did not settle");
            return;
        }
        cpu += r.cpuSeconds;
        wins += r.won;
        ++plays;
    }
    if (plays) {
        state.counters["cpu_ms_per_play"] = cpu / plays * 1e3;
        state.counters["win_rate"] = static_cast<double>(wins) / plays;
    }
}

void BM_HintPlay(benchmark::State& state) {
    playAndCount(state, bot::BotPolicy::Hint);
}
BENCHMARK(BM_HintPlay)->Unit(benchmark::kMillisecond);

void BM_GreedyPlay(benchmark::State& state) {
    playAndCount(state, bot::BotPolicy::Greedy);
}
BENCHMARK(BM_GreedyPlay)->Unit(benchmark::kMillisecond);

// One try of the hint's best swap from the settled board of level 3, taken back: what the
// greedy bot pays for each of its candidate swaps.
void BM_GreedyTry(benchmark::State& state) {
    bot::BotPlaySetup setup = setupFor(bot::BotPolicy::Greedy, 1);
    bot::BotPlayStage stage(setup.seed);
    {
        ScreenPlay play;
        ScreenPlay::State reached = ScreenPlay::State::Busy;
        if (!play.start(setup.levelPath, kLevel, nullptr) || !play.waitUntilIdle(30, &reached) ||
            reached != ScreenPlay::State::Playing) {
            state.SkipWithError("level 3 did not come to rest");
        } else {
            auto best = play.board()->rankedTips(1);
            int col = best[0].cell % GameBoard::kCols, row = best[0].cell / GameBoard::kCols;
            TriedMove tried;
            for (auto _ : state) {
                tried = tryMove(play, col, row, best[0].dir, 1);
                if (!tried.played) {
                    state.SkipWithError("the try did not come to rest");
                    break;
                }
                benchmark::DoNotOptimize(tried.score);
            }
            state.counters["frames"] = tried.frames;
            state.counters["steps"] = tried.steps;
        }
    }
}
BENCHMARK(BM_GreedyTry)->Unit(benchmark::kMicrosecond);

// A fork per play, the CPU of the whole child counted.
void BM_HintPlayInFork(benchmark::State& state) {
    long seed = 1;
    double cpu = 0;
    int plays = 0;
    for (auto _ : state) {
        bot::BotPlaySetup setup = setupFor(bot::BotPolicy::Hint, seed++);
        pid_t pid = fork();
        if (pid == 0) {
            bot::BotPlayResult r = bot::runBotPlay(setup);
            _exit(r.settled ? 0 : 1);
        }
        int status = 0;
        rusage use{};
        if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) {
            state.SkipWithError("the forked play failed");
            return;
        }
        cpu +=
            use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
        ++plays;
    }
    if (plays) state.counters["cpu_ms_per_play"] = cpu / plays * 1e3;
}
BENCHMARK(BM_HintPlayInFork)->Unit(benchmark::kMillisecond);

}  // namespace
