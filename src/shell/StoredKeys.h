// The catalogue of keys the game keeps in the player's store and the type of each, so
// tools can refuse a key the game would never read (a typo) or a value of the wrong type.
#pragma once

#include <optional>
#include <string>

#include "platform/KeyValueStore.h"

// Type of a key the game stores ("coin", "HighScoreOf_12", "today", ...); none for any
// other key. Indexed keys are known only within their ranges ("BoosterCount_0" to "_4").
std::optional<platform::StoreValueType> storedKeyType(const std::string& key);

// The keys a tool may set (booleans and integers), as one line for a message: "BGM, Effect,
// coin, ..., BoosterCount_0 to BoosterCount_4, ...".
std::string settableKeyList();
