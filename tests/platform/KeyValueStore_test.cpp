// The key-value store: typed values round-trip on both backends, a save survives closing
// and reopening its file, changes not flushed are gone after a reopen, a row the store
// cannot read costs only its own key, a damaged file is set aside (renamed, bytes intact)
// with the previous save taking its place, and looking at a save never changes it.
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using namespace storetest;

// One value of each kind, with the edges that break naive encodings.
struct ValueCase {
    // Every key is a string literal, so the pointer stays good for as long as the static table
    // does.
    const char* key;
    StoreValueType type;
    // Read for Bool and Integer cases. For a Bool, non-zero means true. Data cases leave it 0 and
    // nothing looks at it.
    int number;
    Bytes bytes;
};

// The table is built on the first call and handed out by reference. writeCases and expectCases
// walk the same rows, so a row added here is both stored and checked. Keys must stay distinct: a
// repeated key would overwrite the earlier row and upset both the value checks and the entry count
// after a reopen.
const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases = {
        {"BGM", StoreValueType::Bool, 1, {}},
        {"sign_flag", StoreValueType::Bool, 0, {}},
        {"coin", StoreValueType::Integer, 888, {}},
        {"zero", StoreValueType::Integer, 0, {}},
        {"negative", StoreValueType::Integer, -1800, {}},
        {"lowest", StoreValueType::Integer, INT_MIN, {}},
        {"highest", StoreValueType::Integer, INT_MAX, {}},
        {"empty blob", StoreValueType::Data, 0, {}},
        {"zeros", StoreValueType::Data, 0, Bytes(100, 0)},
        {"binary", StoreValueType::Data, 0, {0x00, 0xff, 0x00, 0x7f, 0x80, 0x00}},
        {"key with 'quote' and ümlaut", StoreValueType::Integer, 7, {}},
    };
    return cases;
}

// Only sets values and never flushes; a caller that wants them in a file has to flush before
// closing the store.
void writeCases(KeyValueStore& store) {
    for (const auto& c : valueCases()) {
        switch (c.type) {
            case StoreValueType::Bool:
                store.setBoolForKey(c.key, c.number != 0);
                break;
            case StoreValueType::Integer:
                store.setIntegerForKey(c.key, c.number);
                break;
            case StoreValueType::Data:
                store.setDataForKey(c.key, c.bytes);
                break;
        }
    }
}

// An ASSERT in here leaves this function only, so a caller carries on with its own next line after
// a failure.
void expectCases(const KeyValueStore& store) {
    for (const auto& c : valueCases()) {
        SCOPED_TRACE(c.key);
        StoreValueType type{};
        // The type is asked for first because the getters fall back to a default: without this, a
        // missing key could pass for a stored empty blob.
        ASSERT_TRUE(store.typeOfKey(c.key, type));
        EXPECT_EQ(type, c.type);
        switch (c.type) {
            case StoreValueType::Bool:
                // The default is the opposite of what was stored, so a lost key cannot pass. "BGM"
                // holds 1, is read with default false and must give true; "sign_flag" holds 0 and
                // is read with default true.
                EXPECT_EQ(store.getBoolForKey(c.key, c.number == 0), c.number != 0);
                break;
            case StoreValueType::Integer:
                // The complement differs from every int and cannot overflow as adding one to
                // INT_MAX would: 888 gives -889, and INT_MAX gives INT_MIN.
                EXPECT_EQ(store.getIntegerForKey(c.key, ~c.number), c.number);  // a default that differs
                break;
            case StoreValueType::Data:
                EXPECT_EQ(store.getDataForKey(c.key), c.bytes);
                break;
        }
    }
}

TEST(KeyValueStoreTest, ValuesRoundTripInMemory) {
    MemoryStore store;
    writeCases(store);
    expectCases(store);
}

TEST(KeyValueStoreTest, ValuesRoundTripThroughTheDatabaseFile) {
    TempFolder folder;
    {
        // The block ends the store's life before the file is opened again, so what is read below
        // comes from disk and not from the first store's memory.
        auto store = openOk(folder.file("progress.db"));
        writeCases(*store);
        ASSERT_TRUE(store->flush());
    }
    auto reopened = openOk(folder.file("progress.db"));
    expectCases(*reopened);
    // expectCases proves that each row is there; the equal count proves that nothing extra was
    // stored beside them.
    EXPECT_EQ(reopened->entries().size(), valueCases().size());
}

TEST(KeyValueStoreTest, AbsentOrMistypedKeysGiveTheDefault) {
    MemoryStore store;
    store.setDataForKey("today", Bytes{1, 2, 3});
    store.setBoolForKey("BGM", true);
    store.setIntegerForKey("coin", 5);
    EXPECT_EQ(store.getIntegerForKey("missing", 888), 888);
    EXPECT_TRUE(store.getBoolForKey("missing", true));
    EXPECT_TRUE(store.getDataForKey("missing").empty());
    EXPECT_EQ(store.getIntegerForKey("today", 42), 42);  // a blob is not a number
    EXPECT_FALSE(store.getBoolForKey("today", false));
    EXPECT_TRUE(store.getDataForKey("coin").empty());  // nor a number a blob
    EXPECT_EQ(store.getIntegerForKey("BGM", 9), 1);    // booleans read as 0 or 1
    EXPECT_TRUE(store.getBoolForKey("coin", false));   // non-zero reads as true
}

TEST(KeyValueStoreTest, OverwritesAndDeletionsLastAcrossAReopen) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    {
        auto store = openOk(path);
        store->setIntegerForKey("coin", 10);
        store->setIntegerForKey("nTime", 9000);
        store->setDataForKey("today", Bytes{9});
        // This first flush puts the old rows in the file, so the second one has to replace and
        // remove rows, not just add them.
        ASSERT_TRUE(store->flush());
        store->setBoolForKey("coin", true);  // a key may change type
        store->deleteValueForKey("nTime");
        // Setting an empty blob is not a deletion: after the reopen the key must still exist with
        // type Data.
        store->setDataForKey("today", Bytes{});
        ASSERT_TRUE(store->flush());
    }
    auto store = openOk(path);
    StoreValueType type{};
    ASSERT_TRUE(store->typeOfKey("coin", type));
    EXPECT_EQ(type, StoreValueType::Bool);
    EXPECT_FALSE(store->hasKey("nTime"));
    ASSERT_TRUE(store->typeOfKey("today", type));
    EXPECT_EQ(type, StoreValueType::Data);
    EXPECT_TRUE(store->getDataForKey("today").empty());
}

TEST(KeyValueStoreTest, ChangesNotFlushedAreGoneAfterAReopen) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    {
        auto store = openOk(path);
        store->setIntegerForKey("coin", 100);
        ASSERT_TRUE(store->flush());
        store->setIntegerForKey("coin", 5000);
        store->setIntegerForKey("BoosterCount_0", 3);
        // The file holds 100 while the open store has gone on to 5000 and then to no coin at all.
        // None of that is flushed, so the reopen must give 100, not 5000 and not the default -1.
        store->deleteValueForKey("coin");
        EXPECT_FALSE(store->hasKey("coin"));  // the open store sees its own change at once
    }
    auto store = openOk(path);
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 100);
    EXPECT_FALSE(store->hasKey("BoosterCount_0"));
}

TEST(KeyValueStoreTest, AFlushThatCannotWriteSaysSoAndKeepsTheChangesForTheNextOne) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    auto store = openOk(path);
    store->setIntegerForKey("coin", 1);
    ASSERT_TRUE(store->flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection takes the exclusive lock, which keeps the store from writing to the file
    // until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setIntegerForKey("coin", 2);
    EXPECT_FALSE(store->flush());
    // Releases the lock without having written anything, so the file still holds coin = 1 at this
    // point.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this call, so the 2 can reach the file only if the failed flush
    // kept it pending.
    EXPECT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(openOk(path)->getIntegerForKey("coin", -1), 2);
}

// Files a player could end up with after a crash of the disk, an editor, or a mix-up.
Bytes damagedFile(const std::string& kind, const std::string& scratch) {
    // The plain kinds return before a database is opened. The others build a real file at
    // `scratch`, which the caller removes afterwards.
    if (kind == "text") return textBytes("coin=99999\nnTime=9000\n");
    if (kind == "zeros") return Bytes(4096, 0);
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    if (kind == "stranger's database") {
        // The file is a well-formed database whose only table is foreign, so being readable by
        // SQLite is not enough to count as a save.
        sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');", nullptr, nullptr,
                     nullptr);
    } else if (kind == "unsupported file format") {
        // A save of ours with one changed byte in its header (the schema format number).
        sqlite3_close(db);
        db = nullptr;
        {
            // The inner block closes the store before the bytes are read, so the copy is of a
            // finished file.
            auto store = openOk(scratch);
            store->setIntegerForKey("coin", 4242);
            store->flush();
        }
        Bytes whole = readFile(scratch);
        // The header keeps this number big-endian in bytes 44 to 47, so changing the last of them
        // turns it into 9. SQLite knows formats 1 to 4 only.
        whole[47] = 9;
        return whole;
    } else if (kind == "truncated save") {
        sqlite3_close(db);
        db = nullptr;
        {
            auto store = openOk(scratch);
            // Thousands of rows spread the save over many pages, so cutting it in half really
            // loses content.
            for (int i = 0; i < 3000; ++i) store->setIntegerForKey("HighScoreOf_" + std::to_string(i), i);
            store->flush();
        }
        Bytes whole = readFile(scratch);
        // Keeps the first half, so the file still begins with a proper SQLite header and the
        // damage shows only further in.
        return Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    }
    // Of the kinds listed in the suite, only the stranger's database gets this far. It is closed
    // before its bytes are read back.
    sqlite3_close(db);
    return readFile(scratch);
}

// The parameter is a kind that damagedFile understands. A new kind needs a branch there as well as
// an entry in the list below.
class DamagedStoreTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedStoreTest, IsReportedAndSetAsideWithItsBytesAndTheStoreStartsEmpty) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    const Bytes original = damagedFile(GetParam(), folder.file("scratch.db"));
    fs::remove(folder.file("scratch.db"));
    // With no bytes to begin with, the comparisons further down would prove nothing.
    ASSERT_FALSE(original.empty());
    writeFile(path, original);

    StoreOpenResult result = SqliteStore::open(path);
    // The message and path checks, and each use of the store, depend on this outcome, so the test
    // stops here if it differs.
    ASSERT_EQ(result.status, Status::SetAside) << result.message;
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.store->entries().empty());
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(result.setAsidePath), std::string::npos) << result.message;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(result.setAsidePath.rfind(path + ".damaged-", 0), 0u) << result.setAsidePath;
    // Together with the prefix test this fixes the tail at 15 characters, eight for the day, a
    // dash and six for the time. The sample text serves only for its length.
    EXPECT_EQ(result.setAsidePath.size(), path.size() + strlen(".damaged-YYYYMMDD-HHMMSS"));
    EXPECT_EQ(readFile(result.setAsidePath), original);

    // The fresh file in its place keeps saves like any other.
    result.store->setIntegerForKey("coin", 888);
    ASSERT_TRUE(result.store->flush());
    // Closes the fresh file, so the second open works from what the flush wrote.
    result.store.reset();
    StoreOpenResult again = SqliteStore::open(path);
    EXPECT_EQ(again.status, Status::Opened) << again.message;
    EXPECT_EQ(again.store->getIntegerForKey("coin", -1), 888);
    // Opening the path again must leave the copy set aside earlier as it was.
    EXPECT_EQ(readFile(result.setAsidePath), original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest,
                         ::testing::Values("text", "zeros", "stranger's database", "unsupported file format",
                                           "truncated save"),
                         [](const auto& param) {
                             // GoogleTest wants letters, digits and underscores in test names, so
                             // "stranger's database" becomes "stranger_s_database". Two kinds that
                             // differ only in other characters would clash.
                             std::string name;
                             for (char c : param.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(KeyValueStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    writeFile(path, textBytes("first"));
    StoreOpenResult first = SqliteStore::open(path);
    ASSERT_EQ(first.status, Status::SetAside);
    // The fresh store must let go of the file before the next line writes new damage over it.
    first.store.reset();
    writeFile(path, textBytes("second"));
    StoreOpenResult second = SqliteStore::open(path);
    ASSERT_EQ(second.status, Status::SetAside);
    // The name carries the time only to the second, so two files set aside within one second need
    // something more to tell them apart; otherwise the second would replace the first.
    EXPECT_NE(first.setAsidePath, second.setAsidePath);
    EXPECT_EQ(readFile(first.setAsidePath), textBytes("first"));
    EXPECT_EQ(readFile(second.setAsidePath), textBytes("second"));
}

TEST(KeyValueStoreTest, APathThatCannotHoldASaveFailsWithoutTouchingAnything) {
    TempFolder folder;
    // The first path is taken by a directory, and the second lies in a folder that does not exist.
    fs::create_directory(folder.file("progress.db"));
    for (const std::string& path : {folder.file("progress.db"), folder.file("no-such-folder/progress.db")}) {
        SCOPED_TRACE(path);
        StoreOpenResult result = SqliteStore::open(path);
        EXPECT_EQ(result.status, Status::Failed);
        EXPECT_FALSE(result.store);
        EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    }
    // The directory is still there under its own name, with no renamed copy beside it, and the
    // missing folder was not created.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"progress.db"});
}

TEST(KeyValueStoreTest, TheProcessWideStoreIsAlwaysThereAndCanBeReplaced) {
    // The instance is shared by the whole process, so the test starts by replacing whatever an
    // earlier one left.
    KeyValueStore::useMemoryBackend();
    KeyValueStore* first = KeyValueStore::getInstance();
    ASSERT_NE(first, nullptr);
    first->setIntegerForKey("coin", 3);
    KeyValueStore::useMemoryBackend();
    // Asks for the instance again and does not reuse `first`, which belongs to the store just
    // replaced.
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey("coin"));

    TempFolder folder;
    KeyValueStore::setInstance(openOk(folder.file("progress.db")));
    KeyValueStore::getInstance()->setIntegerForKey("coin", 4);
    // Replacing the store does not stand in for a flush, so the value must be written before the
    // next line drops it.
    ASSERT_TRUE(KeyValueStore::getInstance()->flush());
    KeyValueStore::useMemoryBackend();  // closes the file
    EXPECT_EQ(openOk(folder.file("progress.db"))->getIntegerForKey("coin", -1), 4);
}

}  // namespace
