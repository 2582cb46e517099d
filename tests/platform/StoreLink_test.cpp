// A save path that is a symbolic link: the link's target is the save. Saves, backups, the
// lock and the setting aside of a damaged save all happen at the target, and the player's
// link is never removed or replaced by a file, even when the save cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/SqliteStore.h"

using namespace platform;
using namespace storetest;

namespace {

// Opens saves through symbolic links in a temporary folder, then checks the link, its target and
// the folder's listing separately. The helper compares the text stored in the link without
// resolving it, so a relative link rewritten as an absolute one would fail, and a link to a
// missing file still counts. Errors come back as false instead of being thrown.
bool isLinkTo(const std::string& link, const std::string& target) {
    std::error_code ec;
    return fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == target;
}

TEST(StoreLinkTest, ALinkedSaveIsSavedAtItsTarget) {
    TempFolder folder;
    fs::create_directory(folder.file("real"));
    const std::string target = folder.file("real/progress.db");
    const std::string link = folder.file("progress.db");
    for (const std::string& written : {std::string("real/progress.db"), target}) {
        SCOPED_TRACE(written);  // a relative and an absolute link
        // Clears the last pass's save and backup, so the target is missing again and opening must
        // report Created.
        fs::remove_all(folder.file("real"));
        fs::create_directory(folder.file("real"));
        // Removes the link itself, not what it points to; on the first pass there is none, which
        // is no error.
        fs::remove(link);
        fs::create_symlink(written, link);

        StoreOpenResult created = SqliteStore::open(link);  // the target does not exist yet
        ASSERT_EQ(created.status, Status::Created) << created.message;
        created.store->setIntegerForKey("coin", 10);
        ASSERT_TRUE(created.store->flush());
        // The second flush moves the first save into the backup: 20 in the save, 10 in the backup.
        created.store->setIntegerForKey("coin", 20);
        ASSERT_TRUE(created.store->flush());
        created.store.reset();

        EXPECT_TRUE(isLinkTo(link, written));
        // The listing covers the top folder only, so a backup or lock made beside the link would
        // show up as an extra name.
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "real"}));
        StoreOpenResult atTarget = SqliteStore::open(target, SqliteStore::Mode::LookOnly);
        EXPECT_EQ(atTarget.store->getIntegerForKey("coin", -1), 20);
        StoreOpenResult backup = SqliteStore::open(target + ".backup", SqliteStore::Mode::LookOnly);
        EXPECT_EQ(backup.store->getIntegerForKey("coin", -1), 10);
        EXPECT_EQ(openOk(link)->getIntegerForKey("coin", -1), 20);
    }
}

TEST(StoreLinkTest, ALinkWhoseSaveCannotBeMadeStaysAsItWas) {
    TempFolder folder;
    const std::string link = folder.file("progress.db");
    // The folder in the target path does not exist, so no save can be made there.
    fs::create_symlink(folder.file("no-such-folder/progress.db"), link);
    StoreOpenResult failed = SqliteStore::open(link);
    EXPECT_EQ(failed.status, Status::Failed);
    // The message names the target, since the link's own path would not show which folder is
    // missing.
    EXPECT_NE(failed.message.find("no-such-folder/progress.db"), std::string::npos) << failed.message;
    EXPECT_TRUE(isLinkTo(link, folder.file("no-such-folder/progress.db")));
}

TEST(StoreLinkTest, ADamagedLinkedSaveIsSetAsideAtItsTargetAndTheLinkStays) {
    TempFolder folder;
    fs::create_directory(folder.file("real"));
    const std::string target = folder.file("real/progress.db");
    const std::string link = folder.file("progress.db");
    fs::create_symlink(target, link);
    {
        auto store = openOk(link);
        store->setIntegerForKey("coin", 1000);
        ASSERT_TRUE(store->flush());
        // A second flush is needed so that a backup holding 1000 exists to restore from.
        store->setIntegerForKey("coin", 4242);
        ASSERT_TRUE(store->flush());
    }
    // The store is closed by now. The edit changes the value but not the row's check, which is how
    // opening notices the damage.
    ASSERT_EQ(runSql(target, "UPDATE kv SET value = 12434 WHERE key = 'coin'"), "");
    const Bytes damaged = readFile(target);

    StoreOpenResult opened = SqliteStore::open(link);
    ASSERT_EQ(opened.status, Status::Restored) << opened.message;
    EXPECT_EQ(opened.store->getIntegerForKey("coin", -1), 1000);
    // Searching backwards from position 0 can only match at the start, so this tests that the path
    // begins with the target's name.
    EXPECT_EQ(opened.setAsidePath.rfind(target + ".damaged-", 0), 0u) << opened.setAsidePath;
    EXPECT_EQ(readFile(opened.setAsidePath), damaged);
    opened.store.reset();
    EXPECT_TRUE(isLinkTo(link, target));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"progress.db", "real"}));
    // Opening the target directly shows that the restored save is there and not only reachable
    // through the link.
    EXPECT_EQ(openOk(target)->getIntegerForKey("coin", -1), 1000);
}

TEST(StoreLinkTest, LinksInACircleAreRefused) {
    TempFolder folder;
    // A link may be made before its target exists, so the two can point at each other; following
    // them would never reach a file.
    fs::create_symlink(folder.file("b.db"), folder.file("a.db"));
    fs::create_symlink(folder.file("a.db"), folder.file("b.db"));
    StoreOpenResult result = SqliteStore::open(folder.file("a.db"));
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.message.find("circle"), std::string::npos) << result.message;
    // Both links remain and no save or lock was made beside them.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.db", "b.db"}));
}

}  // namespace
