// Board benchmarks: the per-frame scans of a full still board (match scan, no-move check,
// hint search), an idle frame of the board cycle and one whole turn from swap to settled,
// all in the headless engine on the virtual clock. Goals: an idle frame under 5 us of CPU,
// a whole turn under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Director.h"

namespace {

std::string level(const char* name) {
    return std::string(SUGARY_FIXTURES) + "/levels/" + name;
}

// A loaded, settled board; aborts the benchmark when the fixture cannot be read.
bool loadSettled(BoardSession& session, benchmark::State& state, const char* name, long seed = 7) {
    BoardSession::seed(seed);
    BoardSession::setLevelNumber(10);
    std::string error;
    if (!session.load(level(name), 10, &error) || !session.waitUntilSettled()) {
        state.SkipWithError(("cannot settle " + std::string(name) + ": " + error).c_str());
        return false;
    }
    return true;
}

// Looking for lines on a full board that has none, as after any change of the board (the
// kept "no line" answer is dropped each time).
void BM_MatchScanStillBoard(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_still.tmx")) return;
    GameBoard* board = session.board();
    for (auto _ : state) {
        bumpBoardVersion();
        benchmark::DoNotOptimize(board->deleteEquals());
    }
}
BENCHMARK(BM_MatchScanStillBoard);

// The same scan on an unchanged board, as every idle frame asks it.
void BM_MatchScanUnchanged(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_still.tmx")) return;
    GameBoard* board = session.board();
    board->deleteEquals();
    for (auto _ : state) benchmark::DoNotOptimize(board->deleteEquals());
}
BENCHMARK(BM_MatchScanUnchanged);

// The full no-move check, as after any change of the board (the kept answer is dropped).
void BM_NoMoveCheckAfterAChange(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_still.tmx")) return;
    GameBoard* board = session.board();
    for (auto _ : state) {
        bumpBoardVersion();
        benchmark::DoNotOptimize(board->isNoMatch());
    }
}
BENCHMARK(BM_NoMoveCheckAfterAChange);

// The no-move check on an unchanged board, as every idle frame asks it.
void BM_NoMoveCheckUnchanged(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_still.tmx")) return;
    GameBoard* board = session.board();
    board->isNoMatch();
    for (auto _ : state) benchmark::DoNotOptimize(board->isNoMatch());
}
BENCHMARK(BM_NoMoveCheckUnchanged);

// The hint search over a played board full of moves.
void BM_HintSearch(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    GameBoard* board = session.board();
    int cell = 0, dir = 0;
    for (auto _ : state) benchmark::DoNotOptimize(board->findBestTip(&cell, &dir));
}
BENCHMARK(BM_HintSearch);

// The refill pass over a full board: every cell holds a piece, nothing to fill.
void BM_RefillPassFullBoard(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_still.tmx")) return;
    GameBoard* board = session.board();
    for (auto _ : state) benchmark::DoNotOptimize(board->fillBoard(false));
}
BENCHMARK(BM_RefillPassFullBoard);

// One frame of the board cycle with nothing to do: no refill, no line, no turn to end, the
// hint already shown.
void BM_BoardIdleFrame(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    session.stepSeconds(6.f);  // past the hint wait: the hint is up, nothing else to do
    GameBoard* board = session.board();
    for (auto _ : state) board->onTick(1.f / 60.f);
}
BENCHMARK(BM_BoardIdleFrame);

// One whole director frame of a settled board (scheduler, actions, the cycle, no drawing).
void BM_BoardIdleDirectorFrame(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    session.stepSeconds(6.f);
    for (auto _ : state) session.stepFrame();
}
BENCHMARK(BM_BoardIdleDirectorFrame);

// One whole turn: the best swap on the board, then every frame until the board has settled
// (falls, refills, cascades and the end of the turn included).
void BM_WholeTurn(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    long seed = 7;
    int frames = 0, turns = 0;
    for (auto _ : state) {
        // Choosing the swap is the player's part, not the turn's.
        state.PauseTiming();
        int cell = -1, dir = 0;
        while (session.board()->findBestTip(&cell, &dir) != 1) {
            if (!loadSettled(session, state, "fire_bench_play.tmx", ++seed)) return;
        }
        state.ResumeTiming();
        unsigned long before = platform::Director::getInstance()->getTotalFrames();
        session.swap(cell % GameBoard::kCols, cell / GameBoard::kCols, dir);
        session.waitUntilSettled();
        frames += static_cast<int>(platform::Director::getInstance()->getTotalFrames() - before);
        ++turns;
    }
    if (turns > 0) state.counters["frames_per_turn"] = static_cast<double>(frames) / turns;
}
BENCHMARK(BM_WholeTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
