// Soak: the shipped levels played whole on the play screen by the hint bot and the random bot,
// each play from a fresh in-memory store in its own fork. Every play must end, won or lost
// (a failure dialog is declined and the lose dialog must open), within a bounded number of
// frames; one that does not is printed with the `sugary-lab play` line that replays it.
//
// The plays are a fixed list, the same on every run: every level once with each bot, the levels
// with vines, time bombs or monsters (the ones whose endings have hung) with two more seeds, and
// plays that once did not end. Under the sanitizers, which run plays several times slower, a
// fixed spread of levels and those same levels once each. A wall-clock budget stops starting
// plays on a slow machine and says how many were left out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "play/BotPlay.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SUGARY_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SUGARY_SOAK_SANITIZED 1
#endif
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJobs = 4;                  // plays at once, each in its own process
constexpr double kBudgetSeconds = 60;     // no play is started after this
constexpr double kPlayWallSeconds = 60;   // a play still running then is stuck in a loop
constexpr int kMaxFrames = 60 * 60 * 30;  // 30 minutes of play time; the longest level needs far less
#ifdef SUGARY_SOAK_SANITIZED
constexpr bool kSanitized = true;
constexpr int kSpreadStep = 8;  // levels 1, 9, 17, ...
#else
constexpr bool kSanitized = false;
constexpr int kSpreadStep = 1;
#endif

struct SoakPlay {
    int level;
    long seed;
    bot::BotPolicy policy;
};

std::string levelPath(int level) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setResourceRoot(platform::defaultResourceRoot());
    return files->fullPathForFilename(LevelsData::levelFileName(level));
}

// Vines, time bombs and monsters, read from the level's properties as text.
bool hasMovingObstacles(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (const char* p :
         {"name=\"is_vine\" value=\"1\"", "name=\"init_timer_count_pos\"", "name=\"drop_timer_prob\"",
          "name=\"init_monsters_pos\"", "name=\"drop_monster_prob\""})
        if (s.find(p) != std::string::npos) return true;
    return false;
}

// Plays that once did not end: a time bomb going off on the winning move (116), and specials
// held under vines in bonus time (162, 71).
const SoakPlay kOnceHung[] = {
    {116, 2, bot::BotPolicy::Hint},
    {162, 1, bot::BotPolicy::Random},
    {71, 4, bot::BotPolicy::Random},
};

std::vector<SoakPlay> soakPlays() {
    std::vector<SoakPlay> plays(std::begin(kOnceHung), std::end(kOnceHung));
    std::vector<int> obstacleLevels;
    // Levels 1, 2, ... up to the first number with no file, so a level added later is played too.
    for (int level = 1; !levelPath(level).empty(); ++level) {
        bool obstacles = hasMovingObstacles(levelPath(level));
        if (obstacles) obstacleLevels.push_back(level);
        if ((level - 1) % kSpreadStep == 0 || obstacles) {
            plays.push_back({level, 1, bot::BotPolicy::Hint});
            if (!kSanitized || (level - 1) % kSpreadStep == 0)
                plays.push_back({level, 2, bot::BotPolicy::Random});
        }
    }
    if (!kSanitized)
        for (int level : obstacleLevels) {
            plays.push_back({level, 3, bot::BotPolicy::Hint});
            plays.push_back({level, 4, bot::BotPolicy::Random});
        }
    return plays;
}

std::string replayLine(const SoakPlay& p, const bot::BotPlayResult& r) {
    std::string line =
        "sugary-lab play " + std::to_string(p.level) + " --screen --seed " + std::to_string(p.seed);
    for (int i = 0; i < std::min(r.swapCount, bot::BotPlayResult::kMaxSwaps); ++i)
        line += " --swap " + std::to_string(r.swaps[i][0]) + "," + std::to_string(r.swaps[i][1]) + "," +
                std::to_string(r.swaps[i][2]);
    if (r.failKind != bot::kFailNone) line += " --continue decline";
    return line;
}

std::string whatWentWrong(const bot::BotPlayResult& r) {
    if (!r.done) return "crashed";
    if (!r.settled) return "did not come to rest";
    if (r.failKind == bot::kFailStuck) return "waited for a swap the board did not offer";
    if (!r.won && r.failKind == bot::kFailNone) return "ended neither won nor failed";
    if (!r.won && !r.loseShown) return "declined the failure dialog but no lose dialog opened";
    if (r.frames > kMaxFrames) return "took " + std::to_string(r.frames) + " frames";
    return "";
}

struct Running {
    pid_t pid;
    size_t task;
    Clock::time_point started;
};

TEST(PlayScreenSoak, EveryShippedLevelPlayedByTheBotsEndsWonOrLost) {
    ASSERT_FALSE(levelPath(1).empty()) << "the shipped levels are found";
    const std::vector<SoakPlay> plays = soakPlays();
    const size_t bytes = sizeof(bot::BotPlayResult) * plays.size();
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* results = new (mem) bot::BotPlayResult[plays.size()];
    std::vector<bool> killed(plays.size(), false);

    const auto start = Clock::now();
    auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    const int jobs = std::max(1, std::min<int>(kJobs, static_cast<int>(std::thread::hardware_concurrency())));
    std::vector<Running> running;
    size_t next = 0;
    fflush(nullptr);
    while ((next < plays.size() && since(start) < kBudgetSeconds) || !running.empty()) {
        if (next < plays.size() && since(start) < kBudgetSeconds && static_cast<int>(running.size()) < jobs) {
            size_t task = next++;
            pid_t pid = fork();
            if (pid == 0) {
                const SoakPlay& p = plays[task];
                bot::BotPlaySetup setup{levelPath(p.level), p.level, p.seed, p.policy, {}};
                setup.declineFailure = true;
                results[task] = bot::runBotPlay(setup);
                _exit(0);
            }
            ASSERT_GT(pid, 0) << "cannot fork";
            running.push_back({pid, task, Clock::now()});
            continue;
        }
        int status = 0;
        pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            running.erase(std::remove_if(running.begin(), running.end(),
                                         [&](const Running& r) { return r.pid == done; }),
                          running.end());
            continue;
        }
        for (const Running& r : running)
            if (since(r.started) > kPlayWallSeconds && !killed[r.task]) {
                killed[r.task] = true;
                kill(r.pid, SIGKILL);
            }
        usleep(2000);
    }

    int wins = 0, losses = 0, bad = 0;
    for (size_t i = 0; i < next; ++i) {
        const SoakPlay& p = plays[i];
        const bot::BotPlayResult& r = results[i];
        std::string wrong = killed[i]
                                ? "was still running after " + std::to_string(int(kPlayWallSeconds)) + " s"
                                : whatWentWrong(r);
        if (wrong.empty()) {
            (r.won ? wins : losses)++;
            continue;
        }
        ++bad;
        ADD_FAILURE() << "level " << p.level << ", " << bot::policyName(p.policy) << " bot, seed " << p.seed
                      << ": " << wrong << "; replay: "
                      << (killed[i] ? "sugary-lab sim " + std::to_string(p.level) + " --plays 1 --seed " +
                                          std::to_string(p.seed) + " --policy " + bot::policyName(p.policy)
                                    : replayLine(p, r));
    }
    printf("play screen soak: %zu of %zu plays in %.1f s: %d won, %d lost, %d defects%s\n", next,
           plays.size(), since(start), wins, losses, bad,
           next < plays.size() ? " (the rest left out: over the time budget)" : "");
    EXPECT_GT(next, 0u);
    munmap(mem, bytes);
}

}  // namespace
