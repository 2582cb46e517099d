// A save is read row by row: a row the store cannot read costs only its own key, which
// reads as absent; rows the game does not know, readable or not, stay in the file as they
// were through later saves; only the game writing a key replaces its row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/SqliteStore.h"

using namespace platform;
using namespace storetest;

namespace {

// A row an outside tool (or a damaged disk) put in the save, and what the store says it holds.
struct RowCase {
    const char* key;
    const char* row;  // SQL values for (key, type, value)
    const char* says;
};

const RowCase kRowCases[] = {
    {"note", "'note', 1, 'hello'", "the text 'hello' where an integer belongs"},
    {"BGM", "'BGM', 0, 5", "the number 5 where a boolean belongs"},
    {"coin", "'coin', 1, 4294967296", "the number 4294967296 where an integer belongs"},
    {"nTime", "'nTime', 1, NULL", "nothing (NULL) where an integer belongs"},
    {"star_cnt", "'star_cnt', 7, 2", "the unknown type code '7'"},
    {"sign_index", "'sign_index', 'int', 2", "the unknown type code 'int'"},
    {"LevelLayerPos", "'LevelLayerPos', 1, 2.5", "the decimal number 2.5 where an integer belongs"},
    {"today", "'today', 2, 'abc'", "the text 'abc' where bytes belongs"},
    {"HighScoreOf_0", "'HighScoreOf_0', 1, x'0102'", "2 bytes where an integer belongs"},
};

TEST(StoreRowsTest, AnUnreadableRowCostsOnlyItsKeyAndStaysInTheFileUntilTheGameWritesIt) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    {
        auto store = openOk(path);
        store->setIntegerForKey("coin", 99999);
        store->setIntegerForKey("AvailableLevelIndex", 12);
        store->setBoolForKey("BGM", true);
        store->setIntegerForKey("nTime", 4000);
        ASSERT_TRUE(store->flush());
    }
    std::string sql;
    for (const RowCase& c : kRowCases) sql += std::string("INSERT OR REPLACE INTO kv VALUES(") + c.row + ");";
    sql += "INSERT INTO kv VALUES('future_flag', 0, 1);";  // readable, but no game key
    ASSERT_EQ(runSql(path, sql), "");
    const Bytes edited = readFile(path);

    StoreOpenResult opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, Status::Opened) << opened.message;
    EXPECT_TRUE(opened.message.empty()) << opened.message;
    SqliteStore& store = *opened.store;
    // Beside the save only the lock the open store holds.
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"progress.db", "progress.db.backup", "progress.db.lock"}));
    EXPECT_EQ(readFile(path), edited) << "opening changes nothing";

    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.key);
        std::string what;
        EXPECT_TRUE(store.unreadableValue(c.key, &what));
        EXPECT_EQ(what, c.says);
        EXPECT_FALSE(store.hasKey(c.key));
        EXPECT_EQ(store.getIntegerForKey(c.key, -7), -7);
    }
    EXPECT_EQ(store.unreadableValues().size(), std::size(kRowCases));
    EXPECT_EQ(store.getIntegerForKey("AvailableLevelIndex", -1), 12);  // the rest of the save holds
    EXPECT_TRUE(store.getBoolForKey("future_flag", false));

    // A later save of other keys leaves every such row exactly as it was; writing a key
    // replaces its row.
    store.setIntegerForKey("AvailableLevelIndex", 13);
    store.setIntegerForKey("coin", 5);
    ASSERT_TRUE(store.flush());
    opened.store.reset();
    StoreOpenResult again = SqliteStore::open(path);
    ASSERT_EQ(again.status, Status::Opened) << again.message;
    EXPECT_EQ(again.store->getIntegerForKey("AvailableLevelIndex", -1), 13);
    EXPECT_EQ(again.store->getIntegerForKey("coin", -1), 5);
    EXPECT_FALSE(again.store->unreadableValue("coin"));
    EXPECT_TRUE(again.store->unreadableValue("note"));
    EXPECT_EQ(again.store->unreadableValues().size(), std::size(kRowCases) - 1);
    again.store.reset();
    // Byte for byte: the outside rows are as the tool wrote them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT quote(type) || ',' || quote(value) FROM kv WHERE key IN "
                                 "('note', 'sign_index', 'HighScoreOf_0', 'future_flag') ORDER BY key",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"1,X'0102'", "0,1", "1,'hello'", "'int',2"}));
}

TEST(StoreRowsTest, DeletingAnUnreadableKeyRemovesItsRow) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    openOk(path).reset();
    ASSERT_EQ(runSql(path, "INSERT INTO kv VALUES('note', 1, 'hello')"), "");
    {
        auto store = openOk(path);
        ASSERT_TRUE(store->unreadableValue("note"));
        store->deleteValueForKey("note");
        EXPECT_FALSE(store->unreadableValue("note"));
        ASSERT_TRUE(store->flush());
    }
    auto store = openOk(path);
    EXPECT_TRUE(store->unreadableValues().empty());
    EXPECT_FALSE(store->hasKey("note"));
}

}  // namespace
