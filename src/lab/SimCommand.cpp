// sugary-lab sim: plays levels many times with a bot and reports how they went.
//
//   sugary-lab sim LEVEL... [--plays N] [--seed S] [--jobs J] [--policy hint|random|greedy]
//                  [--futures K] [--game-mode auto|normal|boss] [--json FILE] [--csv FILE]
//                  [--assets DIR] [--plays-out FILE] [--plays-in FILE] [--dry-run]
//
// The plays run on J worker processes, forked after one warm-up play, that each take the next
// play off a shared task board and play it in-process, one after another. A play leaves
// nothing behind that the next one reads, so a play's result depends only on its level, seed
// and policy, never on the worker, the plays before it or J. A worker that dies leaves its play
// not done (reported as a play that did not settle) and a new worker plays the rest.
//
// Exit codes: 0 done; 2 bad arguments or a level that cannot be read or is no level; 3 some
// play did not settle (each printed with its seed and swaps to replay it).
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "board/LevelText.h"
#include "board/LevelsData.h"
#include "lab/LabCommand.h"
#include "lab/SharedPlays.h"
#include "lab/SimPlaysFile.h"
#include "lab/SimProgress.h"
#include "platform/FileUtils.h"
#include "platform/JsonText.h"
#include "play/BotPlay.h"
#include "shell/LevelMapFile.h"

namespace {

using bot::BotPlayResult;
using bot::BotPolicy;
using simplays::PlayOutcome;
using simplays::SharedPlays;

// Plays levels many times with a bot and turns the outcomes into win rates, failure counts and CPU
// times. The arguments become a SimOptions, each level is test-loaded in a fork, and then either
// runAll has worker processes fill the SharedPlays table or readPlays fills it from a file, so the
// report code is the same for both. A play is known by its task number alone, which stands for a
// level and a seed; setupOf, the summing loop and the replay lines must all split it the same way.
// Workers share nothing but that table and its atomic counters, so the table must exist before the
// first fork.
struct SimLevel {
    std::string name;  // as given: "12" or a path
    std::string path;
    // addLevels gives level files this same number, and replayLine leaves the number out when it
    // has this value, so these places have to agree.
    int number = 10;
    bool boss = false;  // played in boss mode
};

// Which mode a level is played in: as the level map opens it, or one forced for every level.
enum class SimGameMode { Auto, Normal, Boss };

// Filled by parseOptions before any fork; the workers read their inherited copy of it.
struct SimOptions {
    std::vector<SimLevel> levels;
    int plays = 100;
    long seed = 1;
    // 0 means not given. --jobs cannot supply it, since its lowest value is 1, and parseOptions
    // replaces it with the number of cores.
    int jobs = 0;
    BotPolicy policy = BotPolicy::Hint;
    SimGameMode gameMode = SimGameMode::Auto;
    // Taken from BotPlaySetup, so the default here follows the bot's own.
    int futures = bot::BotPlaySetup{}.futures;
    std::string jsonPath, csvPath;
    std::string playsOut, playsIn;  // the plays file written after the plays, or read instead of them
    bool dryRun = false;            // check the arguments and levels only
};

// The text is an fprintf format without arguments, so a percent sign in it has to be doubled, as
// in "95 %%".
void printUsage(FILE* out) {
    fprintf(out,
            "usage: sugary-lab sim LEVEL... [--plays N] [--seed S] [--jobs J] [--policy hint|random|greedy]\n"
            "                      [--futures K] [--game-mode auto|normal|boss] [--json FILE] [--csv FILE]\n"
            "                      [--assets DIR] [--plays-out FILE] [--plays-in FILE] [--dry-run]\n"
            "plays each level N times headless on the play screen, from the start to a win or a\n"
            "failure (no continues, no pre-level boosters), with seeds S, S+1, ..., S+N-1.\n"
            "  LEVEL           a number 1 to 200, a range such as 1-200, or a level file\n"
            "  --plays N       plays per level (default 100)\n"
            "  --seed S        the first seed (default 1); the same seed and policy give the same play\n"
            "  --jobs J        plays run at once, on J worker processes that each play one play\n"
            "                  after another (default: all cores)\n"
            "  --policy P      hint: the board's hint each turn (default); random: any swap that\n"
            "                  makes a line; greedy: of the hint's five best swaps, the one with the\n"
            "                  best mean result over K tries, each with refills of its own (a win\n"
            "                  above all, then fewer failures, then the targets met, then score)\n"
            "  --futures K     tries per swap for greedy, 1 to 100 (default 3)\n"
            "  --game-mode M   auto: each level in the mode the level map opens it in, boss mode\n"
            "                  where its entry is a boss level's (default; a level file: normal);\n"
            "                  normal or boss: every level in that mode\n"
            "  --json FILE     writes the report as JSON\n"
            "  --csv FILE      writes one row per level as CSV\n"
            "  --assets DIR    the resource root (default: the source assets folder)\n"
            "  --plays-out FILE  writes every play's result to FILE, for a report made elsewhere\n"
            "  --plays-in FILE   plays nothing: reports the plays FILE holds (written by --plays-out\n"
            "                  of this same build and merged; tools/farm does this), which must be\n"
            "                  every play of these levels and seeds exactly once; the report's wall\n"
            "                  seconds are the file's\n"
            "  --dry-run       checks the arguments and reads every level, then stops (exit 0 or 2)\n"
            "on a terminal, standard error shows the plays done of the plays asked and the time left.\n"
            "prints one line per level: plays, win rate with its 95 %% (Wilson) interval, mean moves\n"
            "left on a win, the stars histogram (0 to 3), failures by kind (moves, monster, bomb, and\n"
            "stuck: no swap found), reshuffles, mean and worst CPU per play; then the total.\n"
            "A play that did not settle is a defect: it is printed with the `sugary-lab play` line\n"
            "that replays it (the swaps of the first 256 such plays of a run are kept; a play that\n"
            "crashed has none).\n"
            "JSON: {policy, plays, seed, jobs, wall_seconds, game_mode, levels: [{level, file, plays, wins,\n"
            "win_rate, win_low, win_high, mean_moves_left, stars: [4], failures: {moves, monster,\n"
            "bomb, stuck}, reshuffles, cpu_mean_ms, cpu_worst_ms, unsettled: [{seed, swaps:\n"
            "[[col,row,dir]...]}], mode: normal|boss}]}\n"
            "CSV columns: level,file,plays,wins,win_rate,win_low,win_high,mean_moves_left,stars0,\n"
            "stars1,stars2,stars3,fail_moves,fail_monster,fail_bomb,fail_stuck,reshuffles,\n"
            "cpu_mean_ms,cpu_worst_ms,unsettled,mode\n"
            "exit codes: 0 done, 2 bad arguments or level, 3 some play did not settle\n");
}

// Returns 2 so that callers can end with `return fail(...)`; the number lambda in parseOptions
// drops that value and returns false instead.
int fail(const std::string& message) {
    fprintf(stderr, "sugary-lab sim: %s\n", message.c_str());
    return 2;
}

// False for an empty text and for a sign, so "5-" and "-5" are not taken for ranges.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12", "1-200" or a file; appends the levels it names, or says why not.
bool addLevels(const std::string& arg, std::vector<SimLevel>& out, std::string& why) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    // Looks the file up under the resource root, so setResourceRoot must have run before.
    auto byNumber = [&](long n) {
        std::string name = LevelsData::levelFileName(static_cast<int>(n));
        std::string path = files->fullPathForFilename(name);
        if (path.empty()) {
            why = "level file " + name + " not found under " + files->getResourceRoot();
            return false;
        }
        // boss keeps its default here; resolveGameModes sets it once every level is known.
        out.push_back({std::to_string(n), path, static_cast<int>(n)});
        return true;
    };
    size_t dash = arg.find('-');
    // The first dash splits the range: "1-2-3" leaves "2-3" on the right, which is not all digits,
    // so it is tried as a file. A file whose name is just a number has to be given with a folder,
    // as "./12".
    if (allDigits(arg) || (dash != std::string::npos && dash > 0 && allDigits(arg.substr(0, dash)) &&
                           allDigits(arg.substr(dash + 1)))) {
        std::string lo = dash == std::string::npos ? arg : arg.substr(0, dash);
        std::string hi = dash == std::string::npos ? arg : arg.substr(dash + 1);
        auto a = leveltext::parseInt(lo), b = leveltext::parseInt(hi);
        // Refuses "0-4", "1-201" and a backward range such as "5-3".
        if (!a || !b || *a < 1 || *b > 200 || *a > *b) {
            why = "a level is a number 1 to 200 or a range such as 1-200, not '" + arg + "'";
            return false;
        }
        // Levels named twice are kept twice: "3 1-5" plays level 3 in two separate entries, each
        // with its own line in the report.
        for (long n = *a; n <= *b; ++n)
            if (!byNumber(n)) return false;
        return true;
    }
    std::error_code ec;
    // Made absolute so that later opens do not depend on the working directory. The file is opened
    // here only to see that it can be read.
    std::string path = std::filesystem::absolute(arg, ec).string();
    FILE* f = ec ? nullptr : fopen(path.c_str(), "rb");
    if (!f) {
        why = "cannot open level file " + arg;
        return false;
    }
    fclose(f);
    out.push_back({arg, path, 10});
    return true;
}

// The same words --game-mode accepts; they also go into the JSON report.
const char* gameModeName(SimGameMode mode) {
    return mode == SimGameMode::Auto ? "auto" : mode == SimGameMode::Normal ? "normal" : "boss";
}

// Marks the levels played in boss mode. In auto mode a level named by its number is played as
// the map opens it; a level file has no map entry and is played in normal mode.
void resolveGameModes(SimOptions& o) {
    // Read before the loop below asks isBossLevel. A forced mode never consults the map, so the
    // file is not needed then.
    if (o.gameMode == SimGameMode::Auto) readLevelMapFile();
    // Both kinds of level carry a number, so the name decides: levels from a number or a range
    // have an all-digit name, while a file's number says nothing about the map.
    for (SimLevel& l : o.levels)
        l.boss = o.gameMode == SimGameMode::Boss ||
                 (o.gameMode == SimGameMode::Auto && allDigits(l.name) && isBossLevel(l.number));
}

// Returns 0 to go on and 2 after printing an error. Help also returns 0, so helpShown has to tell
// the caller to stop.
int parseOptions(const std::vector<std::string>& args, SimOptions& o, bool& helpShown) {
    std::string assets;
    std::vector<std::string> levelArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Moves i past the value, so the loop does not read it as an option or a level.
        auto value = [&]() {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // Prints its own message, so the callers only return 2. Both bounds are allowed values.
        auto number = [&](const char* name, long lo, long hi, long& out) {
            if (!value()) return fail(std::string(name) + " needs a number"), false;
            auto n = leveltext::parseInt(v);
            if (!n || *n < lo || *n > hi) {
                fail(std::string(name) + " must be a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", not '" + v + "'");
                return false;
            }
            out = *n;
            return true;
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            helpShown = true;
            return 0;
        } else if (a == "--plays") {
            if (!number("--plays", 1, 1000000, n)) return 2;
            o.plays = static_cast<int>(n);
        } else if (a == "--seed") {
            // The upper limit, 1099511627776, leaves ample room in a 64-bit long for adding the
            // play's index to the seed.
            if (!number("--seed", 0, 1L << 40, n)) return 2;
            o.seed = n;
        } else if (a == "--jobs") {
            // The limit equals SharedPlays::kMaxWorkers, the length of the array each worker marks
            // its task in. Raising it here alone would let slots run past that array.
            if (!number("--jobs", 1, 1024, n)) return 2;
            o.jobs = static_cast<int>(n);
        } else if (a == "--policy") {
            if (!value()) return fail("--policy needs hint, random or greedy");
            if (v == "hint") {
                o.policy = BotPolicy::Hint;
            } else if (v == "random") {
                o.policy = BotPolicy::Random;
            } else if (v == "greedy") {
                o.policy = BotPolicy::Greedy;
            } else {
                return fail("--policy must be hint, random or greedy, not '" + v + "'");
            }
        } else if (a == "--game-mode") {
            if (!value()) return fail("--game-mode needs auto, normal or boss");
            if (v == "auto") {
                o.gameMode = SimGameMode::Auto;
            } else if (v == "normal") {
                o.gameMode = SimGameMode::Normal;
            } else if (v == "boss") {
                o.gameMode = SimGameMode::Boss;
            } else {
                return fail("--game-mode must be auto, normal or boss, not '" + v + "'");
            }
        } else if (a == "--futures") {
            if (!number("--futures", 1, 100, n)) return 2;
            o.futures = static_cast<int>(n);
        } else if (a == "--json" || a == "--csv") {
            // An empty path is refused because runSim reads an empty jsonPath or csvPath as "not
            // asked for".
            if (!value() || v.empty()) return fail(a + " needs a file");
            (a == "--json" ? o.jsonPath : o.csvPath) = v;
        } else if (a == "--plays-out" || a == "--plays-in") {
            if (!value() || v.empty()) return fail(a + " needs a file");
            (a == "--plays-out" ? o.playsOut : o.playsIn) = v;
        } else if (a == "--dry-run") {
            o.dryRun = true;
        } else if (a == "--assets") {
            if (!value()) return fail("--assets needs a folder");
            assets = v;
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option '" + a + "' (try --help)");
        } else {
            // Only collected here: --assets may still follow, and level numbers are looked up
            // under that folder.
            levelArgs.push_back(a);
        }
    }
    if (levelArgs.empty()) return fail("no LEVEL given (try --help)");
    platform::FileUtils::getInstance()->setResourceRoot(assets.empty() ? platform::defaultResourceRoot()
                                                                       : assets);
    std::string why;
    for (const auto& l : levelArgs)
        if (!addLevels(l, o.levels, why)) return fail(why);
    resolveGameModes(o);
    // hardware_concurrency may return 0 when the count is unknown; one worker is used then.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return 0;
}

// Runs `body` in a fork and returns its exit status (-1: it did not end normally).
template <typename Body>
int inFork(Body body) {
    // Output still waiting in stdio buffers would be copied into the child and could be printed
    // twice.
    fflush(nullptr);
    pid_t pid = fork();
    // _exit ends the child without running exit handlers, static destructors or stdio flushes that
    // belong to the parent.
    if (pid == 0) _exit(body());
    int status = 0;
    // A child killed by a signal has no exit status and gives -1, which checkLevels treats like
    // any other failure.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Every level is loaded once before any play, in a fork so this process stays as it started.
int checkLevels(const SimOptions& o) {
    for (const SimLevel& l : o.levels) {
        // A pipe for each level, because the child's error text lives in its own memory and the
        // parent cannot read it there.
        int fds[2];
        if (pipe(fds) != 0) return fail("cannot check " + l.name);
        int status = inFork([&] {
            std::string error;
            bool ok = LevelsData::sharedUserData()->loadLevelFile(l.number, l.path, &error);
            if (!ok) {
                if (error.empty()) error = "cannot load " + l.path;
                ssize_t n = write(fds[1], error.data(), error.size());
                (void)n;
            }
            return ok ? 0 : 1;
        });
        // The parent's own write end has to be closed before the read. Otherwise a child that
        // wrote nothing would leave the read waiting for an end of file that never comes.
        close(fds[1]);
        char buf[512];
        // One read is enough, as the child has already ended; a reason longer than 512 bytes is
        // cut.
        ssize_t n = read(fds[0], buf, sizeof buf);
        close(fds[0]);
        // A child that crashed left no text, so n is 0 and the general message is used.
        if (status != 0)
            return fail(n > 0 ? std::string(buf, static_cast<size_t>(n)) : "cannot load " + l.path);
    }
    return 0;
}

// Splits a task number into level and seed. With 100 plays and first seed 1, task 250 is level
// index 250 / 100 = 2 with seed 1 + 250 % 100 = 51.
bot::BotPlaySetup setupOf(const SimOptions& o, size_t task) {
    const SimLevel& l = o.levels[task / static_cast<size_t>(o.plays)];
    bot::BotPlaySetup setup{
        l.path, l.number, o.seed + static_cast<long>(task % static_cast<size_t>(o.plays)), o.policy, {}};
    setup.futures = o.futures;
    setup.bossMode = l.boss;
    return setup;
}

// A worker's loop: takes the next task off the board and plays it here, one after another,
// until none is left. A play leaves nothing behind that the next one reads (tested), so which
// worker plays a task, and after what, does not change its result.
void work(const SimOptions& o, SharedPlays& shared, size_t tasks, int slot) {
    for (;;) {
        // fetch_add gives each number to one worker only. Workers that find nothing left still
        // raise the counter, so it ends above tasks and has to be compared with >= or <, never ==.
        size_t task = shared.board->next.fetch_add(1);
        if (task >= tasks) return;
        // Announced before the play starts, so that the parent can tell which task was lost if
        // this process dies.
        shared.board->playing[slot].store(static_cast<long>(task));
        shared.store(task, bot::runBotPlay(setupOf(o, task)));
        // Cleared only after the result is stored. A worker that dies between the two still shows
        // the task as in play, and the parent then discards that outcome.
        shared.board->playing[slot].store(SharedPlays::kIdle);
        // Feeds the progress display only; a play whose worker died is not counted here.
        shared.board->finished.fetch_add(1);
    }
}

// Plays every (level, seed) on `jobs` worker processes at once, into shared memory. A worker
// that dies leaves its task not done, and a new one takes over the tasks still to play.
bool runAll(const SimOptions& o, SharedPlays& shared, size_t tasks) {
    // results stays null when the shared memory could not be mapped; the caller prints the
    // message.
    if (!shared.results) return false;
    // One play here first fills the caches of files, pictures and layouts that every worker
    // then starts with instead of filling its own; so does reading every level's record
    // (each loaded safely in a fork already).
    for (const SimLevel& l : o.levels) LevelsData::sharedUserData()->loadLevelFile(l.number, l.path);
    // This play is not one of the tasks: its result is dropped, and task 0 is still played like
    // the others. levels[0] exists because parseOptions refuses an empty list.
    bot::runBotPlay({o.levels[0].path, o.levels[0].number, o.seed, BotPolicy::Hint, {}});
    // Never more workers than tasks: 3 plays with 8 jobs start 3.
    const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(o.jobs), tasks));
    // The index is the worker's slot on the task board; -1 marks a slot without a running worker.
    std::vector<pid_t> pids(static_cast<size_t>(workers), -1);
    // The child never returns from this lambda, since _exit follows its work, so the code after it
    // runs in the parent only. The result tells whether a child was started.
    auto startWorker = [&](int slot) {
        fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            work(o, shared, tasks, slot);
            _exit(0);
        }
        pids[static_cast<size_t>(slot)] = pid;
        return pid > 0;
    };
    int running = 0;
    for (int slot = 0; slot < workers; ++slot) running += startWorker(slot);
    SimProgress progress(shared.board->finished, tasks);
    while (running > 0) {
        int status = 0;
        // Sleeps until some worker ends, whether it ran out of tasks or died.
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal that interrupts the wait is no reason to stop; another error, such as
            // having no children left, ends the loop.
            if (errno == EINTR) continue;
            break;
        }
        auto found = std::find(pids.begin(), pids.end(), pid);
        if (found == pids.end()) continue;
        int slot = static_cast<int>(found - pids.begin());
        *found = -1;
        --running;
        // Reads the slot and clears it in one step. Anything but kIdle means the worker ended in
        // the middle of that task.
        long task = shared.board->playing[slot].exchange(SharedPlays::kIdle);
        // The worker may have died while writing its outcome, so the entry is put back to the
        // default, whose done is false; the report then lists it as not settled.
        if (task != SharedPlays::kIdle) shared.results[task] = PlayOutcome{};
        bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A clean end means the board had run out, so only a worker that died is replaced, and
        // only while tasks remain. The counter has already passed the lost task, so a play that
        // crashes is not tried again.
        if (!clean && shared.board->next.load() < tasks) running += startWorker(slot);
    }
    // No worker could be started at all: the plays run here, one after another.
    if (running == 0 && shared.board->next.load() < tasks &&
        std::none_of(pids.begin(), pids.end(), [](pid_t p) { return p > 0; }))
        work(o, shared, tasks, 0);
    // True even when plays were lost; they show up in the report as not settled.
    return true;
}

// plays counts every task of the level, the other counters only those that settled. low and high
// stay 0 until the report loop calls wilson.
struct LevelSummary {
    int plays = 0, wins = 0, stars[4] = {0, 0, 0, 0}, fails[4] = {0, 0, 0, 0}, reshuffles = 0;
    double movesLeftSum = 0, cpuSum = 0, cpuWorst = 0, low = 0, high = 0;
    std::vector<size_t> unsettled;  // task numbers
};

// Wilson's 95 % interval of a win rate.
void wilson(int wins, int n, double& low, double& high) {
    // Without this a level on which no play settled would divide by zero.
    if (n == 0) {
        low = high = 0;
        return;
    }
    // Unlike the plain rate plus or minus an error, this does not shrink to nothing at the ends:
    // 10 wins of 10 give a centre of 0.861 and a half width of 0.139, so 0.722 to 1.
    const double z = 1.96, p = static_cast<double>(wins) / n;
    double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
    // Rounding could push a bound slightly outside 0 to 1.
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// A level's name may be a path with a comma or a quote in it. Such a field is wrapped in quotes
// and its own quotes are doubled, so that it stays one column.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char ch : s) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

// Builds the command that repeats one play. Without kept swaps the line holds just the level and
// the seed.
std::string replayLine(const SimLevel& l, long seed, const std::vector<std::array<int, 3>>& swaps) {
    std::string line = "sugary-lab play " + l.name + " --screen --seed " + std::to_string(seed);
    if (l.number != 10 && !allDigits(l.name)) line += " --level-number " + std::to_string(l.number);
    for (const auto& w : swaps)
        line += " --swap " + std::to_string(w[0]) + "," + std::to_string(w[1]) + "," + std::to_string(w[2]);
    return line;
}

// The steps run from cheap to costly: arguments, level files, output files, and only then the
// plays. The return value is the exit code.
int runSim(const std::vector<std::string>& args) {
    SimOptions o;
    bool helpShown = false;
    if (int code = parseOptions(args, o, helpShown)) return code;
    // Needed besides the line above, because showing help also gives code 0.
    if (helpShown) return 0;
    if (int code = checkLevels(o)) return code;
    if (o.dryRun) return 0;
    // Both outputs are opened before the first play, so a path that cannot be written is found at
    // once and not after a long run.
    FILE* json = o.jsonPath.empty() ? nullptr : fopen(o.jsonPath.c_str(), "w");
    if (!o.jsonPath.empty() && !json) return fail("cannot write " + o.jsonPath);
    FILE* csv = o.csvPath.empty() ? nullptr : fopen(o.csvPath.c_str(), "w");
    if (!o.csvPath.empty() && !csv) return fail("cannot write " + o.csvPath);

    auto wallStart = std::chrono::steady_clock::now();
    // Each level has a block of neighbouring task numbers: 3 levels with 100 plays are tasks 0 to
    // 299, and the second level has 100 to 199.
    const size_t tasks = o.levels.size() * static_cast<size_t>(o.plays);
    // Mapped before any fork, so that the workers inherit the same memory and the parent sees what
    // they write.
    SharedPlays shared(tasks);
    double wall = 0;
    std::string why;
    if (!o.playsIn.empty()) {
        // runAll makes this check itself; reading plays from a file does not go through it.
        if (!shared.results) return fail("cannot share memory for the results");
        if (!simplays::readPlays(o.playsIn, shared, o.levels.size(), o.plays, o.seed, wall, why))
            return fail(why);
    } else {
        if (!runAll(o, shared, tasks)) return fail("cannot share memory for the results");
        // Covers the warm-up and the plays but not the level checks. With --plays-in the value
        // comes from the file instead.
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    const PlayOutcome* results = shared.results;
    // Written before the report is built and for every task, including those that did not settle.
    if (!o.playsOut.empty() && !simplays::writePlays(o.playsOut, shared, tasks, o.plays, o.seed, wall, why))
        return fail(why);

    std::vector<LevelSummary> sums(o.levels.size());
    int defects = 0;
    double cpuTotal = 0;
    for (size_t task = 0; task < tasks; ++task) {
        const PlayOutcome& r = results[task];
        LevelSummary& s = sums[task / static_cast<size_t>(o.plays)];
        ++s.plays;
        // A lost or unsettled play is listed but kept out of the rates, stars, failures and times,
        // which would otherwise mix in half-finished values.
        if (!r.done || !r.settled) {
            s.unsettled.push_back(task);
            ++defects;
            continue;
        }
        s.wins += r.won;
        // Summed over wins only, because the mean is divided by the number of wins.
        if (r.won) s.movesLeftSum += r.movesLeft;
        // The clamp keeps the index inside the four counters.
        ++s.stars[std::clamp(r.stars, 0, 3)];
        // The index order is the one the report prints: moves, monster, bomb, stuck. A kind
        // outside 0 to 3 is not counted.
        if (r.failKind >= 0 && r.failKind < 4) ++s.fails[r.failKind];
        s.reshuffles += r.reshuffles;
        s.cpuSum += r.cpuSeconds;
        s.cpuWorst = std::max(s.cpuWorst, r.cpuSeconds);
        cpuTotal += r.cpuSeconds;
    }

    // The JSON is written piece by piece, level by level; the array opened here is closed after
    // the report loop.
    if (json)
        fprintf(json,
                "{\"policy\":\"%s\",\"plays\":%d,\"seed\":%ld,\"jobs\":%d,\"wall_seconds\":%.3f,"
                "\"game_mode\":\"%s\",\"levels\":[",
                bot::policyName(o.policy), o.plays, o.seed, o.jobs, wall, gameModeName(o.gameMode));
    // The column order must match the row format at the end of the report loop, because nothing
    // ties the two together.
    if (csv)
        fprintf(csv,
                "level,file,plays,wins,win_rate,win_low,win_high,mean_moves_left,stars0,stars1,stars2,stars3,"
                "fail_moves,fail_monster,fail_bomb,fail_stuck,reshuffles,cpu_mean_ms,cpu_worst_ms,unsettled,"
                "mode\n");
    for (size_t i = 0; i < o.levels.size(); ++i) {
        const SimLevel& l = o.levels[i];
        LevelSummary& s = sums[i];
        // The rates are based on settled plays: with 100 plays of which 3 did not settle, the
        // divisor is 97. The checks for zero below cover a level with no settled play or no win.
        int counted = s.plays - static_cast<int>(s.unsettled.size());
        wilson(s.wins, counted, s.low, s.high);
        double rate = counted ? static_cast<double>(s.wins) / counted : 0;
        double movesLeft = s.wins ? s.movesLeftSum / s.wins : 0;
        double cpuMean = counted ? s.cpuSum / counted * 1e3 : 0;
        printf(
            "level %s: %d plays, win %.1f %% (%.1f-%.1f), moves left %.1f, stars %d/%d/%d/%d, "
            "failed moves %d monster %d bomb %d stuck %d, reshuffles %d, cpu %.1f ms (worst %.1f)%s%s\n",
            l.name.c_str(), s.plays, rate * 100, s.low * 100, s.high * 100, movesLeft, s.stars[0], s.stars[1],
            s.stars[2], s.stars[3], s.fails[0], s.fails[1], s.fails[2], s.fails[3], s.reshuffles, cpuMean,
            s.cpuWorst * 1e3,
            s.unsettled.empty() ? ""
                                : (", " + std::to_string(s.unsettled.size()) + " did not settle").c_str(),
            l.boss ? ", boss mode" : "");
        // Goes to standard error, so standard output keeps one line per level.
        for (size_t task : s.unsettled) {
            // The same split as in setupOf; if the two differed, the replay line would name
            // another play.
            long seed = o.seed + static_cast<long>(task % static_cast<size_t>(o.plays));
            fprintf(stderr, "level %s seed %ld did not settle: %s\n", l.name.c_str(), seed,
                    replayLine(l, seed, shared.swapsOf(results[task])).c_str());
        }
        if (json) {
            fprintf(json,
                    "%s{\"level\":%d,\"file\":%s,\"plays\":%d,\"wins\":%d,\"win_rate\":%.4f,\"win_low\":%.4f,"
                    "\"win_high\":%.4f,\"mean_moves_left\":%.2f,\"stars\":[%d,%d,%d,%d],\"failures\":{"
                    "\"moves\":%d,"
                    "\"monster\":%d,\"bomb\":%d,\"stuck\":%d},\"reshuffles\":%d,\"cpu_mean_ms\":%.3f,"
                    "\"cpu_worst_ms\":%.3f,\"unsettled\":[",
                    i ? "," : "", l.number, platform::jsonQuoted(l.name).c_str(), s.plays, s.wins, rate,
                    s.low, s.high, movesLeft, s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.fails[0],
                    s.fails[1], s.fails[2], s.fails[3], s.reshuffles, cpuMean, s.cpuWorst * 1e3);
            // The swaps array is empty for a play whose worker died and for unsettled plays beyond
            // the number whose swaps are kept.
            for (size_t k = 0; k < s.unsettled.size(); ++k) {
                const auto swaps = shared.swapsOf(results[s.unsettled[k]]);
                fprintf(json, "%s{\"seed\":%ld,\"swaps\":[", k ? "," : "",
                        o.seed + static_cast<long>(s.unsettled[k] % static_cast<size_t>(o.plays)));
                for (size_t w = 0; w < swaps.size(); ++w)
                    fprintf(json, "%s[%d,%d,%d]", w ? "," : "", swaps[w][0], swaps[w][1], swaps[w][2]);
                fprintf(json, "]}");
            }
            fprintf(json, "],\"mode\":\"%s\"}", l.boss ? "boss" : "normal");
        }
        // The number alone does not identify a level given as a file, since those share one
        // number; the name beside it does.
        if (csv)
            fprintf(csv, "%d,%s,%d,%d,%.4f,%.4f,%.4f,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.3f,%.3f,%zu,%s\n",
                    l.number, csvField(l.name).c_str(), s.plays, s.wins, rate, s.low, s.high, movesLeft,
                    s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.fails[0], s.fails[1], s.fails[2],
                    s.fails[3], s.reshuffles, cpuMean, s.cpuWorst * 1e3, s.unsettled.size(),
                    l.boss ? "boss" : "normal");
    }
    if (json) {
        fprintf(json, "]}\n");
        fclose(json);
    }
    if (csv) fclose(csv);
    // The CPU time covers settled plays only, and the job count is the one asked for, even if
    // fewer workers were needed.
    printf("%zu levels, %zu %s plays in %.1f s on %d jobs (%.1f s of CPU), %d did not settle\n",
           o.levels.size(), tasks, bot::policyName(o.policy), wall, o.jobs, cpuTotal, defects);
    // The full report has been written by now, so code 3 does not mean that output is lacking.
    return defects ? 3 : 0;
}

}  // namespace

// --dry-run is listed as taking no value, so "--dry-run=1" is refused instead of leaving a stray
// "1" that would be read as a level.
LAB_COMMAND_FLAGS(
    sim,
    "sim LEVEL... [--plays N] [--seed S] [--jobs J] [--policy hint|random|greedy] [--futures K] "
    "[--game-mode auto|normal|boss] [--json FILE] [--csv FILE]  (sim --help)",
    runSim, "--dry-run");
