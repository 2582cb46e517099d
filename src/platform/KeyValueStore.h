// The game's persistent key-value store: typed booleans, integers and byte blobs under
// string keys, like the engine's user defaults. Game code reads and writes one process-wide
// store through getInstance(); changes live in memory until flush(), which makes them
// permanent all at once (on the desktop: one SQLite transaction, so a crash in the middle
// of a save leaves the previous complete save).
//
// Reads of a key that is absent, or that holds a blob when a number is asked for (or the
// other way round), give the caller's default. A boolean read as an integer gives 0 or 1
// and an integer read as a boolean is true when non-zero. Main thread only.
//
// A backend may find a stored value it cannot read (a row of the wrong kind in a file): the
// key then reads as absent, unreadableValue() says what was there, and the value is left
// in the file as it is until the game writes that key again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class StoreValueType { Bool, Integer, Data };

// Name of a value type as `save show` prints it: "bool", "int" or "data".
const char* storeValueTypeName(StoreValueType type);

struct StoreValue {
    StoreValueType type = StoreValueType::Integer;
    int64_t number = 0;          // booleans as 0 or 1; integers are 32-bit
    std::vector<uint8_t> bytes;  // blobs only
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The store game code uses. Never none: until one is set, a fresh in-memory store.
    static KeyValueStore* getInstance();
    // Makes `store` the process-wide store (destroying the previous one without flushing).
    static void setInstance(std::unique_ptr<KeyValueStore> store);
    // Replaces the process-wide store with a fresh, empty in-memory one (tests).
    static void useMemoryBackend();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    // The bytes stored under the key; empty when absent or not a blob.
    std::vector<uint8_t> getDataForKey(const std::string& key) const;
    void setDataForKey(const std::string& key, const void* data, size_t size);
    void setDataForKey(const std::string& key, const std::vector<uint8_t>& data) {
        setDataForKey(key, data.data(), data.size());
    }
    void deleteValueForKey(const std::string& key);

    bool hasKey(const std::string& key) const;
    // Type of a stored key; false when absent.
    bool typeOfKey(const std::string& key, StoreValueType& type) const;
    // Every stored key with its value, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> entries() const;
    // Whether the key holds a value the store could not read, and what it was ("text
    // 'hello'"); such a key reads as absent.
    bool unreadableValue(const std::string& key, std::string* what = nullptr) const;
    // Every such key with what it held, sorted by key.
    const std::map<std::string, std::string>& unreadableValues() const { return m_unreadable; }

    // Makes every change since the last flush permanent. False (with the changes kept in
    // memory, to be tried again by the next flush) when the backend could not write them.
    virtual bool flush() = 0;

    // Called after every flush that wrote changes to a file, on the thread that flushed; the
    // browser copies the file into the browser's storage from here. None by default.
    static void setFlushedListener(void (*listener)());

protected:
    // Called for every change so a backend can record what its next flush must write.
    virtual void onChanged(const std::string& key, const StoreValue* newValue) = 0;

    // A backend calls this once its flush has written changes.
    static void tellFlushed();

    // Loads a value without marking it changed (a backend filling itself from its file).
    void loadValue(const std::string& key, StoreValue value);
    // Records a value found but not readable, without marking it changed.
    void loadUnreadable(const std::string& key, std::string what);
    void clearValues();
    const StoreValue* find(const std::string& key) const;  // none when absent

private:
    void put(const std::string& key, StoreValue value);

    std::map<std::string, StoreValue> m_values;
    std::map<std::string, std::string> m_unreadable;  // key -> what it held
};

}  // namespace platform
