// sugary-lab save: looks at and changes the player's saved progress.
//   save show            every stored key with its value as one JSON object (blobs as hex;
//                        "today" and "time_recode" also decoded; a value the store cannot
//                        read as {"unreadable": what it holds}). Never changes the file.
//   save init            what a start and a save of the game do: loadSetting, saveSetting
//   save set KEY VALUE   changes one stored boolean or integer the game knows
// Each takes --store PATH (default: the game's own save). They run on the real clock: the
// day of the month and the save time are today's.
#include <jansson.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lab/LabCommand.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/KeyValueStore.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/StoreOption.h"
#include "shell/StoredKeys.h"

namespace {

// Looks at or edits a key-value save from the command line. runSave settles every question about
// the arguments first, then puts the clock on real time, opens the store and hands over to one of
// three actions whose return value becomes the exit code. The actions get only the path, for their
// messages; they reach the data through the KeyValueStore singleton or GameApp, so the store has
// to be open before one of them runs. A requested change travels as a ScalarChange that
// parseChange has already checked.
const char* const kUsage = "save show|init|set KEY VALUE [--store PATH]";
// printHelp spells out the same 5 s as plain text, so a new value has to be changed there as well.
constexpr double kLockWaitSeconds = 5;  // init and set wait this long for another process's save

// Returns exit code 2 itself, so a caller can end with `return usageError(...)`. It writes to
// standard error, which keeps standard output for the JSON.
int usageError(const std::string& message) {
    fprintf(stderr, "sugary-lab save: %s\nusage: sugary-lab %s\n", message.c_str(), kUsage);
    return 2;
}

// The text is a printf format: its two %s take the usage line and then the default store path, and
// a literal percent sign would have to be doubled.
void printHelp() {
    printf(
        "usage: sugary-lab %s\n"
        "  show               prints every stored key with its value as one JSON object (blobs as\n"
        "                     hex; \"today\" and \"time_recode\" also decoded)\n"
        "  init               does what a start and a save of the game do\n"
        "  set KEY VALUE      changes one stored boolean (true/false) or integer the game knows,\n"
        "                     within the range the game gives it (coin 0 or more, nTime 0 to 9000,\n"
        "                     LevelStarsOf_N 0 to 3, ...)\n"
        "  --store PATH       the save file (default: %s)\n"
        "init and set wait up to 5 s while another game or tool has the save, then refuse (exit 1)\n"
        "naming it; show only looks and never waits.\n"
        "exit codes: 0 done, 1 the save could not be read or written, 2 bad arguments\n",
        kUsage, defaultStorePath().c_str());
}

// Two digits per byte, high half first: 175 gives 175 >> 4 = 10, 'a', and 175 & 15 = 15, 'f', so
// "af". No bytes give an empty string.
std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Returns a new reference; the caller passes it to a jansson `_new` function, which takes it over.
json_t* intArray(const int32_t* values, int count) {
    json_t* array = json_array();
    for (int i = 0; i < count; ++i) json_array_append_new(array, json_integer(values[i]));
    return array;
}

// fromBytes alone knows the blob's layout; this function only gives names to the fields it filled.
// The counts of 3 must match the lengths of the record's state, area and quest arrays.
json_t* decodeToday(const std::vector<uint8_t>& bytes) {
    DailyQuestRecord record;
    record.fromBytes(bytes.data(), static_cast<int>(bytes.size()));
    json_t* out = json_object();
    json_object_set_new(out, "generated", json_integer(record.generated));
    json_object_set_new(out, "finished", json_integer(record.finished));
    json_object_set_new(out, "state", intArray(record.state, 3));
    json_object_set_new(out, "area", intArray(record.area, 3));
    json_object_set_new(out, "quest", intArray(record.quest, 3));
    json_t* slots = json_array();
    for (const DailyQuestSlot& s : record.slots) {
        json_t* slot = json_object();
        json_object_set_new(slot, "NeedElementId", json_integer(s.target));
        json_object_set_new(slot, "NeedNum", json_integer(s.needed));
        json_object_set_new(slot, "RewardId", json_integer(s.rewardId));
        json_object_set_new(slot, "RewardNum", json_integer(s.rewardAmount));
        json_object_set_new(slot, "progress", json_integer(s.progress));
        json_array_append_new(slots, slot);
    }
    json_object_set_new(out, "slots", slots);
    return out;
}

// A blob of fewer than four bytes becomes JSON null; bytes after the fourth are ignored.
json_t* decodeSaveTime(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return json_null();
    uint32_t raw = 0;
    // Lowest byte first: 10 0E 00 00 in hex is 16 + 14 * 256 = 3600 seconds. Each byte is widened
    // to unsigned before the shift, because shifting a large fourth byte by 24 as an int would run
    // into the sign bit.
    for (int i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(bytes[static_cast<size_t>(i)]) << (8 * i);
    const uint32_t seconds = raw;  // unsigned: the game writes it so, up to 2106
    tm local = platform::Clock::localTime(static_cast<time_t>(seconds));
    char text[40];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    json_t* out = json_object();
    json_object_set_new(out, "seconds", json_integer(seconds));
    json_object_set_new(out, "local", json_string(text));
    return out;
}

json_t* valueToJson(const std::string& key, const platform::StoreValue& value) {
    switch (value.type) {
        case platform::StoreValueType::Bool:
            return json_boolean(value.number != 0);
        case platform::StoreValueType::Integer:
            return json_integer(value.number);
        case platform::StoreValueType::Data:
            // Leaves the switch for the blob code below, while booleans and integers, which share
            // the number field, have already returned.
            break;
    }
    json_t* blob = json_object();
    json_object_set_new(blob, "bytes", json_integer(static_cast<json_int_t>(value.bytes.size())));
    json_object_set_new(blob, "hex", json_string(toHex(value.bytes).c_str()));
    // The decoded form is added beside the hex, not in its place, so the raw bytes stay visible
    // even when decoding gives null.
    if (key == "today") json_object_set_new(blob, "decoded", decodeToday(value.bytes));
    if (key == "time_recode") json_object_set_new(blob, "decoded", decodeSaveTime(value.bytes));
    return blob;
}

// Collects the values in a std::map first, so the keys print in sorted order whatever order the
// store lists them in.
int showStore(const std::string& path) {
    auto* store = platform::KeyValueStore::getInstance();
    std::map<std::string, json_t*> sorted;
    for (const auto& [key, value] : store->entries()) sorted[key] = valueToJson(key, value);
    for (const auto& [key, what] : store->unreadableValues()) {
        json_t* unreadable = json_object();
        json_object_set_new(unreadable, "unreadable", json_string(what.c_str()));
        sorted[key] = unreadable;
    }
    json_t* keys = json_object();
    // json_object_set_new takes over each reference, so the pointers left in the map must not be
    // released again.
    for (const auto& [key, value] : sorted) json_object_set_new(keys, key.c_str(), value);
    json_t* root = json_object();
    json_object_set_new(root, "store", json_string(path.c_str()));
    json_object_set_new(root, "keys", keys);
    char* text = json_dumps(root, JSON_INDENT(2) | JSON_PRESERVE_ORDER);
    // Releases the whole tree, since root owns keys and keys owns the values. It comes before the
    // null check so that both ways out free it.
    json_decref(root);
    if (!text) {
        fprintf(stderr, "sugary-lab save: could not write the JSON\n");
        return 1;
    }
    printf("%s\n", text);
    // json_dumps returns memory from malloc, which the caller has to free.
    free(text);
    return 0;
}

// loadSetting comes first so that what is saved starts from the progress in the store. Only the
// result of saveSetting decides the exit code.
int initStore(const std::string& path) {
    GameApp app;
    app.loadSetting();
    if (!app.saveSetting()) {
        fprintf(stderr, "sugary-lab save: the save to '%s' failed\n", path.c_str());
        return 1;
    }
    printf("saved the progress of a start to %s\n", path.c_str());
    return 0;
}

// Writes out only on success. Leading blanks and a sign are accepted, as strtoll does; an empty
// text or one with anything after the digits is refused.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number look too large.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // For "12x" end stops at the x, and for "abc" at the a, so both are refused. 2147483648 fits a
    // long long but is one above INT_MAX, so it is refused instead of wrapping in the cast.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A change that has passed parseChange. For a boolean, value is 0 or 1.
struct ScalarChange {
    std::string key;
    platform::StoreValueType type = platform::StoreValueType::Integer;
    int value = 0;
};

// Checks KEY and VALUE before the store is touched, so a refused change leaves no trace.
std::optional<ScalarChange> parseChange(const std::string& key, const std::string& text, std::string& error) {
    // The key's type decides how the text is read; a key without a type is unknown, and the
    // message lists the ones that can be set.
    std::optional<platform::StoreValueType> type = storedKeyType(key);
    if (!type) {
        error = "'" + key + "' is not a key the game stores; the keys are " + settableKeyList();
        return std::nullopt;
    }
    ScalarChange change{key, *type, 0};
    if (*type == platform::StoreValueType::Data) {
        error = "'" + key + "' holds bytes; only booleans and integers can be set";
        return std::nullopt;
    }
    if (*type == platform::StoreValueType::Bool) {
        // Only these exact spellings count: "True" or "yes" is refused.
        if (text == "true" || text == "1")
            change.value = 1;
        else if (text == "false" || text == "0")
            change.value = 0;
        else {
            error = "'" + key + "' is a boolean: give true or false, not '" + text + "'";
            return std::nullopt;
        }
    } else if (!parseInt(text, change.value)) {
        error = "'" + key + "' is an integer: '" + text + "' is not a 32-bit integer";
        return std::nullopt;
    } else if (std::optional<StoredKeyRange> range = storedKeyRange(key);
               range && !range->holds(change.value)) {
        // A key without a range never gets here and takes any 32-bit integer.
        error = "'" + key + "' holds " + range->describe() + " in the game, not " + text;
        return std::nullopt;
    }
    return change;
}

int setKey(const std::string& path, const ScalarChange& change) {
    auto* store = platform::KeyValueStore::getInstance();
    if (change.type == platform::StoreValueType::Bool)
        store->setBoolForKey(change.key, change.value != 0);
    else
        store->setIntegerForKey(change.key, change.value);
    // The change counts as saved only once flush succeeds; the set calls above give no result to
    // check.
    if (!store->flush()) {
        // The failure text belongs to SqliteStore, so with another kind of store the cast gives
        // null and a general message is printed.
        const auto* file = dynamic_cast<const platform::SqliteStore*>(store);
        fprintf(stderr, "sugary-lab save: the change to '%s' could not be saved: %s\n", path.c_str(),
                file ? file->lastFailure().c_str() : "the store refused it");
        return 1;
    }
    printf("%s set in %s\n", change.key.c_str(), path.c_str());
    return 0;
}

int runSave(const std::vector<std::string>& arguments) {
    if (platform::asksForHelp(arguments)) {
        printHelp();
        return 0;
    }
    // A copy, because takeStoreOption takes --store and its path out of the list; the count check
    // below then sees the action and its operands only.
    std::vector<std::string> args = arguments;
    std::optional<std::string> storePath;
    std::string error;
    if (!takeStoreOption(args, storePath, error)) return usageError(error);
    if (args.empty()) return usageError("which action: show, init or set");
    const std::string action = args[0];
    // The action itself is counted: "set coin 5" is 3 arguments, "show" is 1.
    size_t wanted = action == "set" ? 3 : 1;
    if (action != "show" && action != "init" && action != "set")
        return usageError("unknown action '" + action + "'");
    if (args.size() != wanted)
        return usageError(action == "set" ? "set takes a KEY and a VALUE" : action + " takes no arguments");

    std::optional<ScalarChange> change;
    // From here on change holds a value exactly when the action is set, which the last line of
    // this function relies on.
    if (action == "set" && !(change = parseChange(args[1], args[2], error))) return usageError(error);

    // Chosen before the store is opened and GameApp is built, so that a start run by init sees
    // today's date.
    platform::Clock::useReal();
    // Showing a save only looks: a damaged one is reported and left for the game to deal with.
    const auto mode =
        action == "show" ? platform::SqliteStore::Mode::LookOnly : platform::SqliteStore::Mode::ReadWrite;
    // A game or another tool may have the save: init and set wait a little for it.
    PlayerStoreOpened opened = openPlayerStore(storePath, "sugary-lab", stderr, mode, kLockWaitSeconds);
    if (!opened.ok) return 1;
    if (action == "show") return showStore(opened.path);
    if (action == "init") return initStore(opened.path);
    return setKey(opened.path, *change);
}

}  // namespace

// The bare word save becomes both the command's name and part of a variable's name, so it has to
// be a valid identifier.
LAB_COMMAND(save, kUsage, runSave);
