// The desktop's key-value store: one SQLite database file holding every key, a check of
// every row it writes, and a copy of the previous complete save beside it.
//
// The whole file is read into memory when it is opened; changes stay in memory until
// flush(), which writes them in ONE transaction. A process killed in the middle of a save
// therefore leaves the previous complete save, and changes never flushed are simply gone
// at the next open.
//
// Reading is key by key. A row whose value is not one the store writes (text, NULL or a
// 64-bit number under an integer, a boolean other than 0 or 1, an unknown type code) reads
// as absent and is reported through unreadableValue(); rows are never rewritten unless the
// game writes their key, so rows the game does not know stay in the file as they were.
//
// Every row the store writes carries a check (a hash of its key, type and value, in the
// "seal" table). Each flush first keeps the file as it stands, the previous complete save,
// as "<name>.backup" (copied through SQLite under the save's write lock). At open, a file
// that is not a readable store at all (not a database, damaged, an unsupported format, a
// stranger's tables) or whose rows fail their checks (a value changed since the game wrote
// it, a row gone) is never overwritten or deleted: it is renamed to
// "<name>.damaged-YYYYMMDD-HHMMSS" and the backup, when it passes its own checks, takes its
// place through a synced temporary file and one rename (Restored); a save that is missing or
// empty beside a backup is restored the same way. Only when both are bad does the store
// start empty, with both set aside first (SetAside), so a fresh save never overwrites a
// backup. Either way the result says so in one line.
//
// A store that writes holds the save's lock (SaveFileLock.h) from open to destruction: one
// game or tool at a time.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/SaveFileLock.h"

struct sqlite3;

namespace platform {

class SqliteStore;

struct StoreOpenResult {
    enum class Status {
        Opened,    // an existing save was read
        Created,   // there was no save yet; an empty one was made
        Restored,  // the save was damaged and set aside; the previous save took its place
        SetAside,  // the save (and its backup) were damaged and set aside; the store starts empty
        Absent,    // looking only: there is no save yet; the store is empty and makes none
        Damaged,   // looking only: the save and its backup are damaged; nothing was changed
        Failed,    // the file could not be opened or created at all; store is none
    };
    Status status = Status::Failed;
    std::unique_ptr<SqliteStore> store;
    std::string message;       // one line for the player when Restored, SetAside, Damaged or Failed
    std::string setAsidePath;  // where the damaged file now lies (Restored and SetAside)
};

class SqliteStore : public KeyValueStore {
public:
    enum class Mode {
        ReadWrite,  // the game: creates a missing save, sets damaged files aside, saves
        LookOnly,   // tools that only show a save: never creates, moves or writes a file
    };

    // Opens (or creates) the store at `path`; a symbolic link is followed, and its target is
    // the save. The folder must exist. ReadWrite holds the save's lock (SaveFileLock.h) until
    // the store is destroyed, waiting up to `lockWaitSeconds` for another process to let go;
    // when it does not, the result is Failed and the message names that process.
    static StoreOpenResult open(const std::string& path, Mode mode = Mode::ReadWrite,
                                double lockWaitSeconds = 0);
    ~SqliteStore() override;  // closes without flushing

    // False in LookOnly mode, which never writes.
    bool flush() override;
    // Why the last flush failed, or why it could not keep the backup while the save itself
    // was kept (with the system's reason: "File too large", "No space left on device"); empty
    // after a flush that did everything.
    const std::string& lastFailure() const { return m_lastFailure; }
    const std::string& path() const { return m_path; }
    // "<path>.backup": the save as it stood before the last flush.
    static std::string backupPathFor(const std::string& path);

protected:
    void onChanged(const std::string& key, const StoreValue* newValue) override;

private:
    enum class Load { Ok, CheckFailed, Failed };

    SqliteStore(sqlite3* db, std::string path, Mode mode) : m_db(db), m_path(std::move(path)), m_mode(mode) {}
    Load loadAll(bool sealed, std::string& problem);
    bool keepBackup();  // false with m_lastFailure set

    sqlite3* m_db = nullptr;
    std::string m_path;
    Mode m_mode = Mode::ReadWrite;
    std::set<std::string> m_changedKeys;   // written (or deleted) by the next flush
    std::string m_lastFailure;             // see lastFailure()
    std::unique_ptr<SaveFileLock> m_lock;  // one writer at a time; let go after the database closes
};

}  // namespace platform
