// The results of a sim's plays, in memory shared with its worker processes: one small outcome
// per play, and the swaps of only the plays that did not settle (a defect, rare), which are
// what a replay line needs. A whole record with its swaps is 2.4 KB, so `--plays 20000` on 200
// levels would otherwise map gigabytes.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "play/BotPlay.h"

namespace simplays {

using bot::BotPlayResult;

// What the report reads of one play: its result without the swaps it made.
struct PlayOutcome {
    bool done = false, settled = false, won = false;
    int8_t failKind = 0;
    int movesLeft = 0, stars = 0, reshuffles = 0;
    double cpuSeconds = 0;
    int swapCount = 0;
    int keptSwaps = 0;  // 1 + its entry among the kept swaps; 0: none kept
};

struct KeptSwaps {
    int16_t swaps[BotPlayResult::kMaxSwaps][3];
};

// The plays' outcomes, the kept swaps and the task board, in memory shared with the workers.
// The outcomes start zeroed: a play that never handed its result back reads as one that did
// not settle.
class SharedPlays {
public:
    static constexpr long kIdle = -1;
    static constexpr int kMaxWorkers = 1024;  // --jobs' limit
    static constexpr size_t kMaxKept = 256;   // unsettled plays whose swaps are kept to replay

    struct TaskBoard {
        std::atomic<size_t> next{0};             // the next task to hand out
        std::atomic<size_t> kept{0};             // the next entry of the kept swaps
        std::atomic<long> playing[kMaxWorkers];  // each worker's task in play, or kIdle
        std::atomic<size_t> finished{0};         // plays handed back, for the progress line
    };
    static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<long>::is_always_lock_free,
                  "the task board is shared between processes, so its counters must not need a lock");

    explicit SharedPlays(size_t tasks)
        : m_bytes(sizeof(TaskBoard) + sizeof(KeptSwaps) * kMaxKept + sizeof(PlayOutcome) * tasks) {
        void* mem = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return;
        m_mem = mem;
        board = new (mem) TaskBoard;
        for (auto& p : board->playing) p.store(kIdle);
        kept = reinterpret_cast<KeptSwaps*>(static_cast<char*>(mem) + sizeof(TaskBoard));
        results = reinterpret_cast<PlayOutcome*>(static_cast<char*>(mem) + sizeof(TaskBoard) +
                                                 sizeof(KeptSwaps) * kMaxKept);
    }
    ~SharedPlays() {
        if (m_mem) munmap(m_mem, m_bytes);
    }
    SharedPlays(const SharedPlays&) = delete;
    SharedPlays& operator=(const SharedPlays&) = delete;

    // Hands a play's result back: its outcome, and its swaps when it did not settle.
    void store(size_t task, const BotPlayResult& r) {
        PlayOutcome out;
        out.done = r.done;
        out.settled = r.settled;
        out.won = r.won;
        out.failKind = r.failKind;
        out.movesLeft = r.movesLeft;
        out.stars = r.stars;
        out.reshuffles = r.reshuffles;
        out.cpuSeconds = r.cpuSeconds;
        out.swapCount = r.swapCount;
        if (!r.settled) {
            size_t entry = board->kept.fetch_add(1);
            if (entry < kMaxKept) {
                std::memcpy(kept[entry].swaps, r.swaps, sizeof r.swaps);
                out.keptSwaps = static_cast<int>(entry) + 1;
            }
        }
        results[task] = out;
    }

    // The swaps a play made, as far as they were kept (none for a play that settled).
    std::vector<std::array<int, 3>> swapsOf(const PlayOutcome& r) const {
        std::vector<std::array<int, 3>> out;
        if (r.keptSwaps < 1 || static_cast<size_t>(r.keptSwaps) > kMaxKept) return out;
        const KeptSwaps& k = kept[r.keptSwaps - 1];
        for (int i = 0; i < std::min(r.swapCount, BotPlayResult::kMaxSwaps); ++i)
            out.push_back({k.swaps[i][0], k.swaps[i][1], k.swaps[i][2]});
        return out;
    }

    TaskBoard* board = nullptr;
    KeptSwaps* kept = nullptr;
    PlayOutcome* results = nullptr;

private:
    size_t m_bytes;
    void* m_mem = nullptr;
};

}  // namespace simplays
