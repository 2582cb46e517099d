#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "platform/Clock.h"
#include "platform/SaveFileLock.h"

namespace platform {

namespace {

// [SECTION] Constants and file helpers

// Marks a database as ours, so a stranger's database is never taken for a save.
constexpr int kApplicationId = 0x53474C4E;  // "SGLN"
constexpr int kBusyTimeoutMs = 2000;        // a lab command and the game may share the file
constexpr int kTypeBool = 0, kTypeInteger = 1, kTypeData = 2;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes sure a rename in the folder of `path` has reached the disk.
void syncFolderOf(const std::string& path) {
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Forces a file's bytes to the disk through a descriptor of its own. Never used on a save
// SQLite has open: closing any descriptor of a file drops this process's locks on it.
bool syncFile(const std::string& path, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok) problem = "cannot write '" + path + "': " + strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

// Writes a whole copy of `from` as `temporary`, on the disk when it returns true. `from`
// must not be a file SQLite has open in this process (see syncFile).
bool copyToTemporary(const std::string& from, const std::string& temporary, std::string& problem) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        problem = "cannot read '" + from + "': " + strerror(errno);
        return false;
    }
    int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        problem = "cannot write '" + temporary + "': " + strerror(errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    while (ok) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) problem = "cannot read '" + from + "': " + strerror(errno);
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                problem = "cannot write '" + temporary + "': " + strerror(errno);
                ok = false;
            } else {
                done += put;
            }
        }
    }
    if (ok && ::fsync(out) != 0) {
        problem = "cannot write '" + temporary + "': " + strerror(errno);
        ok = false;
    }
    ::close(out);
    ::close(in);
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

// Gives a finished temporary file its name in one step: `to` is its old self or the whole
// new file, never a part of it.
bool putInPlace(const std::string& temporary, const std::string& to, std::string& problem) {
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        problem = "cannot rename '" + temporary + "': " + strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(to);
    return true;
}

// The file a save path names: a symbolic link is followed to its target (which may not
// exist yet), so the target is the save and the link stays as the player made it.
bool resolveLinks(const std::string& path, std::string& resolved, std::string& problem) {
    resolved = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        ssize_t size = ::readlink(resolved.c_str(), target.data(), target.size());
        if (size < 0) {
            problem = "its link '" + resolved + "' cannot be read: " + strerror(errno);
            return false;
        }
        target.resize(static_cast<size_t>(size));
        resolved = !target.empty() && target[0] == '/' ? target : folderOf(resolved) + "/" + target;
    }
    problem = "its links lead round in a circle";
    return false;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... if that name is taken.
std::string setAsideName(const std::string& path) {
    tm local = Clock::localNow();
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; fileExists(name) || fileExists(name + "-journal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Gives a damaged file its set-aside name, with its journals (a journal left beside a new
// file would be played back into it); false (with the reason) if the file stays. With
// `keepName` the file also keeps its own name until a restored save replaces it in one
// rename, so a kill in between never leaves the save missing.
bool setAside(const std::string& path, std::string& asidePath, std::string& problem, bool keepName = false) {
    asidePath = setAsideName(path);
    const bool linked = keepName && ::link(path.c_str(), asidePath.c_str()) == 0;
    if (!linked && ::rename(path.c_str(), asidePath.c_str()) != 0) {
        problem = std::string("it could not be moved aside: ") + strerror(errno);
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (fileExists(from)) ::rename(from.c_str(), (asidePath + suffix).c_str());
    }
    syncFolderOf(path);
    return true;
}

// [SECTION] SQLite helpers

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The reason for the last failure on `db`, with the system's own words when the file
// system refused (a file size limit, a full disk, no permission). SQLite does not always
// keep the system's error, so a caller passes errno as it stood right after the failed call.
std::string lastError(sqlite3* db, int errnoAfterCall = 0) {
    std::string text = sqlite3_errmsg(db);
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const int system = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : errnoAfterCall;
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
                        primary == SQLITE_PERM || primary == SQLITE_READONLY))
        text += std::string(" (") + strerror(system) + ")";
    return text;
}

// Runs a one-value query; false with the result code when it fails.
bool queryText(sqlite3* db, const char* sql, std::string& result, int& errorCode) {
    sqlite3_stmt* stmt = nullptr;
    errorCode = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (errorCode != SQLITE_OK) return false;
    errorCode = sqlite3_step(stmt);
    bool ok = errorCode == SQLITE_ROW || errorCode == SQLITE_DONE;
    if (errorCode == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    }
    errorCode = sqlite3_finalize(stmt);
    return ok && errorCode == SQLITE_OK;
}

std::string columnsOf(sqlite3* db, const char* table) {
    std::string sql = std::string("SELECT group_concat(name, ',') FROM pragma_table_info('") + table + "')";
    std::string columns;
    int code = SQLITE_OK;
    queryText(db, sql.c_str(), columns, code);
    return columns;
}

enum class Check { Ours, Empty, Damaged, Unreadable };

// The quick check does not look inside indexes. A save written through a damaged key index
// scrambles the table, and the next start would set that save aside; so a damaged index is
// rebuilt from the table, which keeps the player's progress. False when it cannot be.
bool keyIndexSound(sqlite3* db) {
    std::string result;
    int code = SQLITE_OK;
    if (queryText(db, "PRAGMA integrity_check", result, code) && result == "ok") return true;
    if (sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return queryText(db, "PRAGMA integrity_check", result, code) && result == "ok";
}

// Decides whether an open database is a save of ours, a brand-new empty file, or damaged;
// `sealed` tells whether it holds row checks (saves older than them do not).
Check checkDatabase(sqlite3* db, std::string& problem, bool& sealed) {
    std::string result;
    int code = SQLITE_OK;
    if (!queryText(db, "PRAGMA quick_check", result, code)) {
        switch (code & 0xff) {
            case SQLITE_NOTADB:
                problem = "it is not a database";
                return Check::Damaged;
            case SQLITE_CORRUPT:
                problem = "the database is corrupt";
                return Check::Damaged;
            case SQLITE_ERROR:
            case SQLITE_FORMAT:
            case SQLITE_RANGE:
                // The file's own header or schema is wrong ("unsupported file format"),
                // not the machine: as damaged as a file of random bytes.
                problem = std::string("SQLite cannot read it: ") + sqlite3_errmsg(db);
                return Check::Damaged;
            default:
                problem = lastError(db);
                return Check::Unreadable;
        }
    }
    if (result != "ok") {
        problem = "it failed the database check (" + result.substr(0, result.find('\n')) + ")";
        return Check::Damaged;
    }
    std::string tables;
    if (!queryText(db,
                   "SELECT ',' || group_concat(name, ',') || ',' FROM (SELECT name FROM sqlite_master "
                   "WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name)",
                   tables, code)) {
        problem = lastError(db);
        return Check::Unreadable;
    }
    std::string appId;
    queryText(db, "PRAGMA application_id", appId, code);
    const bool ours = atoi(appId.c_str()) == kApplicationId;
    if (tables.empty() && !ours && atoi(appId.c_str()) == 0) return Check::Empty;
    if (!ours || tables.find(",kv,") == std::string::npos) {
        problem = "it holds tables that are not a Sugary Glen save";
        return Check::Damaged;
    }
    if (columnsOf(db, "kv") != "key,type,value") {
        problem = "its table is not laid out as a Sugary Glen save";
        return Check::Damaged;
    }
    sealed = tables.find(",seal,") != std::string::npos;
    if (sealed && columnsOf(db, "seal") != "key,hash") {
        problem = "its checks are not laid out as a Sugary Glen save's";
        return Check::Damaged;
    }
    if (!keyIndexSound(db)) {
        problem = "its key index is damaged and cannot be rebuilt";
        return Check::Damaged;
    }
    return Check::Ours;
}

constexpr const char* kCreateSeal =
    "CREATE TABLE IF NOT EXISTS seal(key TEXT PRIMARY KEY NOT NULL, hash INTEGER NOT NULL);";

// Makes an empty file a save; false with the real cause (not the failed rollback's).
bool createSchema(sqlite3* db, std::string& problem) {
    char sql[320];
    snprintf(sql, sizeof sql,
             "BEGIN;"
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "%s"
             "PRAGMA application_id=%d;"
             "COMMIT;",
             kCreateSeal, kApplicationId);
    errno = 0;
    if (exec(db, sql)) return true;
    problem = lastError(db, errno);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return false;
}

sqlite3* openHandle(const std::string& path, int flags, std::string& problem) {
    sqlite3* db = nullptr;
    errno = 0;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? lastError(db, errno) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// [SECTION] Row checks

// 64-bit FNV-1a: plenty to catch a flipped bit; nobody forges a save to fool it.
class RowHash {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ull;
        }
    }
    void addNumber(int64_t value) {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        add(bytes, sizeof bytes);
    }
    int64_t value() const { return static_cast<int64_t>(m_hash); }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

// The check of one row: its key, type code, storage class and value.
int64_t rowCheck(const std::string& key, int64_t typeCode, int storage, int64_t number, const void* bytes,
                 size_t size) {
    RowHash hash;
    hash.addNumber(static_cast<int64_t>(key.size()));
    hash.add(key.data(), key.size());
    hash.addNumber(typeCode);
    hash.addNumber(storage);
    if (storage == SQLITE_INTEGER) {
        hash.addNumber(number);
    } else {
        hash.addNumber(static_cast<int64_t>(size));
        if (size > 0) hash.add(bytes, size);
    }
    return hash.value();
}

int64_t rowCheck(const std::string& key, const StoreValue& value) {
    switch (value.type) {
        case StoreValueType::Bool:
            return rowCheck(key, kTypeBool, SQLITE_INTEGER, value.number, nullptr, 0);
        case StoreValueType::Integer:
            return rowCheck(key, kTypeInteger, SQLITE_INTEGER, value.number, nullptr, 0);
        case StoreValueType::Data:
            break;
    }
    return rowCheck(key, kTypeData, SQLITE_BLOB, 0, value.bytes.data(), value.bytes.size());
}

// What an unreadable row holds, for the player and `save show`: "the text 'hello' where
// an integer belongs".
std::string describeRow(sqlite3_stmt* stmt, bool typeIsNumber, int64_t typeCode) {
    if (!typeIsNumber || typeCode < kTypeBool || typeCode > kTypeData) {
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        return std::string("the unknown type code '") +
               (text ? reinterpret_cast<const char*>(text) : "NULL") + "'";
    }
    const char* wanted = typeCode == kTypeBool      ? "a boolean"
                         : typeCode == kTypeInteger ? "an integer"
                                                    : "bytes";
    std::string found;
    switch (sqlite3_column_type(stmt, 2)) {
        case SQLITE_NULL:
            found = "nothing (NULL)";
            break;
        case SQLITE_INTEGER:
            found = "the number " + std::to_string(sqlite3_column_int64(stmt, 2));
            break;
        case SQLITE_FLOAT: {
            char text[40];
            snprintf(text, sizeof text, "the decimal number %g", sqlite3_column_double(stmt, 2));
            found = text;
            break;
        }
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            std::string shown = text ? reinterpret_cast<const char*>(text) : "";
            if (shown.size() > 32) shown = shown.substr(0, 32) + "...";
            found = "the text '" + shown + "'";
            break;
        }
        default:
            found = std::to_string(sqlite3_column_bytes(stmt, 2)) + " bytes";
            break;
    }
    return found + " where " + wanted + " belongs";
}

}  // namespace

// [SECTION] Opening

std::string SqliteStore::backupPathFor(const std::string& path) {
    return path + ".backup";
}

namespace {

// One file looked at: what it is and, when it is a good save, the store read from it.
struct Inspection {
    Check check = Check::Unreadable;
    bool checksFailed = false;  // a readable store whose rows do not match their checks
    std::string problem;
    std::unique_ptr<SqliteStore> store;
    bool good() const { return check == Check::Ours && !checksFailed && store; }
};

}  // namespace

StoreOpenResult SqliteStore::open(const std::string& requested, Mode mode, double lockWaitSeconds) {
    using Status = StoreOpenResult::Status;
    StoreOpenResult result;
    const bool lookOnly = mode == Mode::LookOnly;
    std::string path, problem;
    if (requested.empty() || isDirectory(requested)) {
        result.message = "cannot use '" + requested + "' as the save file: it is a folder or empty";
        return result;
    }
    if (!resolveLinks(requested, path, problem) || isDirectory(path)) {
        if (problem.empty()) problem = "its link leads to a folder";
        result.message = "cannot use '" + requested + "' as the save file: " + problem;
        return result;
    }
    // One writer at a time, from before the file is first looked at until the store closes:
    // two games on one save would each write their own progress over the other's.
    std::unique_ptr<SaveFileLock> lock;
    if (!lookOnly && !(lock = SaveFileLock::acquire(path, lockWaitSeconds, problem))) {
        result.message = "cannot use the save file '" + path + "': " + problem;
        return result;
    }
    auto opened = [&](Status status, std::unique_ptr<SqliteStore> store) {
        result.status = status;
        result.store = std::move(store);
        result.store->m_lock = std::move(lock);
        return std::move(result);
    };
    // Reads one file; ReadWrite handles may roll back a journal left by a crash (which puts
    // back the last complete save), but nothing here writes otherwise.
    auto inspect = [&](const std::string& file, int flags) {
        Inspection found;
        sqlite3* db = openHandle(file, flags, found.problem);
        if (!db) return found;
        bool sealed = false;
        found.check = checkDatabase(db, found.problem, sealed);
        std::unique_ptr<SqliteStore> store(new SqliteStore(db, file, mode));
        if (found.check == Check::Ours) {
            Load load = store->loadAll(sealed, found.problem);
            if (load == Load::Failed) found.check = Check::Unreadable;
            found.checksFailed = load == Load::CheckFailed;
        }
        if (found.check == Check::Ours || found.check == Check::Empty) found.store = std::move(store);
        return found;
    };
    auto createFresh = [&](std::string& why) -> std::unique_ptr<SqliteStore> {
        sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
        if (!db || !createSchema(db, why)) {
            sqlite3_close(db);
            // It holds nothing; left behind, it would be taken for a damaged save next time.
            for (const char* suffix : {"", "-journal"}) ::unlink((path + suffix).c_str());
            return nullptr;
        }
        return std::unique_ptr<SqliteStore>(new SqliteStore(db, path, mode));
    };

    const std::string backupPath = backupPathFor(path);
    const bool backupExists = fileExists(backupPath);
    const bool mainMissing = !fileExists(path);
    if (mainMissing && !backupExists) {
        if (lookOnly)
            return opened(Status::Absent, std::unique_ptr<SqliteStore>(new SqliteStore(nullptr, path, mode)));
        std::unique_ptr<SqliteStore> fresh = createFresh(problem);
        if (!fresh) {
            result.message = "cannot create the save file '" + path + "': " + problem;
            return result;
        }
        return opened(Status::Created, std::move(fresh));
    }

    Inspection main;
    if (!mainMissing) {
        main = inspect(path, SQLITE_OPEN_READWRITE);
        if (main.check == Check::Unreadable) {
            result.message = "cannot read the save file '" + path + "': " + main.problem;
            return result;
        }
        // An empty file is a save being made; with a previous save beside it, it is one
        // that lost its contents, and the previous save stands in for it.
        if (main.check == Check::Empty && !backupExists) {
            if (!lookOnly && !createSchema(main.store->m_db, problem)) {
                result.message = "cannot create the save file '" + path + "': " + problem;
                return result;
            }
            return opened(Status::Opened, std::move(main.store));
        }
        if (main.check == Check::Empty) main.problem = "it is empty";
        if (main.good()) return opened(Status::Opened, std::move(main.store));
    }

    // The save is damaged or missing: the previous one may stand in for it.
    main.store.reset();  // closes the handle before the file moves
    Inspection backup;
    if (backupExists) backup = inspect(backupPath, SQLITE_OPEN_READONLY);
    const std::string damage = mainMissing
                                   ? "the save file '" + path + "' is missing"
                                   : "the saved progress in '" + path + "' is damaged (" + main.problem + ")";

    if (lookOnly) {
        if (backup.good()) {
            result.message = damage + "; showing the previous save, '" + backupPath +
                             "', which the game will load in its place";
            return opened(Status::Restored, std::move(backup.store));
        }
        result.message = damage + " and there is no usable previous save; the game will set it aside";
        return opened(Status::Damaged, std::unique_ptr<SqliteStore>(new SqliteStore(nullptr, path, mode)));
    }

    std::string asidePath;
    if (backup.good()) {
        backup.store.reset();
        // The copy is made and on the disk before the damaged save moves at all; then one
        // rename puts it in place. A failure or a kill at any point leaves either the damaged
        // save or the restored one under the save's name, and the previous save untouched.
        const std::string temporary = path + ".restoring";
        if (!copyToTemporary(backupPath, temporary, problem)) {
            result.message = damage + "; the previous save '" + backupPath +
                             "' could not be put in its place (" + problem +
                             "), so nothing was changed and the next start tries again";
            return result;
        }
        if (!mainMissing && !setAside(path, asidePath, problem, /*keepName=*/true)) {
            ::unlink(temporary.c_str());
            result.message = damage + " and " + problem;
            return result;
        }
        result.setAsidePath = asidePath;
        const std::string kept = mainMissing ? "" : "; it was kept as '" + asidePath + "'";
        Inspection restored;
        if (putInPlace(temporary, path, problem)) restored = inspect(path, SQLITE_OPEN_READWRITE);
        if (restored.good()) {
            result.message = damage + kept + (mainMissing ? "; " : " and ") + "the previous save, '" +
                             backupPath + "', was loaded in its place";
            return opened(Status::Restored, std::move(restored.store));
        }
        if (problem.empty()) problem = restored.problem;
        result.message = damage + kept + ", but the previous save '" + backupPath +
                         "' could not be put in its place: " + problem;
        return result;
    }

    if (!mainMissing) {
        if (!setAside(path, asidePath, problem)) {
            result.message = damage + " and " + problem;
            return result;
        }
        result.setAsidePath = asidePath;
    }
    std::string notes = mainMissing ? "" : "; it was kept as '" + asidePath + "'";
    if (backupExists) {
        // A fresh save's first flush would write over the previous save: it goes aside first,
        // or nothing starts.
        std::string backupAside, backupProblem;
        if (!setAside(backupPath, backupAside, backupProblem)) {
            result.message = damage + notes + "; its previous save '" + backupPath + "' is damaged too (" +
                             backup.problem + ") and " + backupProblem;
            return result;
        }
        if (mainMissing) result.setAsidePath = backupAside;
        notes += (mainMissing ? "; its previous save, damaged (" : " and its previous save, damaged too (") +
                 backup.problem + "), as '" + backupAside + "'";
    }
    std::unique_ptr<SqliteStore> fresh = createFresh(problem);
    if (!fresh) {
        result.message = damage + notes + ", but a new save could not be made: " + problem;
        return result;
    }
    result.message = damage + notes + ", and the game starts from a fresh save";
    return opened(Status::SetAside, std::move(fresh));
}

SqliteStore::~SqliteStore() {
    if (m_db) sqlite3_close(m_db);
}

// [SECTION] Reading

SqliteStore::Load SqliteStore::loadAll(bool sealed, std::string& problem) {
    clearValues();
    std::map<std::string, int64_t> checks;
    if (sealed) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT key, hash FROM seal", -1, &stmt, nullptr) != SQLITE_OK) {
            problem = lastError(m_db);
            return Load::Failed;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(stmt, 0);
            checks[key ? reinterpret_cast<const char*>(key) : ""] = sqlite3_column_int64(stmt, 1);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            problem = lastError(m_db);
            return Load::Failed;
        }
    }

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = lastError(m_db);
        return Load::Failed;
    }
    Load load = Load::Ok;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
        const bool typeIsNumber = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
        const int64_t type = sqlite3_column_int64(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);

        StoreValue value;
        bool readable = false;
        if (typeIsNumber && (type == kTypeBool || type == kTypeInteger) && storage == SQLITE_INTEGER) {
            value.type = type == kTypeBool ? StoreValueType::Bool : StoreValueType::Integer;
            value.number = sqlite3_column_int64(stmt, 2);
            readable = value.number >= INT_MIN && value.number <= INT_MAX &&
                       (type != kTypeBool || value.number == 0 || value.number == 1);
        } else if (typeIsNumber && type == kTypeData && storage == SQLITE_BLOB) {
            value.type = StoreValueType::Data;
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 2));
            value.bytes.assign(bytes, bytes + sqlite3_column_bytes(stmt, 2));
            readable = true;
        }

        auto check = checks.find(key);
        const bool checked = check != checks.end();
        const bool matches = checked && check->second == rowCheck(key, value);
        if (checked) checks.erase(check);
        if (!readable) {
            // Whatever put it there, the row is kept as it is and its key reads as absent.
            loadUnreadable(key, describeRow(stmt, typeIsNumber, type));
        } else if (checked && !matches) {
            // A value the game could have written, but not the one it wrote: the file
            // changed under it, so nothing in it can be trusted.
            if (load == Load::Ok) problem = "the saved value of '" + key + "' does not match its check";
            load = Load::CheckFailed;
        } else {
            loadValue(key, std::move(value));
        }
    }
    if (rc != SQLITE_DONE) {
        problem = lastError(m_db);
        sqlite3_finalize(stmt);
        clearValues();
        return Load::Failed;
    }
    sqlite3_finalize(stmt);
    if (load == Load::Ok && !checks.empty()) {
        problem = "the saved value of '" + checks.begin()->first + "' is missing";
        load = Load::CheckFailed;
    }
    if (load != Load::Ok) clearValues();
    return load;
}

// [SECTION] Saving

void SqliteStore::onChanged(const std::string& key, const StoreValue*) {
    m_changedKeys.insert(key);
}

namespace {

// Copies the save at `from` into a new file `to` through SQLite itself, while this process
// holds the save's write lock on another connection. SQLite keeps every descriptor of one
// file together within a process and closes none while any of its connections holds a lock,
// so the locks stay; a plain open() and close() of the save would drop them all and let
// another writer in.
bool copyDatabase(const std::string& from, const std::string& to, std::string& problem) {
    for (const char* suffix : {"", "-journal"}) ::unlink((to + suffix).c_str());
    sqlite3* copy = openHandle(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
    if (!copy) return false;
    // A copy cut short is never renamed into place, so it needs no journal; syncFile below
    // puts it on the disk once it is whole.
    sqlite3* source = openHandle(from, SQLITE_OPEN_READONLY, problem);
    bool ok = source && exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", source, "main") : nullptr;
    errno = 0;
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    const int failure = errno;
    if (backup) sqlite3_backup_finish(backup);
    ok = rc == SQLITE_DONE;
    if (!ok && source) problem = "cannot write '" + to + "': " + lastError(copy, failure);
    sqlite3_close(source);
    sqlite3_close(copy);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

bool SqliteStore::keepBackup() {
    const std::string backupPath = backupPathFor(m_path);
    const std::string temporary = backupPath + ".tmp";
    std::string problem;
    if (copyDatabase(m_path, temporary, problem) && syncFile(temporary, problem) &&
        putInPlace(temporary, backupPath, problem))
        return true;
    ::unlink(temporary.c_str());
    m_lastFailure = "the previous save could not be kept as '" + backupPath + "': " + problem;
    return false;
}

bool SqliteStore::flush() {
    if (m_mode == Mode::LookOnly || !m_db) return false;
    if (m_changedKeys.empty()) return true;
    m_lastFailure.clear();
    // The reason of the first call that fails, with errno read right after that call, so
    // a later call that succeeds (or fails on its own) cannot put a wrong reason in its place.
    std::string failure;
    auto failed = [&](const char* what) {
        const int system = errno;
        if (failure.empty()) failure = std::string(what) + ": " + lastError(m_db, system);
        return false;
    };
    auto run = [&](const char* sql) {
        errno = 0;
        return exec(m_db, sql) || failed("the save could not start");
    };
    // Under the write lock, before anything changes: the file is the last complete save.
    bool ok = run("BEGIN IMMEDIATE");
    // A backup that cannot be kept does not stop the save itself; it is reported with it.
    const bool backupKept = ok && keepBackup();
    const std::string backupProblem = ok && !backupKept ? m_lastFailure : "";
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* seal = nullptr;
    sqlite3_stmt* unseal = nullptr;
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        errno = 0;
        return sqlite3_prepare_v2(m_db, sql, -1, stmt, nullptr) == SQLITE_OK ||
               failed("the save could not start");
    };
    ok = ok && run(kCreateSeal) &&
         prepare("INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)", &upsert) &&
         prepare("DELETE FROM kv WHERE key = ?", &remove) &&
         prepare("INSERT OR REPLACE INTO seal(key, hash) VALUES(?, ?)", &seal) &&
         prepare("DELETE FROM seal WHERE key = ?", &unseal);
    for (auto it = m_changedKeys.begin(); ok && it != m_changedKeys.end(); ++it) {
        const std::string& key = *it;
        const StoreValue* value = find(key);
        sqlite3_stmt* row = value ? upsert : remove;
        sqlite3_stmt* check = value ? seal : unseal;
        sqlite3_reset(row);
        sqlite3_reset(check);
        sqlite3_bind_text(row, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(check, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            switch (value->type) {
                case StoreValueType::Bool:
                    sqlite3_bind_int(row, 2, kTypeBool);
                    sqlite3_bind_int64(row, 3, value->number);
                    break;
                case StoreValueType::Integer:
                    sqlite3_bind_int(row, 2, kTypeInteger);
                    sqlite3_bind_int64(row, 3, value->number);
                    break;
                case StoreValueType::Data:
                    sqlite3_bind_int(row, 2, kTypeData);
                    // A zero-length blob, not NULL, so an empty blob reads back as a blob.
                    if (value->bytes.empty())
                        sqlite3_bind_zeroblob(row, 3, 0);
                    else
                        sqlite3_bind_blob(row, 3, value->bytes.data(), static_cast<int>(value->bytes.size()),
                                          SQLITE_TRANSIENT);
                    break;
            }
            sqlite3_bind_int64(check, 2, rowCheck(key, *value));
        }
        errno = 0;
        ok = (sqlite3_step(row) == SQLITE_DONE || failed("a value could not be written")) &&
             (errno = 0, sqlite3_step(check) == SQLITE_DONE || failed("a value could not be written"));
    }
    for (sqlite3_stmt* stmt : {upsert, remove, seal, unseal}) sqlite3_finalize(stmt);
    if (ok) {
        errno = 0;
        ok = exec(m_db, "COMMIT") || failed("the save could not be finished");
    }
    if (!ok) {
        if (!sqlite3_get_autocommit(m_db)) exec(m_db, "ROLLBACK");
        m_lastFailure = "the progress could not be saved to '" + m_path + "' (" + failure + ")";
        if (!backupProblem.empty()) m_lastFailure += "; " + backupProblem;
        return false;
    }
    m_changedKeys.clear();
    // The save is kept; a backup that could not be made is still worth saying.
    m_lastFailure = backupProblem;
    tellFlushed();
    return true;
}

}  // namespace platform
