// A key-value store that lives only in memory: flush keeps nothing beyond the process.
// Used by tests and headless runs so they never touch a player's saved progress.
#pragma once

#include "platform/KeyValueStore.h"

namespace platform {

class MemoryStore : public KeyValueStore {
public:
    bool flush() override {
        if (m_failing) return false;
        ++m_flushes;
        return true;
    }
    int flushCount() const { return m_flushes; }  // how many saves reached the store
    // Every flush fails while set, as on a full disk (tests).
    void setFlushFails(bool failing) { m_failing = failing; }
    // Puts a value the store could not read under the key, as a damaged file would (tests).
    void putUnreadable(const std::string& key, std::string what) { loadUnreadable(key, std::move(what)); }

protected:
    void onChanged(const std::string&, const StoreValue*) override {}

private:
    int m_flushes = 0;
    bool m_failing = false;
};

}  // namespace platform
