/*
 * Answers which store keys are known and of what type, from two constant tables: fixed names, and
 * prefixes followed by an index. Both the type lookup and the list for messages read these tables,
 * so a new key is added in one place.
 */
#include "shell/StoredKeys.h"

#include <cstring>

#include "shell/PlayerState.h"

namespace {

using platform::StoreValueType;

struct ScalarKey {
    const char* key;
    StoreValueType type;
};

constexpr ScalarKey kScalarKeys[] = {
    {"BGM", StoreValueType::Bool},
    {"Effect", StoreValueType::Bool},
    {"coin", StoreValueType::Integer},
    {"LevelLayerPos", StoreValueType::Integer},
    {"nTime", StoreValueType::Integer},
    {"nTime_cj_1", StoreValueType::Integer},
    {"nTime_cj_2", StoreValueType::Integer},
    {"cj_cnt_1", StoreValueType::Integer},
    {"cj_cnt_2", StoreValueType::Integer},
    {"ad_life_cnt", StoreValueType::Integer},
    {"ad_relive_cnt", StoreValueType::Integer},
    {"ad_coin_200_cnt", StoreValueType::Integer},
    {"ad_move", StoreValueType::Integer},
    {"AvailableLevelIndex", StoreValueType::Integer},
    {"life_limit", StoreValueType::Integer},
    {"sign_flag", StoreValueType::Bool},
    {"sign_index", StoreValueType::Integer},
    {"star_cnt", StoreValueType::Integer},
    {"daily_gift", StoreValueType::Bool},
    {"day_recode", StoreValueType::Integer},
    {"today", StoreValueType::Data},
    {"time_recode", StoreValueType::Data},
};

// `count` is the number of indexes, so the valid ones run from 0 to count - 1.
struct IndexedKey {
    const char* prefix;
    int count;
    StoreValueType type;
};

constexpr IndexedKey kIndexedKeys[] = {
    {"g_nBoosterBFCount_", kPreLevelBoosterCount, StoreValueType::Integer},
    {"BoosterCount_", kInGameBoosterCount, StoreValueType::Integer},
    {"HighScoreOf_", kLevelCount, StoreValueType::Integer},
    {"LevelStarsOf_", kLevelCount, StoreValueType::Integer},
    {"unlock_bt_", kUnlockFlagCount, StoreValueType::Bool},
};

// The decimal index after a prefix, exactly as "%d" writes it; -1 when it is not one.
int indexAfter(const std::string& key, const char* prefix) {
    // A key equal to the bare prefix has no index and is refused.
    size_t n = strlen(prefix);
    if (key.size() <= n || key.compare(0, n, prefix) != 0) return -1;
    std::string digits = key.substr(n);
    // Three digits hold the largest index in use and keep the sum below far from overflow. A
    // leading zero is refused because the stored name has none: "HighScoreOf_7" gives 7,
    // "HighScoreOf_07" gives -1.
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
        // "BoosterCount_5" parses to 5 but is refused, as the count is 5.
        if (index >= 0 && index < k.count) return k.type;
    }
    return std::nullopt;
}

std::string settableKeyList() {
    std::string list;
    auto add = [&list](const std::string& item) { list += (list.empty() ? "" : ", ") + item; };
    for (const auto& k : kScalarKeys)
        if (k.type != StoreValueType::Data) add(k.key);
    // No type test is needed while no indexed key is Data; one of that type would need the filter
    // used above.
    for (const auto& k : kIndexedKeys)
        add(std::string(k.prefix) + "0 to " + k.prefix + std::to_string(k.count - 1));
    return list;
}
