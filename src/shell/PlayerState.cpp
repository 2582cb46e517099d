// Definitions of the player's globals, at their values on a fresh start.
#include "shell/PlayerState.h"

#include <algorithm>
#include <cstring>

// Keeps the player's progress in memory, packs the daily quests into a fixed byte form and back,
// and bounds the stored level number before it is used as a count. The starting values appear
// twice, in these definitions and in resetPlayerState, so a changed default has to be changed in
// both places. toBytes and fromBytes mirror each other offset by offset through putInt32 and
// getInt32, so a field moved in one must move in the other or old saves read back wrongly.
int g_nCoin = 888;
int g_nLevelLayerPos = 0;
std::atomic<int32_t> g_nTime{kFullLifeClock};
std::atomic<int32_t> g_nTime_cj_1{0};
std::atomic<int32_t> g_nTime_cj_2{0};
int count_cj_1 = kDailySpins;
int count_cj_2 = kDailySpins;
int ad_life_cnt = kDailyVideos;
int ad_relive_cnt = kDailyVideos;
int ad_coin_200_cnt = kDailyVideos;
int ad_move = kDailyVideos;
int g_nAvailableLevelIndex = 1;
std::atomic<int32_t> g_nInfinity_Time{0};
bool sign_flag = false;
int sign_index = 0;
int star_index = 0;
bool isFinsh_DailyGift = false;
int g_nBoosterBFCount[kPreLevelBoosterCount] = {};
int g_nFreeExtraFlashes = 0;
int g_nBoosterCount[kInGameBoosterCount] = {};
int g_nHighScore[kLevelCount] = {};
int g_nLevelStars[kLevelCount] = {};
bool isUnlockFinsh[kUnlockFlagCount] = {};
DailyQuestRecord d_ms;

int g_nLife = 0;
int ad_cnt_cj = 0;
bool init_flag = true;
GameApp* g_App = nullptr;

namespace {
// Shifting an unsigned copy keeps negative values well defined: -1 becomes four 0xFF bytes, and
// getInt32 joins them back into -1.
void putInt32(uint8_t* at, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}
int32_t getInt32(const uint8_t* at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(u);
}
}  // namespace

void DailyQuestRecord::toBytes(uint8_t out[kBytes]) const {
    // Clears bytes 2 and 3, which nothing below writes; the last slot starts at 40 + 20 * 2 = 80
    // and ends exactly at byte 100.
    std::memset(out, 0, kBytes);
    out[0] = generated;
    out[1] = finished;
    for (int q = 0; q < 3; ++q) {
        putInt32(out + 4 + 4 * q, state[q]);
        putInt32(out + 16 + 4 * q, area[q]);
        putInt32(out + 28 + 4 * q, quest[q]);
        uint8_t* slot = out + 40 + 20 * q;
        putInt32(slot + 0, slots[q].target);
        putInt32(slot + 4, slots[q].needed);
        putInt32(slot + 8, slots[q].rewardId);
        putInt32(slot + 12, slots[q].rewardAmount);
        putInt32(slot + 16, slots[q].progress);
    }
}

void DailyQuestRecord::fromBytes(const uint8_t* data, int size) {
    uint8_t raw[kBytes] = {};
    // The size is tested before the cast, since a negative one would turn into a huge length. A
    // 60-byte blob fills the first slot and leaves the other two zero.
    if (data && size > 0) std::memcpy(raw, data, static_cast<size_t>(std::min(size, kBytes)));
    generated = raw[0];
    finished = raw[1];
    for (int q = 0; q < 3; ++q) {
        state[q] = getInt32(raw + 4 + 4 * q);
        area[q] = getInt32(raw + 16 + 4 * q);
        quest[q] = getInt32(raw + 28 + 4 * q);
        const uint8_t* slot = raw + 40 + 20 * q;
        slots[q].target = getInt32(slot + 0);
        slots[q].needed = getInt32(slot + 4);
        slots[q].rewardId = getInt32(slot + 8);
        slots[q].rewardAmount = getInt32(slot + 12);
        slots[q].progress = getInt32(slot + 16);
    }
}

void resetPlayerState() {
    g_nCoin = 888;
    g_nLevelLayerPos = 0;
    g_nTime = kFullLifeClock;
    g_nTime_cj_1 = 0;
    g_nTime_cj_2 = 0;
    count_cj_1 = count_cj_2 = kDailySpins;
    ad_life_cnt = ad_relive_cnt = ad_coin_200_cnt = ad_move = kDailyVideos;
    g_nAvailableLevelIndex = 1;
    g_nInfinity_Time = 0;
    sign_flag = false;
    sign_index = 0;
    star_index = 0;
    isFinsh_DailyGift = false;
    std::fill(std::begin(g_nBoosterBFCount), std::end(g_nBoosterBFCount), 0);
    g_nFreeExtraFlashes = 0;
    std::fill(std::begin(g_nBoosterCount), std::end(g_nBoosterCount), 0);
    std::fill(std::begin(g_nHighScore), std::end(g_nHighScore), 0);
    std::fill(std::begin(g_nLevelStars), std::end(g_nLevelStars), 0);
    std::fill(std::begin(isUnlockFinsh), std::end(isUnlockFinsh), false);
    d_ms = DailyQuestRecord{};
    g_nLife = 0;
    g_nLevelIndex = 0;
    g_nScore = 0;
    ad_cnt_cj = 0;
    init_flag = true;
}

int storedLevelCount() {
    // A level of 0 gives 1 and a level of 250 gives 200, so the result can serve as a loop bound
    // over the score and star arrays.
    return std::clamp(g_nAvailableLevelIndex, 1, kLevelCount);
}
