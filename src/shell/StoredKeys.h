// The catalogue of keys the game keeps in the player's store and the type of each, so
// tools can refuse a key the game would never read (a typo) or a value of the wrong type.
#pragma once

#include <optional>
#include <string>

#include "platform/KeyValueStore.h"

// Type of a key the game stores ("coin", "HighScoreOf_12", "today", ...); none for any
// other key. Indexed keys are known only within their ranges ("BoosterCount_0" to "_4").
std::optional<platform::StoreValueType> storedKeyType(const std::string& key);

// The values the game gives a boolean or integer key: 0 to 1 for a boolean, for example 0 to
// 9000 for the life clock "nTime" and 0 or more for "coin". None for blobs and unknown keys.
struct StoredKeyRange {
    int least = 0, most = 0;
    bool holds(long long value) const { return value >= least && value <= most; }
    std::string describe() const;  // "0 to 9000", "0 or more"
};
std::optional<StoredKeyRange> storedKeyRange(const std::string& key);

// The keys a tool may set (booleans and integers), as one line for a message: "BGM, Effect,
// coin, ..., BoosterCount_0 to BoosterCount_4, ...".
std::string settableKeyList();
