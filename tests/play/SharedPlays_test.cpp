// The sim's shared results: a worker process hands each play back as a small outcome, and the
// swaps of a play that did not settle come back with it so it can be replayed; a settled play
// keeps none, and the memory per play stays small whatever the number of plays.
#include "lab/SharedPlays.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using simplays::PlayOutcome;
using simplays::SharedPlays;

bot::BotPlayResult playWithSwaps(bool settled, int swaps) {
    bot::BotPlayResult r;
    r.done = true;
    r.settled = settled;
    r.swapCount = swaps;
    for (int i = 0; i < swaps; ++i) {
        r.swaps[i][0] = static_cast<int16_t>(i % 11);
        r.swaps[i][1] = static_cast<int16_t>(i / 11 % 11);
        r.swaps[i][2] = static_cast<int16_t>(1 + i % 4);
    }
    return r;
}

TEST(SharedPlays, AWorkerHandsBackOnlyTheSwapsOfPlaysThatDidNotSettle) {
    SharedPlays shared(3);
    ASSERT_NE(shared.results, nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        shared.store(0, playWithSwaps(true, 12));
        shared.store(1, playWithSwaps(false, 5));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_TRUE(shared.results[0].settled);
    EXPECT_EQ(shared.results[0].swapCount, 12);
    EXPECT_TRUE(shared.swapsOf(shared.results[0]).empty());

    EXPECT_FALSE(shared.results[1].settled);
    auto swaps = shared.swapsOf(shared.results[1]);
    ASSERT_EQ(swaps.size(), 5u);
    EXPECT_EQ(swaps[4], (std::array<int, 3>{4, 0, 1}));

    // A play never handed back reads as one that did not settle, with nothing to replay.
    EXPECT_FALSE(shared.results[2].done);
    EXPECT_FALSE(shared.results[2].settled);
    EXPECT_TRUE(shared.swapsOf(shared.results[2]).empty());
}

TEST(SharedPlays, OnlyAFewUnsettledPlaysKeepTheirSwapsAndAPlayCostsLittle) {
    const size_t plays = SharedPlays::kMaxKept + 3;
    SharedPlays shared(plays);
    for (size_t i = 0; i < plays; ++i) shared.store(i, playWithSwaps(false, 2));
    EXPECT_EQ(shared.swapsOf(shared.results[SharedPlays::kMaxKept - 1]).size(), 2u);
    EXPECT_TRUE(shared.swapsOf(shared.results[SharedPlays::kMaxKept]).empty());
    EXPECT_LT(sizeof(PlayOutcome) * 20, sizeof(bot::BotPlayResult));
}

}  // namespace
