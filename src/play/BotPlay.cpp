#include "play/BotPlay.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/GameBoard.h"
#include "host/SubstituteHost.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "play/ScreenPlay.h"
#include "play/TriedMove.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace bot {

namespace {

constexpr float kSettleLimit = 120.f;   // seconds of virtual time for one turn to come to rest
constexpr int kMaxTurns = 1000;         // no level has near this many moves
constexpr int kGreedyChoices = 5;       // the hint's best-ranked swaps the greedy bot tries
constexpr float kDeclineSeconds = 1.f;  // answerFailure lets the dialog's opening run this long
constexpr float kDeclineLimit = 10.f;   // seconds for the lose dialog to open once declined

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    double self = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + v.tv_usec * 1e-6; };
    return self + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Steps until the screen is idle, as ScreenPlay::waitUntilIdle does, and notes the moves left
// on the first frame the targets are met (bonus time then spends them).
bool settle(ScreenPlay& play, ScreenPlay::State& state, int& movesAtWin, int& frames) {
    const int quietFrames = static_cast<int>(1.f / ScreenPlay::kFrame + 0.5f);
    int quiet = 0;
    for (float t = 0; t <= kSettleLimit; t += ScreenPlay::kFrame) {
        GameLayer* screen = play.screen();
        if (screen && screen->m_bWin && movesAtWin < 0) movesAtWin = screen->m_nMoves;
        state = play.state();
        if (state == ScreenPlay::State::Won || state == ScreenPlay::State::Failed) return true;
        quiet = state == ScreenPlay::State::Playing ? quiet + 1 : 0;
        if (quiet > quietFrames) return true;
        play.stepFrame();
        ++frames;
    }
    return false;
}

// What one try of a swap reached: a win, a failure (the last move spent without a win, a
// monster escaped, a time bomb gone off, or a board that did not come to rest), else the share
// of each target met, summed; and the score.
struct Trial {
    bool won = false, lost = true;
    double share = 0;
    double score = 0;
};

Trial judge(const GameLayer* s, const TriedMove& tried) {
    Trial trial;
    if (!tried.played) return trial;
    trial.score = tried.score;
    long got = 0, need = 0;
    bool complete = true;
    double share = 0;
    for (int k = 0; k < s->m_nTargetCount && k < TriedMove::kSlots; ++k) {
        int g = s->m_nTargetGot[k] + tried.got[k], n = s->m_nTargetNeed[k];
        got += std::min(g, n);  // the boss takes each target's damage up to its amount
        need += n;
        if (g < n) complete = false;
        if (n > 0) share += static_cast<double>(std::min(g, n)) / n;
    }
    if (s->m_nGameMode == GAME_MODE_BOSS) complete = got >= need;
    trial.won = complete;
    trial.lost = !complete && (tried.monsterEscaped || tried.bombExploded || s->m_nMoves <= 1);
    trial.share = complete || trial.lost ? 0 : share;
    return trial;
}

// A swap's results over its futures, summed: the mean orders the same, every swap having as
// many. Wins above all, then fewer failures, then the targets met, then the score.
struct Judged {
    double wins = -1, losses = 0, share = 0, score = 0;  // wins -1: nothing judged yet

    void add(const Trial& t) {
        if (wins < 0) wins = 0;
        wins += t.won;
        losses += t.lost;
        share += t.share;
        score += t.score;
    }
    bool betterThan(const Judged& o) const {
        constexpr double e = 1e-9;
        if (wins != o.wins) return wins > o.wins;
        if (losses != o.losses) return losses < o.losses;
        if (share > o.share + e || share < o.share - e) return share > o.share;
        return score > o.score;
    }
};

// Tries one swap in a forked copy of this process and reads back what it reached.
TriedMove tryInFork(ScreenPlay& play, const GameBoard::RankedSwap& swap, long futureSeed) {
    TriedMove tried;
    int fds[2];
    if (pipe(fds) != 0) return tried;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        TriedMove t =
            tryMove(play, swap.cell % GameBoard::kCols, swap.cell / GameBoard::kCols, swap.dir, futureSeed);
        ssize_t n = write(fds[1], &t, sizeof t);
        _exit(n == static_cast<ssize_t>(sizeof t) ? 0 : 1);
    }
    close(fds[1]);
    if (pid > 0) {
        TriedMove t;
        if (read(fds[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t)) tried = t;
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return tried;
}

bool chooseGreedy(ScreenPlay& play, const std::vector<long>& futureSeeds, bool triesInForks,
                  GameBoard::RankedSwap& out) {
    auto choices = play.board()->rankedTips(kGreedyChoices);
    if (choices.empty()) return false;
    out = choices[0];
    if (choices.size() == 1) return true;
    Judged best;
    for (const auto& c : choices) {
        Judged judged;
        for (long seed : futureSeeds) {
            TriedMove tried = triesInForks ? tryInFork(play, c, seed)
                                           : tryMove(play, c.cell % GameBoard::kCols,
                                                     c.cell / GameBoard::kCols, c.dir, seed);
            judged.add(judge(play.screen(), tried));
        }
        // Strictly better only, so equal results keep the hint's order.
        if (judged.betterThan(best)) {
            best = judged;
            out = c;
        }
    }
    return true;
}

// The swap the policy plays on a settled board; false when the board offers none.
bool chooseSwap(const BotPlaySetup& setup, ScreenPlay& play, std::mt19937_64& rng,
                GameBoard::RankedSwap& out) {
    const BotPolicy policy = setup.policy;
    GameBoard* board = play.board();
    switch (policy) {
        case BotPolicy::Hint: {
            auto best = board->rankedTips(1);
            if (best.empty()) return false;
            out = best[0];
            return true;
        }
        case BotPolicy::Random: {
            auto all = board->rankedTips(INT_MAX);
            if (all.empty()) return false;
            out = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
            return true;
        }
        case BotPolicy::Greedy: {
            // The futures of this turn, the same for every swap so that they are compared on
            // the same falls; drawn from the bot's own generator, never the board's.
            std::vector<long> seeds(static_cast<size_t>(std::max(1, setup.futures)));
            for (long& s : seeds) s = static_cast<long>(rng() >> 33);
            return chooseGreedy(play, seeds, setup.triesInForks, out);
        }
    }
    return false;
}

// Presses the failure dialog's decline button and steps until the lose dialog stands.
bool declineToLoseDialog(ScreenPlay& play, int& frames) {
    GameLayer* screen = play.screen();
    if (!screen->isLoseDialogOpen()) {
        play.answerFailure(ScreenPlay::Answer::Decline);
        frames += static_cast<int>(kDeclineSeconds / ScreenPlay::kFrame + 0.5f);
    }
    for (float t = 0; t <= kDeclineLimit && !screen->isLoseDialogOpen(); t += ScreenPlay::kFrame) {
        play.stepFrame();
        ++frames;
    }
    return screen->isLoseDialogOpen();
}

}  // namespace

bool chooseGreedySwap(ScreenPlay& play, const std::vector<long>& futureSeeds, int& col, int& row, int& dir) {
    GameBoard::RankedSwap swap{};
    if (!play.board() || !chooseGreedy(play, futureSeeds, false, swap)) return false;
    col = swap.cell % GameBoard::kCols;
    row = swap.cell / GameBoard::kCols;
    dir = swap.dir;
    return true;
}

const char* policyName(BotPolicy policy) {
    switch (policy) {
        case BotPolicy::Hint:
            return "hint";
        case BotPolicy::Random:
            return "random";
        case BotPolicy::Greedy:
            return "greedy";
    }
    return "?";
}

const char* failKindName(int kind) {
    switch (kind) {
        case kFailMoves:
            return "moves";
        case kFailMonster:
            return "monster";
        case kFailBomb:
            return "bomb";
        case kFailStuck:
            return "stuck";
    }
    return "none";
}

BotPlayStage::BotPlayStage(long seed) {
    platform::KeyValueStore::setInstance(std::make_unique<platform::MemoryStore>());
    resetPlayerState();
    m_app = std::make_unique<GameApp>();
    m_app->loadSetting();
    g_App = m_app.get();
    m_host = SubstituteHost::install(HostOptions{});
    // A headless process records every sound asked for; a play's sounds are its own, and the
    // record would otherwise grow over every play a sim worker runs.
    if (auto* recording = dynamic_cast<platform::RecordingAudioBackend*>(platform::Audio::backend()))
        recording->clear();
    BoardSession::seed(seed);
}

BotPlayStage::~BotPlayStage() {
    g_App = nullptr;
}

BotPlayResult runBotPlay(const BotPlaySetup& setup) {
    BotPlayResult r;
    const double cpuStart = cpuNow();
    std::optional<BotPlayStage> stage(std::in_place, setup.seed);
    // The random bot draws from its own generator, so it never disturbs the board's.
    std::mt19937_64 rng(static_cast<uint64_t>(setup.seed) * 0x9E3779B97F4A7C15ull + 1);

    {
        ScreenPlay play;
        play.setGameMode(setup.bossMode ? GAME_MODE_BOSS : GAME_MODE_NORMAL);
        std::string error;
        if (play.start(setup.levelPath, setup.levelNumber, &error)) {
            int movesAtWin = -1;
            int refused = 0;
            for (int turn = 0;; ++turn) {
                ScreenPlay::State state = ScreenPlay::State::Busy;
                if (turn > kMaxTurns || !settle(play, state, movesAtWin, r.frames)) {
                    r.settled = false;
                    break;
                }
                if (state == ScreenPlay::State::Won) {
                    r.won = true;
                    r.movesLeft = std::max(0, movesAtWin);
                    break;
                }
                if (state == ScreenPlay::State::Failed) {
                    r.failKind = static_cast<int8_t>(play.screen()->openFailureKind());
                    if (setup.declineFailure) r.loseShown = declineToLoseDialog(play, r.frames);
                    break;
                }
                GameBoard::RankedSwap swap{};
                if (!setup.replay.empty()) {
                    if (r.swapCount + refused >= static_cast<int>(setup.replay.size())) break;
                    const auto& next = setup.replay[static_cast<size_t>(r.swapCount + refused)];
                    swap = {next[0] + next[1] * GameBoard::kCols, next[2], 0};
                } else if (!chooseSwap(setup, play, rng, swap) || refused > 2) {
                    r.failKind = kFailStuck;
                    break;
                }
                int col = swap.cell % GameBoard::kCols, row = swap.cell / GameBoard::kCols;
                if (!play.swap(col, row, swap.dir)) {
                    ++refused;
                    continue;
                }
                if (setup.replay.empty()) refused = 0;
                if (r.swapCount < BotPlayResult::kMaxSwaps) {
                    auto& s = r.swaps[r.swapCount];
                    s[0] = static_cast<int16_t>(col);
                    s[1] = static_cast<int16_t>(row);
                    s[2] = static_cast<int16_t>(swap.dir);
                }
                ++r.swapCount;
            }
            GameLayer* screen = play.screen();
            r.stars = screen ? screen->m_nStars : 0;
            r.reshuffles = screen ? screen->reshuffleCount() : 0;
            r.score = g_nScore;
            r.done = true;
        }
    }
    stage.reset();
    r.cpuSeconds = cpuNow() - cpuStart;
    return r;
}

}  // namespace bot
