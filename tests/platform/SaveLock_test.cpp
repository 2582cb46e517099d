// One writer at a time on a save, checked with a real second process: while one process has
// the save open for writing, another is refused with a message naming it (or waits a little
// for it), looking still works, and the lock ends with the holder however it ends. The
// copy of the previous save made at each flush goes through SQLite, so it never drops the
// locks SQLite holds on the live file: a writer outside the game then never gets in the
// middle of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreTestSupport.h"
#include "platform/SqliteStore.h"

using namespace platform;
using namespace storetest;

namespace {

// What a child process made of opening the save: its status, and its message through a pipe.
struct ChildOpen {
    int status = -1;
    std::string message;
};

ChildOpen openInChild(const std::string& path, SqliteStore::Mode mode, double waitSeconds) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        StoreOpenResult result = SqliteStore::open(path, mode, waitSeconds);
        ssize_t written = write(ends[1], result.message.data(), result.message.size());
        _exit(written < 0 ? 100 : static_cast<int>(result.status));
    }
    close(ends[1]);
    ChildOpen seen;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) seen.message.append(buffer, got);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    seen.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return seen;
}

TEST(SaveLockTest, ASecondProcessIsRefusedAndToldWhichProcessHasTheSave) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    auto held = openOk(path);
    held->setIntegerForKey("coin", 4242);
    ASSERT_TRUE(held->flush());

    ChildOpen refused = openInChild(path, SqliteStore::Mode::ReadWrite, 0);
    EXPECT_EQ(refused.status, static_cast<int>(Status::Failed)) << refused.message;
    EXPECT_NE(refused.message.find("in use by"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
        << refused.message;
    EXPECT_NE(refused.message.find(path), std::string::npos) << refused.message;

    // Looking needs no lock.
    ChildOpen looked = openInChild(path, SqliteStore::Mode::LookOnly, 0);
    EXPECT_EQ(looked.status, static_cast<int>(Status::Opened)) << looked.message;

    held.reset();
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "progress.db.backup"}))
        << "the lock file goes with the lock";
    ChildOpen after = openInChild(path, SqliteStore::Mode::ReadWrite, 0);
    EXPECT_EQ(after.status, static_cast<int>(Status::Opened)) << after.message;
}

TEST(SaveLockTest, AWaitingProcessGetsTheSaveOnceTheHolderEnds) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    openOk(path)->setIntegerForKey("coin", 1);

    // The holder is a child killed with SIGKILL: a lock never outlives its process.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        StoreOpenResult mine = SqliteStore::open(path);
        char byte = mine.store ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 1) << "the holder opened the save";

    StoreOpenResult refused = SqliteStore::open(path);
    EXPECT_EQ(refused.status, Status::Failed);
    EXPECT_NE(refused.message.find("(process " + std::to_string(holder) + ")"), std::string::npos)
        << refused.message;

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    StoreOpenResult waited = SqliteStore::open(path, SqliteStore::Mode::ReadWrite, 5);
    EXPECT_EQ(waited.status, Status::Opened) << waited.message;
}

// Another program writing the same file with SQLite's own locking (as a tool editing the
// save would) while the game saves over and over: each of the game's saves keeps the locks
// SQLite took for it until it commits, so neither ever sees the other's half-done write.
TEST(SaveLockTest, SavesAndAnOutsideWriterNeverMeetInTheMiddleOfAWrite) {
    TempFolder folder;
    const std::string path = folder.file("progress.db");
    auto store = openOk(path);
    store->setIntegerForKey("coin", 0);
    ASSERT_TRUE(store->flush());

    pid_t writer = fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(2);
        sqlite3_busy_timeout(db, 10000);
        int failures = 0;
        for (int i = 0; i < 100; ++i) {
            std::string sql = "INSERT OR REPLACE INTO kv VALUES('outside', 1, " + std::to_string(i) + ")";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ++failures;
        }
        sqlite3_close(db);
        _exit(failures == 0 ? 0 : 3);
    }
    int saveFailures = 0;
    for (int coins = 1; coins <= 100; ++coins) {
        store->setIntegerForKey("coin", coins);
        if (!store->flush()) ++saveFailures;
    }
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the outside writer failed, status " << status;
    EXPECT_EQ(saveFailures, 0) << store->lastFailure();
    store.reset();

    for (const std::string& file : {path, SqliteStore::backupPathFor(path)}) {
        SCOPED_TRACE(file);
        StoreOpenResult again = SqliteStore::open(file, SqliteStore::Mode::LookOnly);
        EXPECT_EQ(again.status, Status::Opened) << again.message;
        ASSERT_TRUE(again.store);
        EXPECT_GE(again.store->getIntegerForKey("coin", -1), file == path ? 100 : 99);
    }
}

}  // namespace
