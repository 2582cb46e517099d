// Bot plays of shipped levels on the play screen: a play is a function of level, seed and
// policy, whatever the process played before it; the greedy bot's tries (each taken back)
// leave the play itself exactly as it stood, so its recorded swaps replayed give the same play.
#include "play/BotPlay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BotPlayCases.h"
#include "PlayHarness.h"
#include "board/LevelsData.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"

namespace {

using bottest::expectSamePlay;
using bottest::setupFor;
using bottest::swapsOf;

// The play run in a fork of this process, so it is the first that process plays; a result with
// done unset when the fork did not hand one back.
bot::BotPlayResult playFirstInFork(const bot::BotPlaySetup& setup) {
    bot::BotPlayResult r;
    r.done = false;
    int fds[2];
    if (pipe(fds) != 0) return r;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        bot::BotPlayResult played = bot::runBotPlay(setup);
        const char* at = reinterpret_cast<const char*>(&played);
        for (size_t left = sizeof played; left > 0;) {
            ssize_t n = write(fds[1], at, left);
            if (n <= 0) _exit(1);
            at += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    bot::BotPlayResult got;
    char* at = reinterpret_cast<char*>(&got);
    size_t left = sizeof got;
    for (ssize_t n = 1; left > 0 && n > 0; left -= static_cast<size_t>(n > 0 ? n : 0), at += n > 0 ? n : 0)
        n = read(fds[0], at, left);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return left == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? got : r;
}

struct BotCase {
    int level;
    bot::BotPolicy policy;
};

class BotPlays : public ::testing::TestWithParam<BotCase> {};

// Levels with only pieces (3), covers (6), ice (11) and vines (45), played by each bot.
INSTANTIATE_TEST_SUITE_P(Levels, BotPlays,
                         ::testing::Values(BotCase{3, bot::BotPolicy::Hint},
                                           BotCase{6, bot::BotPolicy::Random},
                                           BotCase{11, bot::BotPolicy::Greedy},
                                           BotCase{3, bot::BotPolicy::Greedy}));

TEST_P(BotPlays, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const BotCase c = GetParam();
    bot::BotPlayResult first = bot::runBotPlay(setupFor(c.level, 11, c.policy));
    bot::BotPlayResult again = bot::runBotPlay(setupFor(c.level, 11, c.policy));
    bot::BotPlayResult other = bot::runBotPlay(setupFor(c.level, 12, c.policy));
    ASSERT_TRUE(first.done && first.settled && other.done && other.settled);
    EXPECT_TRUE(first.won || first.failKind != bot::kFailNone);
    EXPECT_GT(first.swapCount, 0);
    expectSamePlay(first, again);
    EXPECT_NE(swapsOf(first), swapsOf(other));
}

TEST_P(BotPlays, ItsSwapsReplayedGiveTheSamePlay) {
    const BotCase c = GetParam();
    bot::BotPlayResult played = bot::runBotPlay(setupFor(c.level, 5, c.policy));
    ASSERT_TRUE(played.done && played.settled);
    bot::BotPlaySetup replay = setupFor(c.level, 5, bot::BotPolicy::Hint);
    replay.replay = swapsOf(played);
    expectSamePlay(played, bot::runBotPlay(replay));
}

// `sugary-lab sim` plays many levels one after another in one process: each play must come
// out as it does when it is the first the process plays, whatever levels and bots came before.
TEST(BotPlay, APlayAfterOtherLevelsAndBotsInTheSameProcessPlaysAsTheFirst) {
    struct Case {
        int level;
        long seed;
        bot::BotPolicy policy;
    } cases[] = {
        {3, 11, bot::BotPolicy::Hint},     // plain pieces
        {116, 2, bot::BotPolicy::Random},  // monsters, time bombs and belts together
        {33, 4, bot::BotPolicy::Greedy},   // monsters
        {116, 2, bot::BotPolicy::Hint},    // the same level by another bot
        {15, 3, bot::BotPolicy::Random},   // a boss level
        {45, 6, bot::BotPolicy::Hint},     // vines
        {31, 5, bot::BotPolicy::Greedy},   // time bombs
    };
    std::vector<bot::BotPlayResult> first;
    for (const Case& c : cases) {
        first.push_back(playFirstInFork(setupFor(c.level, c.seed, c.policy)));
        ASSERT_TRUE(first.back().done && first.back().settled) << "level " << c.level;
    }
    // Two rounds in this process: every play follows plays of other levels and bots.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", level " + std::to_string(cases[i].level) +
                         " by " + bot::policyName(cases[i].policy));
            bot::BotPlayResult later =
                bot::runBotPlay(setupFor(cases[i].level, cases[i].seed, cases[i].policy));
            ASSERT_TRUE(later.done && later.settled);
            expectSamePlay(first[i], later);
            EXPECT_EQ(first[i].frames, later.frames);
        }
}

// The greedy bot judges a swap only by what a player could know. Two plays that stand on the
// same board, but whose real refills will differ (the clock the refills are seeded from and the
// generator moved), choose the same swap, turn after turn; the pieces that then really fall do
// differ.
TEST(BotPlay, TheGreedyChoiceDoesNotDependOnWhatWillReallyFall) {
    constexpr int kTurns = 6;
    const std::vector<long> futures = {101, 202, 303};
    struct Future {
        double clockShift;
        long generator;
    };
    const Future others[] = {{777.25, 4242}, {0.5, 7}, {31.0, 99}};
    // Plain pieces; ice; time bombs; monsters; a short level.
    for (int level : {3, 11, 31, 33, 16}) {
        SCOPED_TRACE("level " + std::to_string(level));
        playtest::PlayHarness h;
        ASSERT_TRUE(h.startPlaying(setupFor(level, 4, bot::BotPolicy::Greedy).levelPath, level, 4));
        for (int turn = 0; turn < kTurns && h.play().state() == ScreenPlay::State::Playing; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            int col, row, dir;
            ASSERT_TRUE(bot::chooseGreedySwap(h.play(), futures, col, row, dir));
            const double clock = platform::Clock::now();
            unsigned short any[3] = {0, 0, 0}, generator[3];
            std::memcpy(generator, seed48(any), sizeof generator);
            for (const Future& f : others) {
                platform::Clock::set(clock + f.clockShift);
                srand48(f.generator);
                int c, r, d;
                ASSERT_TRUE(bot::chooseGreedySwap(h.play(), futures, c, r, d));
                EXPECT_EQ(std::vector<int>({c, r, d}), std::vector<int>({col, row, dir}));
            }
            platform::Clock::set(clock);
            seed48(generator);
            ASSERT_TRUE(h.play().swap(col, row, dir));
            h.settle();
        }
    }
    // The moved clock does change what really falls after a swap.
    std::vector<std::string> after[2];
    for (int k = 0; k < 2; ++k) {
        playtest::PlayHarness h;
        ASSERT_TRUE(h.startPlaying(setupFor(3, 4, bot::BotPolicy::Greedy).levelPath, 3, 4));
        if (k == 1) platform::Clock::set(platform::Clock::now() + others[0].clockShift);
        auto best = h.board()->rankedTips(1);
        ASSERT_FALSE(best.empty());
        ASSERT_TRUE(h.play().swap(best[0].cell % 11, best[0].cell / 11, best[0].dir));
        h.settle();
        after[k] = BoardSession::gridRows(h.board());
    }
    EXPECT_NE(after[0], after[1]);
}

TEST(BotPlay, TheGreedyBotWinsAtLeastAsOftenAsTheHintOnAPlainLevel) {
    int greedyWins = 0, hintWins = 0;
    for (long seed = 1; seed <= 8; ++seed) {
        greedyWins += bot::runBotPlay(setupFor(12, seed, bot::BotPolicy::Greedy)).won;
        hintWins += bot::runBotPlay(setupFor(12, seed, bot::BotPolicy::Hint)).won;
    }
    EXPECT_GE(greedyWins, hintWins);
}

}  // namespace
