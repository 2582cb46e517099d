// Board benchmarks: the per-frame scans of a full still board (match scan, no-move check,
// hint search), an idle frame of the board cycle, one whole turn from swap to settled, a
// whole level played by the hint, and the heap allocations of still and falling frames, all
// in the headless engine on the virtual clock. Goals: a match scan after a change under
// 0.6 us, the no-move check and the hint search after a change under 10 us each, a whole turn
// under 0.4 ms, 25 moves of a level played by the hint under 5 ms, and no allocation in a
// still or a falling frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "shell/PlayerState.h"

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

// The hint search after a change of the board (nothing kept from the last search).
void BM_HintSearchAfterAChange(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    GameBoard* board = session.board();
    int cell = 0, dir = 0;
    for (auto _ : state) {
        bumpBoardVersion();
        benchmark::DoNotOptimize(board->findBestTip(&cell, &dir));
    }
}
BENCHMARK(BM_HintSearchAfterAChange);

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

// A bot's play: level 1 loaded, then 25 moves each chosen by the hint search and played to
// rest, every frame stepped. Seeds vary so the figure is not one lucky board.
void BM_LevelPlayedByTheHint(benchmark::State& state) {
    std::string path = platform::defaultResourceRoot() + "/Sugary_glen/levels/1.tmx";
    long seed = 0;
    int moves = 0, plays = 0;
    for (auto _ : state) {
        BoardSession::seed(1 + seed++ % 8);
        BoardSession::setLevelNumber(10);
        BoardSession session;
        std::string error;
        if (!session.load(path, 10, &error)) {
            state.SkipWithError(("cannot load level 1: " + error).c_str());
            return;
        }
        for (int move = 0; move < 25; ++move) {
            if (!session.waitUntilTouchable()) break;
            int cell = -1, dir = 0;
            if (session.board()->findBestTip(&cell, &dir) != 1) break;
            session.swap(cell % GameBoard::kCols, cell / GameBoard::kCols, dir);
            ++moves;
        }
        session.waitUntilSettled();
        ++plays;
    }
    if (plays > 0) state.counters["moves_per_play"] = static_cast<double>(moves) / plays;
}
BENCHMARK(BM_LevelPlayedByTheHint)->Unit(benchmark::kMillisecond);

// Heap allocations of a still director frame (scheduler, actions, the board cycle).
void BM_StillFrameAllocations(benchmark::State& state) {
    BoardSession session;
    if (!loadSettled(session, state, "fire_bench_play.tmx")) return;
    session.stepSeconds(6.f);
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        long before = allocationCount();
        session.stepFrame();
        allocations += allocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_StillFrameAllocations);

// Heap allocations of the frames in which pieces only fall: a row of pieces is taken off a
// settled board, and every frame after the one that starts the falls is counted while
// pieces are still moving and nothing is made, cleared or scored.
void BM_FallingFrameAllocations(benchmark::State& state) {
    BoardSession session;
    long seed = 7;
    if (!loadSettled(session, state, "fire_bench_play.tmx", seed)) return;
    long frames = 0, allocations = 0;
    auto moving = [&] {
        for (CandyBlock* c : *g_pCandys)
            if (c->isGoing) return true;
        return false;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!session.waitUntilSettled()) {
            state.SkipWithError("the board did not settle");
            return;
        }
        // Take the bottom row away as a blast would, without its effects.
        for (int col = 0; col < GameBoard::kCols; ++col) {
            CandyBlock* c = session.board()->getCandy(col, 0);
            if (!c) continue;
            c->removeFromParent();
            g_pCandys->eraseObject(c);
        }
        session.stepFrame();  // the refill starts the falls and makes the new pieces
        state.ResumeTiming();
        while (moving()) {
            int made = session.board()->createdCount, score = g_nScore;
            long before = allocationCount();
            session.stepFrame();
            long used = allocationCount() - before;
            if (session.board()->createdCount != made || g_nScore != score || !moving()) continue;
            allocations += used;
            ++frames;
        }
    }
    state.counters["falling_frames"] = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_FallingFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
