/*
 * Two constant tables describe the stored keys: one lists whole names, the other prefixes that
 * take a number. Lookups try the whole names first, then split a key into prefix and index and
 * check the index against the row's count. Type, range and the printed list all come from these
 * same rows, so a key added to a table shows up in all three.
 */
#include "shell/StoredKeys.h"

#include <climits>
#include <cstring>

#include "shell/PlayerState.h"

namespace {

using platform::StoreValueType;

// Integers keep to the range the game gives them; booleans are 0 or 1 and blobs have none.
constexpr int kAny = INT_MAX;
// 29.2 * 911 = 26601.2, cut to a whole number.
constexpr int kMapScrollMost = 26601;  // the map scrolls 29.2 screens of 911

// The default bounds 0 and 1 serve the boolean rows, which leave them out. Data rows get them as
// well, where they mean nothing, so storedKeyRange passes over those rows.
struct ScalarKey {
    const char* key;
    StoreValueType type;
    int least = 0, most = 1;
};

constexpr ScalarKey kScalarKeys[] = {
    {"BGM", StoreValueType::Bool},
    {"Effect", StoreValueType::Bool},
    {"coin", StoreValueType::Integer, 0, kAny},
    {"LevelLayerPos", StoreValueType::Integer, 0, kMapScrollMost},
    {"nTime", StoreValueType::Integer, 0, kFullLifeClock},
    {"nTime_cj_1", StoreValueType::Integer, 0, kWheelCooldown},
    {"nTime_cj_2", StoreValueType::Integer, 0, kWheelCooldown},
    {"cj_cnt_1", StoreValueType::Integer, 0, kDailySpins},
    {"cj_cnt_2", StoreValueType::Integer, 0, kDailySpins},
    {"ad_life_cnt", StoreValueType::Integer, 0, kDailyVideos},
    {"ad_relive_cnt", StoreValueType::Integer, 0, kDailyVideos},
    {"ad_coin_200_cnt", StoreValueType::Integer, 0, kDailyVideos},
    {"ad_move", StoreValueType::Integer, 0, kDailyVideos},
    {"AvailableLevelIndex", StoreValueType::Integer, 1, kLevelCount},
    {"life_limit", StoreValueType::Integer, 0, kUnlimitedLivesCap},
    {"sign_flag", StoreValueType::Bool},
    {"sign_index", StoreValueType::Integer, 0, kAny},
    {"star_cnt", StoreValueType::Integer, 0, kAny},
    {"daily_gift", StoreValueType::Bool},
    {"day_recode", StoreValueType::Integer, 0, 31},
    {"today", StoreValueType::Data},
    {"time_recode", StoreValueType::Data},
};

// Stands for `count` keys, numbered 0 to count - 1, that share one type and one range.
struct IndexedKey {
    const char* prefix;
    int count;
    StoreValueType type;
    int least = 0, most = 1;
};

constexpr IndexedKey kIndexedKeys[] = {
    {"g_nBoosterBFCount_", kPreLevelBoosterCount, StoreValueType::Integer, 0, kAny},
    {"BoosterCount_", kInGameBoosterCount, StoreValueType::Integer, 0, kAny},
    {"HighScoreOf_", kLevelCount, StoreValueType::Integer, 0, kAny},
    {"LevelStarsOf_", kLevelCount, StoreValueType::Integer, 0, 3},
    {"unlock_bt_", kUnlockFlagCount, StoreValueType::Bool},
};

// The decimal index after a prefix, exactly as "%d" writes it; -1 when it is not one.
int indexAfter(const std::string& key, const char* prefix) {
    size_t n = strlen(prefix);
    // A key that is just the prefix is refused here, so at least one digit position is left to
    // read.
    if (key.size() <= n || key.compare(0, n, prefix) != 0) return -1;
    std::string digits = key.substr(n);
    // Three digits at most keep the value within 999, clear of overflow, and also cap the indexes
    // a row can use. Leading zeros are refused so that each index has one spelling:
    // "HighScoreOf_12" gives 12, "HighScoreOf_012" gives -1.
    if (digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<platform::StoreValueType> storedKeyType(const std::string& key) {
    for (const auto& k : kScalarKeys)
        if (key == k.key) return k.type;
    for (const auto& k : kIndexedKeys) {
        int index = indexAfter(key, k.prefix);
        if (index >= 0 && index < k.count) return k.type;
    }
    return std::nullopt;
}

std::optional<StoredKeyRange> storedKeyRange(const std::string& key) {
    for (const auto& k : kScalarKeys)
        if (key == k.key && k.type != StoreValueType::Data) return StoredKeyRange{k.least, k.most};
    // There is no test for Data here because no indexed row has that type; adding one would need
    // the check used above.
    for (const auto& k : kIndexedKeys) {
        int index = indexAfter(key, k.prefix);
        if (index >= 0 && index < k.count) return StoredKeyRange{k.least, k.most};
    }
    return std::nullopt;
}

std::string StoredKeyRange::describe() const {
    // INT_MAX doubles as the mark for no upper limit, so "coin" reads "0 or more" rather than
    // showing the number.
    if (most == INT_MAX) return std::to_string(least) + " or more";
    return std::to_string(least) + " to " + std::to_string(most);
}

std::string settableKeyList() {
    std::string list;
    auto add = [&list](const std::string& item) { list += (list.empty() ? "" : ", ") + item; };
    for (const auto& k : kScalarKeys)
        if (k.type != StoreValueType::Data) add(k.key);
    // An indexed row is written as its first and last key: a count of 5 for "BoosterCount_" gives
    // "BoosterCount_0 to BoosterCount_4".
    for (const auto& k : kIndexedKeys)
        add(std::string(k.prefix) + "0 to " + k.prefix + std::to_string(k.count - 1));
    return list;
}
