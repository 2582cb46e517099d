// The store tells its flushed listener (the browser build copies the save into the
// browser's storage from there) once for each flush that wrote to the file, and only then:
// a flush with nothing to write and a look-only store stay silent, and the file the
// listener is told about already holds the new values.
#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "platform/SqliteStore.h"

using namespace platform;
using namespace storetest;

namespace {

int g_told = 0;
std::string g_pathTold;  // the save being checked when the listener is called
int g_coinInFile = -1;   // what a second reader of the file sees at that moment

void countFlush() {
    ++g_told;
    auto reader = SqliteStore::open(g_pathTold, SqliteStore::Mode::LookOnly);
    g_coinInFile = reader.store ? reader.store->getIntegerForKey("coin", -1) : -1;
}

class StoreFlushedTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_told = 0;
        g_coinInFile = -1;
        KeyValueStore::setFlushedListener(countFlush);
    }
    void TearDown() override { KeyValueStore::setFlushedListener(nullptr); }
};

TEST_F(StoreFlushedTest, EachFlushThatWritesIsToldOnceWithTheFileAlreadyWritten) {
    TempFolder folder;
    g_pathTold = folder.file("progress.db");
    auto store = openOk(g_pathTold);

    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_told, 0) << "nothing changed: nothing to copy";

    store->setIntegerForKey("coin", 1234);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_told, 1);
    EXPECT_EQ(g_coinInFile, 1234) << "the listener runs after the transaction is in the file";

    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_told, 1) << "a second flush with nothing new writes nothing";

    store->setIntegerForKey("coin", 99);
    store->deleteValueForKey("coin");
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_told, 2) << "a removed key is a change to the file too";
    EXPECT_EQ(g_coinInFile, -1);
}

TEST_F(StoreFlushedTest, ALookOnlyStoreIsNeverTold) {
    TempFolder folder;
    g_pathTold = folder.file("progress.db");
    {
        auto store = openOk(g_pathTold);
        store->setIntegerForKey("coin", 5);
        ASSERT_TRUE(store->flush());
    }
    g_told = 0;
    auto looker = SqliteStore::open(g_pathTold, SqliteStore::Mode::LookOnly);
    ASSERT_TRUE(looker.store);
    looker.store->setIntegerForKey("coin", 6);
    EXPECT_FALSE(looker.store->flush());
    EXPECT_EQ(g_told, 0);
}

}  // namespace
