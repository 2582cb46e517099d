// A save that changed under the game is noticed and the previous complete save takes its
// place: each save keeps the one before as "<name>.backup", each row carries a check, and
// a file that fails (a flipped bit, a changed or missing row, a damaged header) is set aside
// with the backup loaded and one line saying so. Only when both are bad does the game start
// from the defaults, with both kept aside. Looking at a save never changes any file, and a
// save that cannot be made says why.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/SqliteStore.h"

using namespace platform;
using namespace storetest;

namespace {

// Two saves: coin 1000 then coin 4242; the backup holds the first.
void saveTwice(const std::string& path) {
    auto store = openOk(path);
    store->setIntegerForKey("coin", 1000);
    store->setIntegerForKey("AvailableLevelIndex", 7);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("coin", 4242);
    ASSERT_TRUE(store->flush());
}

// Flips one bit of the stored coin count in the file itself: 4242 (0x1092) becomes 12434
// (0x3092), a value the game could have written.
void flipCoinBit(const std::string& path) {
    Bytes bytes = readFile(path);
    const Bytes needle = {'c', 'o', 'i', 'n', 0x10, 0x92};
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end()) << "the coin row is where SQLite keeps it";
    ASSERT_EQ(std::search(at + 1, bytes.end(), needle.begin(), needle.end()), bytes.end());
    at[4] ^= 0x20;
    writeFile(path, bytes);
}

// Ways a save can go bad after the game wrote it.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
    const char* says;
};

const DamageCase kDamageCases[] = {
    {"a flipped bit", flipCoinBit, "the saved value of 'coin' does not match its check"},
    {"a value changed by a tool",
     [](const std::string& path) {
         ASSERT_EQ(runSql(path, "UPDATE kv SET value = 12434 WHERE key = 'coin'"), "");
     },
     "the saved value of 'coin' does not match its check"},
    {"a row gone",
     [](const std::string& path) { ASSERT_EQ(runSql(path, "DELETE FROM kv WHERE key = 'coin'"), ""); },
     "the saved value of 'coin' is missing"},
    {"an unsupported file format",
     [](const std::string& path) {
         Bytes bytes = readFile(path);
         bytes[47] = 9;
         writeFile(path, bytes);
     },
     "unsupported file format"},
    {"random bytes", [](const std::string& path) { writeFile(path, textBytes("coin=99999\n")); },
     "not a database"},
};

class StoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamageTest, LoadsThePreviousSaveAndSaysSo) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    saveTwice(path);
    GetParam().damage(path);
    const Bytes damaged = readFile(path);
    const Bytes backup = readFile(SqliteStore::backupPathFor(path));

    StoreOpenResult opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, Status::Restored) << opened.message;
    EXPECT_EQ(opened.store->getIntegerForKey("coin", -1), 1000);  // the save before
    EXPECT_EQ(opened.store->getIntegerForKey("AvailableLevelIndex", -1), 7);
    EXPECT_NE(opened.message.find(GetParam().says), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("previous save"), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(opened.setAsidePath), std::string::npos) << opened.message;
    EXPECT_EQ(opened.message.find('\n'), std::string::npos);
    EXPECT_EQ(readFile(opened.setAsidePath), damaged) << "the damaged save is kept as it was";
    EXPECT_EQ(readFile(SqliteStore::backupPathFor(path)), backup);

    // The restored save goes on like any other.
    opened.store->setIntegerForKey("coin", 2000);
    ASSERT_TRUE(opened.store->flush());
    opened.store.reset();
    StoreOpenResult again = SqliteStore::open(path);
    ASSERT_EQ(again.status, Status::Opened) << again.message;
    EXPECT_EQ(again.store->getIntegerForKey("coin", -1), 2000);
}

TEST_P(StoreDamageTest, StartsFromNothingOnlyWhenTheBackupIsBadTooAndKeepsBoth) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    const std::string backupPath = SqliteStore::backupPathFor(path);
    saveTwice(path);
    GetParam().damage(path);
    ASSERT_EQ(runSql(backupPath, "UPDATE kv SET value = 1 WHERE key = 'AvailableLevelIndex'"), "");
    const Bytes damaged = readFile(path);
    const Bytes badBackup = readFile(backupPath);

    StoreOpenResult opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, Status::SetAside) << opened.message;
    EXPECT_TRUE(opened.store->entries().empty());
    EXPECT_EQ(readFile(opened.setAsidePath), damaged);
    std::vector<std::string> names = folder.names();
    ASSERT_EQ(names.size(), 4u);  // the fresh save, the two damaged ones and the open save's lock
    EXPECT_EQ(names[3], "progress.db.lock");
    const std::string backupAside = folder.file(names[1]);
    EXPECT_EQ(names[0], "progress.db");
    EXPECT_EQ(names[1].rfind("progress.db.backup.damaged-", 0), 0u) << names[1];
    EXPECT_EQ(folder.file(names[2]), opened.setAsidePath);
    EXPECT_EQ(readFile(backupAside), badBackup);
    EXPECT_NE(opened.message.find(opened.setAsidePath), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(backupAside), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("fresh save"), std::string::npos) << opened.message;
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreDamageTest, ::testing::ValuesIn(kDamageCases), [](const auto& param) {
    std::string name;
    for (const char* c = param.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(StoreRecoveryTest, EachSaveKeepsThePreviousCompleteSaveAsItsBackup) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    auto store = openOk(path);
    for (int coins : {10, 20, 30}) {
        store->setIntegerForKey("coin", coins);
        ASSERT_TRUE(store->flush());
        StoreOpenResult backup =
            SqliteStore::open(SqliteStore::backupPathFor(path), SqliteStore::Mode::LookOnly);
        ASSERT_EQ(backup.status, Status::Opened) << backup.message;
        EXPECT_EQ(backup.store->getIntegerForKey("coin", -1), coins == 10 ? -1 : coins - 10);
    }
    EXPECT_TRUE(store->flush()) << "nothing changed: nothing to write";
    EXPECT_EQ(openOk(SqliteStore::backupPathFor(path))->getIntegerForKey("coin", -1), 20);
}

TEST(StoreRecoveryTest, ASaveFromBeforeRowChecksStillOpensAndIsCheckedFromItsNextSave) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    ASSERT_EQ(runSql(path,
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                     "PRAGMA application_id=1397181518;"
                     "INSERT INTO kv VALUES('coin', 1, 321);"),
              "");
    {
        StoreOpenResult opened = SqliteStore::open(path);
        ASSERT_EQ(opened.status, Status::Opened) << opened.message;
        EXPECT_EQ(opened.store->getIntegerForKey("coin", -1), 321);
        opened.store->setIntegerForKey("coin", 322);
        ASSERT_TRUE(opened.store->flush());
    }
    ASSERT_EQ(runSql(path, "UPDATE kv SET value = 9999 WHERE key = 'coin'"), "");
    StoreOpenResult opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, Status::Restored) << opened.message;
    EXPECT_EQ(opened.store->getIntegerForKey("coin", -1), 321);
}

TEST(StoreRecoveryTest, LookingAtASaveNeverChangesAFile) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    const std::string backupPath = SqliteStore::backupPathFor(path);

    // No save yet: nothing is made.
    StoreOpenResult absent = SqliteStore::open(path, SqliteStore::Mode::LookOnly);
    EXPECT_EQ(absent.status, Status::Absent);
    ASSERT_TRUE(absent.store);
    EXPECT_TRUE(absent.store->entries().empty());
    EXPECT_FALSE(absent.store->flush());
    EXPECT_TRUE(folder.names().empty());

    // A damaged save with a good backup: the backup is shown, nothing moves.
    saveTwice(path);
    flipCoinBit(path);
    const Bytes damaged = readFile(path), backup = readFile(backupPath);
    StoreOpenResult restored = SqliteStore::open(path, SqliteStore::Mode::LookOnly);
    ASSERT_EQ(restored.status, Status::Restored) << restored.message;
    EXPECT_EQ(restored.store->getIntegerForKey("coin", -1), 1000);
    restored.store->setIntegerForKey("coin", 5);
    EXPECT_FALSE(restored.store->flush());
    restored.store.reset();
    EXPECT_NE(restored.message.find("damaged"), std::string::npos) << restored.message;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "progress.db.backup"}));
    EXPECT_EQ(readFile(path), damaged);
    EXPECT_EQ(readFile(backupPath), backup);

    // Both damaged: reported, still nothing moves.
    writeFile(backupPath, textBytes("not a save"));
    StoreOpenResult both = SqliteStore::open(path, SqliteStore::Mode::LookOnly);
    EXPECT_EQ(both.status, Status::Damaged) << both.message;
    EXPECT_NE(both.message.find("damaged"), std::string::npos) << both.message;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "progress.db.backup"}));
    EXPECT_EQ(readFile(path), damaged);
}

TEST(StoreRecoveryTest, ASaveThatCannotBeCreatedSaysWhy) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    // A file size limit of one kilobyte, with the limit's signal ignored so the write fails
    // with its reason (as the game sets it up) instead of ending the process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    StoreOpenResult result = SqliteStore::open(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.message.find("cannot create the save file '" + path + "'"), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("File too large"), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("rollback"), std::string::npos) << result.message;
    EXPECT_TRUE(folder.names().empty()) << "no half-made save is left to be taken for a damaged one";
}

}  // namespace

// [SECTION] Restoring the previous save safely

namespace {

// Runs `open` with a file size limit of `bytes`, its signal ignored as the game sets it up,
// so every write past the limit fails with its reason.
StoreOpenResult openWithFileSizeLimit(const std::string& path, rlim_t bytes) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    StoreOpenResult result = SqliteStore::open(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return result;
}

TEST(StoreRestoreTest, ARestoreThatCannotBeCopiedChangesNothingAndTheNextStartRestores) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    const std::string backupPath = SqliteStore::backupPathFor(path);
    saveTwice(path);
    flipCoinBit(path);
    const Bytes damaged = readFile(path), backup = readFile(backupPath);
    ASSERT_GT(backup.size(), 2048u);

    StoreOpenResult failed = openWithFileSizeLimit(path, 2048);
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_FALSE(failed.store);
    EXPECT_NE(failed.message.find("File too large"), std::string::npos) << failed.message;
    EXPECT_NE(failed.message.find("nothing was changed"), std::string::npos) << failed.message;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "progress.db.backup"}));
    EXPECT_EQ(readFile(path), damaged);
    EXPECT_EQ(readFile(backupPath), backup);

    StoreOpenResult restored = SqliteStore::open(path);
    ASSERT_EQ(restored.status, Status::Restored) << restored.message;
    EXPECT_EQ(restored.store->getIntegerForKey("coin", -1), 1000);
    EXPECT_EQ(readFile(restored.setAsidePath), damaged);
}

// States a start can find after a restore or a save was cut short: the previous save must
// stand in every time, and keep standing after the restored save's first flush.
struct CutShortCase {
    const char* name;
    void (*leave)(const std::string& path);
};

const CutShortCase kCutShortCases[] = {
    {"the damaged save moved aside, no copy yet",
     [](const std::string& path) { fs::rename(path, path + ".damaged-20270101-000000"); }},
    {"the save gone", [](const std::string& path) { fs::remove(path); }},
    {"the save emptied", [](const std::string& path) { writeFile(path, {}); }},
    {"a half-made copy beside the damaged save",
     [](const std::string& path) {
         flipCoinBit(path);
         writeFile(path + ".restoring", textBytes("SQLite format 3"));
     }},
};

class StoreCutShortTest : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(StoreCutShortTest, ThePreviousSaveStandsInAndIsNeverOverwrittenByAFreshOne) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    const std::string backupPath = SqliteStore::backupPathFor(path);
    saveTwice(path);
    GetParam().leave(path);

    StoreOpenResult opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, Status::Restored) << opened.message;
    EXPECT_EQ(opened.store->getIntegerForKey("coin", -1), 1000);
    EXPECT_EQ(opened.store->getIntegerForKey("AvailableLevelIndex", -1), 7);
    EXPECT_NE(opened.message.find("previous save"), std::string::npos) << opened.message;
    EXPECT_FALSE(fs::exists(path + ".restoring"));

    opened.store->setIntegerForKey("coin", 2000);
    ASSERT_TRUE(opened.store->flush());
    opened.store.reset();
    StoreOpenResult backup = SqliteStore::open(backupPath, SqliteStore::Mode::LookOnly);
    ASSERT_EQ(backup.status, Status::Opened) << backup.message;
    EXPECT_EQ(backup.store->getIntegerForKey("coin", -1), 1000);
    EXPECT_EQ(backup.store->getIntegerForKey("AvailableLevelIndex", -1), 7);
    EXPECT_EQ(openOk(path)->getIntegerForKey("coin", -1), 2000);
}

INSTANTIATE_TEST_SUITE_P(CutShort, StoreCutShortTest, ::testing::ValuesIn(kCutShortCases),
                         [](const auto& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
