// Shared helpers for the key-value store tests: a scratch folder, whole-file reads and
// writes, and SQL run straight on a save file as an outside tool would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/SqliteStore.h"

namespace storetest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Status = platform::StoreOpenResult::Status;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(m_path))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string m_path;
};

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline std::unique_ptr<platform::SqliteStore> openOk(const std::string& path) {
    platform::StoreOpenResult result = platform::SqliteStore::open(path);
    EXPECT_TRUE(result.status == Status::Opened || result.status == Status::Created) << result.message;
    return std::move(result.store);
}

// Runs SQL on a save file behind the store's back; the error text when it fails.
inline std::string runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    std::string problem;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        problem = error ? error : "failed";
    sqlite3_free(error);
    sqlite3_close(db);
    return problem;
}

}  // namespace storetest
