// The player's progress and economy: plain process-wide globals that every screen and
// dialog reads and changes directly. GameApp::loadSetting fills the stored ones from the
// key-value store at start-up and GameApp::saveSetting writes them back; a change made
// anywhere else lasts once the next save runs.
//
// The four timer counters (g_nTime, g_nTime_cj_1, g_nTime_cj_2, g_nInfinity_Time) are also
// changed once a second by the life timer thread, so they are atomic and every change to
// them must be ONE atomic operation: `+=`/`-=` (fetch_add/fetch_sub), a plain `=` (store),
// or a compare-and-swap loop for a capped change (see LifeClock.h). Never read, compute and
// write back. Every other global here belongs to the main thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "board/PlayedLevel.h"

class GameApp;

// [SECTION] Limits shared by the progress rules
constexpr int kLevelCount = 200;          // levels on the map; size of the score and star arrays
constexpr int kPreLevelBoosterCount = 3;  // boosters chosen in the level intro dialog
constexpr int kInGameBoosterCount = 5;    // boosters used on the board
constexpr int kUnlockFlagCount = 8;       // 0 to 2 pre-level boosters, 3 to 7 in-game boosters
constexpr int kSecondsPerLife = 1800;     // one life is half an hour of the life clock
constexpr int kFullLifeClock = 9000;      // a full clock: five lives
constexpr int kMaxLives = 5;
constexpr int kUnlimitedLivesCap = 3600;  // most seconds of unlimited lives one can hold
constexpr int kWheelCooldown = 90;        // seconds a lucky wheel rests after a spin
constexpr int kDailySpins = 8;            // spins per wheel per day
constexpr int kDailyVideos = 5;           // rewarded videos per kind per day

// [SECTION] Daily quest record: the 100 bytes stored under "today"
struct DailyQuestSlot {
    int32_t target = 0;        // element id minus 1 of the pieces to clear (NeedElementId)
    int32_t needed = 0;        // pieces to clear (NeedNum)
    int32_t rewardId = 0;      // 1-3 pre-level booster, 4-7 in-game booster, 8 coins (RewardId)
    int32_t rewardAmount = 0;  // how many of the reward (RewardNum)
    int32_t progress = 0;      // pieces cleared so far today
};

struct DailyQuestRecord {
    static constexpr int kBytes = 100;  // size of the stored blob
    uint8_t generated = 0;              // today's quests have been set up
    uint8_t finished = 0;               // all three rewards collected
    // Bytes 2 and 3 are reserved: ignored when read, always written as zero.
    int32_t state[3] = {0, 0, 0};  // per quest: -1 locked, 0 in progress, 1 collected
    int32_t area[3] = {0, 0, 0};   // per quest: index into m_dailyItems
    int32_t quest[3] = {0, 0, 0};  // per quest: index within that area's list
    DailyQuestSlot slots[3];

    // Little-endian 100-byte form, whatever the machine's own byte order.
    void toBytes(uint8_t out[kBytes]) const;
    // Copies at most kBytes; bytes the blob lacks read as zero.
    void fromBytes(const uint8_t* data, int size);
};

// [SECTION] Stored globals (store key; default in brackets)
extern int g_nCoin;                                   // "coin" [888] coins
extern int g_nLevelLayerPos;                          // "LevelLayerPos" [0] scroll position of the map
extern std::atomic<int32_t> g_nTime;                  // "nTime" [9000] life clock, seconds; 1800 a life
extern std::atomic<int32_t> g_nTime_cj_1;             // "nTime_cj_1" [0] wheel 1 countdown; 0 = ready
extern std::atomic<int32_t> g_nTime_cj_2;             // "nTime_cj_2" [0] wheel 2 countdown; 0 = ready
extern int count_cj_1;                                // "cj_cnt_1" [8] spins left today, wheel 1
extern int count_cj_2;                                // "cj_cnt_2" [8] spins left today, wheel 2
extern int ad_life_cnt;                               // "ad_life_cnt" [5] life videos left today
extern int ad_relive_cnt;                             // "ad_relive_cnt" [5] continue videos left today
extern int ad_coin_200_cnt;                           // "ad_coin_200_cnt" [5] 200-coin videos left today
extern int ad_move;                                   // "ad_move" [5] extra-move videos left today
extern int g_nAvailableLevelIndex;                    // "AvailableLevelIndex" [1] highest unlocked level
extern std::atomic<int32_t> g_nInfinity_Time;         // "life_limit" [0] unlimited lives left, s; <1 = none
extern bool sign_flag;                                // "sign_flag" [false] today's sign-in taken
extern int sign_index;                                // "sign_index" [0] sign-in rewards taken so far
extern int star_index;                                // "star_cnt" [0] next star reward in `stars`
extern bool isFinsh_DailyGift;                        // "daily_gift" [false] today's daily gift taken
extern int g_nBoosterBFCount[kPreLevelBoosterCount];  // "g_nBoosterBFCount_%d" [0] pre-level boosters
extern int g_nBoosterCount[kInGameBoosterCount];      // "BoosterCount_%d" [0] in-game boosters
extern int g_nHighScore[kLevelCount];                 // "HighScoreOf_%d" [0] best score, unlocked levels
extern int g_nLevelStars[kLevelCount];                // "LevelStarsOf_%d" [0] stars 0-3, unlocked levels
extern bool isUnlockFinsh[kUnlockFlagCount];          // "unlock_bt_%d" [false] booster unlock shown
extern DailyQuestRecord d_ms;                         // "today" the daily quests

// [SECTION] Shared globals that are never stored (reset when the process starts)
extern int g_nLife;  // lives 0 to 5, derived from g_nTime by the life display
// g_nLevelIndex and g_nScore: board/PlayedLevel.h
extern int ad_cnt_cj;   // levels ended (won or lost) since start: adverts and the automatic wheel
extern bool init_flag;  // true until the level map has been shown once
extern GameApp* g_App;  // the application object
// Extra flash boosters (pre-level booster 0) the intro dialog gave for free on the level that
// unlocks them, taken back when that play starts.
extern int g_nFreeExtraFlashes;

// Puts every global of this file back to its value at process start (tests, a second start).
void resetPlayerState();

// Index into g_nHighScore / g_nLevelStars of the highest unlocked level plus one: how many
// entries are stored. g_nAvailableLevelIndex comes from a file a player can edit, so it is
// kept to 1..kLevelCount here rather than trusted as an array bound.
int storedLevelCount();
