#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace platform {

namespace {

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

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a one-value query; false with the reason when it fails.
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

// Decides whether an open database is a save of ours, a brand-new empty file, or damaged.
Check checkDatabase(sqlite3* db, std::string& problem) {
    std::string result;
    int code = SQLITE_OK;
    if (!queryText(db, "PRAGMA quick_check", result, code)) {
        int primary = code & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
            problem = primary == SQLITE_NOTADB ? "it is not a database" : "the database is corrupt";
            return Check::Damaged;
        }
        problem = sqlite3_errmsg(db);
        return Check::Unreadable;
    }
    if (result != "ok") {
        problem = "it failed the database check (" + result.substr(0, result.find('\n')) + ")";
        return Check::Damaged;
    }
    std::string objects;
    if (!queryText(db,
                   "SELECT group_concat(type || ':' || name, ',') FROM "
                   "(SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name)",
                   objects, code)) {
        problem = sqlite3_errmsg(db);
        return Check::Unreadable;
    }
    std::string appId;
    queryText(db, "PRAGMA application_id", appId, code);
    if (objects.empty() && atoi(appId.c_str()) == 0) return Check::Empty;
    if (objects != "table:kv" || atoi(appId.c_str()) != kApplicationId) {
        problem = "it holds tables that are not a Sugary Glen save";
        return Check::Damaged;
    }
    std::string columns;
    queryText(db, "SELECT group_concat(name, ',') FROM pragma_table_info('kv')", columns, code);
    if (columns != "key,type,value") {
        problem = "its table is not laid out as a Sugary Glen save";
        return Check::Damaged;
    }
    if (!keyIndexSound(db)) {
        problem = "its key index is damaged and cannot be rebuilt";
        return Check::Damaged;
    }
    return Check::Ours;
}

bool createSchema(sqlite3* db) {
    char sql[256];
    snprintf(sql, sizeof sql,
             "BEGIN;"
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "PRAGMA application_id=%d;"
             "COMMIT;",
             kApplicationId);
    if (exec(db, sql)) return true;
    exec(db, "ROLLBACK");
    return false;
}

sqlite3* openHandle(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return db;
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

// Renames the damaged file and its journals; false (with the reason) if the file stays.
bool setAside(const std::string& path, std::string& asidePath, std::string& problem) {
    asidePath = setAsideName(path);
    if (::rename(path.c_str(), asidePath.c_str()) != 0) {
        problem = std::string("it could not be moved aside: ") + strerror(errno);
        return false;
    }
    // A journal left beside a new file would be played back into it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (fileExists(from)) ::rename(from.c_str(), (asidePath + suffix).c_str());
    }
    return true;
}

}  // namespace

StoreOpenResult SqliteStore::open(const std::string& path) {
    StoreOpenResult result;
    if (path.empty() || isDirectory(path)) {
        result.message = "cannot use '" + path + "' as the save file: it is a folder or empty";
        return result;
    }
    bool existed = fileExists(path);
    std::string problem;
    sqlite3* db = openHandle(path, problem);
    if (!db) {
        result.message = "cannot open the save file '" + path + "': " + problem;
        return result;
    }
    Check check = checkDatabase(db, problem);
    if (check == Check::Unreadable) {
        sqlite3_close(db);
        result.message = "cannot read the save file '" + path + "': " + problem;
        return result;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (check == Check::Ours && !store->loadAll(problem)) check = Check::Damaged;

    if (check == Check::Damaged) {
        store.reset();  // closes the handle before the file moves
        std::string asidePath, moveProblem;
        if (!setAside(path, asidePath, moveProblem)) {
            result.message = "the save file '" + path + "' is damaged (" + problem + ") and " + moveProblem;
            return result;
        }
        db = openHandle(path, moveProblem);
        if (!db || !createSchema(db)) {
            if (db) moveProblem = sqlite3_errmsg(db);
            sqlite3_close(db);
            result.message = "the save file '" + path + "' was damaged and moved to '" + asidePath +
                             "', but a new one could not be made: " + moveProblem;
            return result;
        }
        result.status = StoreOpenResult::Status::SetAside;
        result.setAsidePath = asidePath;
        result.message = "the saved progress in '" + path + "' is damaged (" + problem +
                         "); it was kept as '" + asidePath + "' and the game starts from a fresh save";
        result.store.reset(new SqliteStore(db, path));
        return result;
    }
    if (check == Check::Empty) {
        if (!createSchema(db)) {
            result.message = "cannot create the save file '" + path + "': " + sqlite3_errmsg(db);
            return result;
        }
        result.status = existed ? StoreOpenResult::Status::Opened : StoreOpenResult::Status::Created;
    } else {
        result.status = StoreOpenResult::Status::Opened;
    }
    result.store = std::move(store);
    return result;
}

SqliteStore::~SqliteStore() {
    if (m_db) sqlite3_close(m_db);
}

bool SqliteStore::loadAll(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(m_db);
        return false;
    }
    clearValues();
    bool ok = true;
    int rc;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        int type = sqlite3_column_int(stmt, 1);
        int storage = sqlite3_column_type(stmt, 2);
        std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
        StoreValue value;
        if ((type == kTypeBool || type == kTypeInteger) && storage == SQLITE_INTEGER) {
            value.type = type == kTypeBool ? StoreValueType::Bool : StoreValueType::Integer;
            value.number = sqlite3_column_int64(stmt, 2);
            if (value.number < INT_MIN || value.number > INT_MAX ||
                (type == kTypeBool && value.number != 0 && value.number != 1))
                ok = false;
        } else if (type == kTypeData && storage == SQLITE_BLOB) {
            value.type = StoreValueType::Data;
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 2));
            value.bytes.assign(bytes, bytes + sqlite3_column_bytes(stmt, 2));
        } else {
            ok = false;
        }
        if (!ok)
            problem = "the value of '" + key + "' is not one the game writes";
        else
            loadValue(key, std::move(value));
    }
    if (ok && rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(m_db);
        ok = false;
    }
    sqlite3_finalize(stmt);
    if (!ok) clearValues();
    return ok;
}

void SqliteStore::onChanged(const std::string& key, const StoreValue*) {
    m_changedKeys.insert(key);
}

bool SqliteStore::flush() {
    if (m_changedKeys.empty()) return true;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = exec(m_db, "BEGIN IMMEDIATE") &&
              sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)", -1,
                                 &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;
    for (auto it = m_changedKeys.begin(); ok && it != m_changedKeys.end(); ++it) {
        const std::string& key = *it;
        const StoreValue* value = find(key);
        sqlite3_stmt* stmt = value ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            switch (value->type) {
                case StoreValueType::Bool:
                    sqlite3_bind_int(stmt, 2, kTypeBool);
                    sqlite3_bind_int64(stmt, 3, value->number);
                    break;
                case StoreValueType::Integer:
                    sqlite3_bind_int(stmt, 2, kTypeInteger);
                    sqlite3_bind_int64(stmt, 3, value->number);
                    break;
                case StoreValueType::Data:
                    sqlite3_bind_int(stmt, 2, kTypeData);
                    // A zero-length blob, not NULL, so an empty blob reads back as a blob.
                    if (value->bytes.empty())
                        sqlite3_bind_zeroblob(stmt, 3, 0);
                    else
                        sqlite3_bind_blob(stmt, 3, value->bytes.data(), static_cast<int>(value->bytes.size()),
                                          SQLITE_TRANSIENT);
                    break;
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok) ok = exec(m_db, "COMMIT");
    if (!ok) {
        logDebug("save to '%s' failed: %s; the changes are kept for the next save", m_path.c_str(),
                 sqlite3_errmsg(m_db));
        exec(m_db, "ROLLBACK");
        return false;
    }
    m_changedKeys.clear();
    return true;
}

}  // namespace platform
