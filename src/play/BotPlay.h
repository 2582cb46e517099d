// One bot play of a level on the headless play screen, from the start to a win or a failure,
// for `sugary-lab sim`. A play is a pure function of (level, seed, policy): it starts from a
// fresh player store, seeds the generator and the clock with the seed and chooses its swaps
// only from the board it sees.
//
// The greedy bot tries each of the hint's five best swaps on the settled board in a few
// possible futures (refills drawn from seeds of the bot's own, the same for every swap of a
// turn) and plays the one with the best mean result: the most wins, then the fewest failures,
// then the most of the targets met, then the score. Each try is played unseen on the board's
// own clock and taken back (TriedMove: a snapshot of the board, its elements, its fields and
// the generator, put back after the try), so the play goes on as if it had never tried
// anything; and what really falls next is never seen, as a player cannot see it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ScreenPlay;
class GameApp;
class SubstituteHost;

namespace bot {

enum class BotPolicy { Hint, Random, Greedy };

// How a lost play ended: the moves ran out, a monster escaped, a time bomb went off, or the
// board waited for a swap that the bot could not find (a defect of the reshuffle).
enum BotFailKind : int8_t { kFailNone = -1, kFailMoves = 0, kFailMonster = 1, kFailBomb = 2, kFailStuck = 3 };

// Plain data, so a play run in another process can hand it back through shared memory.
struct BotPlayResult {
    static constexpr int kMaxSwaps = 400;

    bool done = false;    // the play ran (false: it crashed or was never run)
    bool settled = true;  // false: the screen did not come to rest within the limit (a defect)
    bool won = false;
    int8_t failKind = kFailNone;
    int movesLeft = 0;  // on a win: the moves left when the targets were met
    int stars = 0;
    int score = 0;
    int reshuffles = 0;
    int frames = 0;          // frames of 1/60 s stepped (not the greedy bot's tries)
    bool loseShown = false;  // the failure dialog was declined and the lose dialog opened
    double cpuSeconds = 0;   // this play's CPU, with the greedy bot's tries
    int swapCount = 0;       // swaps accepted (the first kMaxSwaps kept, to replay a defect)
    int16_t swaps[kMaxSwaps][3] = {};
};

struct BotPlaySetup {
    std::string levelPath;
    int levelNumber = 10;
    long seed = 1;
    BotPolicy policy = BotPolicy::Hint;
    // When not empty, these swaps (col, row, dir) are played in order instead of the policy's,
    // and the play stops after the last: a recorded play replayed.
    std::vector<std::array<int, 3>> replay;
    // On a failure dialog, press its decline button and wait for the lose dialog, as a player
    // giving up would; else the play stops at the failure dialog.
    bool declineFailure = false;
    // The greedy bot tries each swap in a forked copy of the process instead of taking it back:
    // slower, and the reference a taken-back try must agree with (tests).
    bool triesInForks = false;
    // Futures the greedy bot tries each swap in (at least 1).
    int futures = 3;
    // Played in boss mode, as the map opens a level whose entry marks it a boss level.
    bool bossMode = false;
};

// The process made ready for one play from a fresh start: a fresh player store, the game's
// settings, the substitute host, an empty record of sounds, the generator and the clock
// seeded with the seed. runBotPlay plays on one; a benchmark of a part of a play sets up the
// same way. What the play leaves behind goes with it.
class BotPlayStage {
public:
    explicit BotPlayStage(long seed);
    ~BotPlayStage();
    BotPlayStage(const BotPlayStage&) = delete;
    BotPlayStage& operator=(const BotPlayStage&) = delete;

private:
    std::unique_ptr<GameApp> m_app;
    std::shared_ptr<SubstituteHost> m_host;
};

// Plays one level in this process. Nothing a play leaves behind changes the next one played in
// the same process (tested), so a caller may play any number one after another.
BotPlayResult runBotPlay(const BotPlaySetup& setup);

// The greedy bot's choice on a screen waiting for a swap, each swap tried once per seed:
// false when the board offers no swap.
bool chooseGreedySwap(ScreenPlay& play, const std::vector<long>& futureSeeds, int& col, int& row, int& dir);

const char* policyName(BotPolicy policy);
const char* failKindName(int kind);

}  // namespace bot
