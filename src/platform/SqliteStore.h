// The desktop's key-value store: one SQLite database file holding every key.
//
// The whole file is read into memory when it is opened; changes stay in memory until
// flush(), which writes them in ONE transaction. A process killed in the middle of a save
// therefore leaves the previous complete save, and changes never flushed are simply gone
// at the next open.
//
// A file that is not a database, fails SQLite's quick check, or holds tables other than
// ours is never overwritten or deleted: open() renames it (and any journal beside it) to
// "<name>.damaged-YYYYMMDD-HHMMSS", starts an empty store in its place and says so in the
// result, so the caller can tell the player once.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;

namespace platform {

class SqliteStore;

struct StoreOpenResult {
    enum class Status {
        Opened,    // an existing save was read
        Created,   // there was no save yet; an empty one was made
        SetAside,  // the file was damaged: it was renamed to setAsidePath, the store starts empty
        Failed,    // the file could not be opened or created at all; store is none
    };
    Status status = Status::Failed;
    std::unique_ptr<SqliteStore> store;
    std::string message;       // one line for the player when SetAside or Failed
    std::string setAsidePath;  // where the damaged file now lies (SetAside only)
};

class SqliteStore : public KeyValueStore {
public:
    // Opens (or creates) the store at `path`. The folder must exist.
    static StoreOpenResult open(const std::string& path);
    ~SqliteStore() override;  // closes without flushing

    bool flush() override;
    const std::string& path() const { return m_path; }

protected:
    void onChanged(const std::string& key, const StoreValue* newValue) override;

private:
    SqliteStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}
    bool loadAll(std::string& problem);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::set<std::string> m_changedKeys;  // written (or deleted) by the next flush
};

}  // namespace platform
