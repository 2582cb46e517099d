// The shared "--store PATH" option and the opening of the player's save: the option is
// taken out of the arguments, a damaged save is set aside with one notice, and a path that
// cannot hold a save is refused without replacing the store in use.
#include "shell/StoreOption.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// Checks how the player's save is chosen and opened: takeStoreOption() removes the path from the
// arguments, and openPlayerStore() opens that path, or the default one when there is none, and
// makes it the process-wide store. The opening tests work in a temporary folder and collect the
// notices in a file of their own. Because the store is shared by the whole process, they put the
// in-memory one back when they end.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    std::optional<std::string> path;
    std::vector<std::string> rest;
};

TEST(StoreOptionTest, TakesTheStorePathOutOfTheArguments) {
    const std::vector<OptionCase> cases = {
        {"none", {"show"}, true, std::nullopt, {"show"}},
        {"separate", {"show", "--store", "/tmp/a.db"}, true, "/tmp/a.db", {"show"}},
        {"joined", {"--store=/tmp/b.db", "set", "coin", "5"}, true, "/tmp/b.db", {"set", "coin", "5"}},
        {"last wins", {"--store", "x.db", "init", "--store", "y.db"}, true, "y.db", {"init"}},
        {"missing path", {"show", "--store"}, false, std::nullopt, {}},
        {"empty joined path", {"--store=", "show"}, false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is taken out of the list in place, so each case works on a copy and the table
        // stays constant.
        std::vector<std::string> args = c.args;
        std::optional<std::string> path;
        std::string error;
        ASSERT_EQ(takeStoreOption(args, path, error), c.ok);
        if (!c.ok) {
            // After a refusal only the message is checked; the path and the remaining arguments
            // are not looked at.
            EXPECT_NE(error.find("--store"), std::string::npos);
            continue;
        }
        EXPECT_EQ(path, c.path);
        // Every occurrence is removed, not just the one that counts: "--store x.db init --store
        // y.db" leaves only "init".
        EXPECT_EQ(args, c.rest);
    }
}

class OpenPlayerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "playerstore-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        notices = tmpfile();
    }
    void TearDown() override {
        fclose(notices);
        // Leaving the file store before its folder is deleted keeps the shared store from pointing
        // at a removed file.
        platform::KeyValueStore::useMemoryBackend();
        fs::remove_all(folder);
    }
    // Returns everything written so far, not just what is new. Reading up to the end also leaves
    // the stream where the next notice is appended.
    std::string noticesText() {
        fflush(notices);
        rewind(notices);
        std::string text;
        // The character is held in an int so that EOF stays distinct from every byte value.
        for (int ch; (ch = fgetc(notices)) != EOF;) text += static_cast<char>(ch);
        return text;
    }
    std::string folder;
    FILE* notices = nullptr;
};

TEST_F(OpenPlayerStoreTest, ADamagedSaveIsSetAsideWithOneNoticeAndTheGameStartsFresh) {
    const std::string path = folder + "/progress.db";
    std::ofstream(path) << "coin=1000000";
    PlayerStoreOpened opened = openPlayerStore(path, "sugary", notices);
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(opened.status, platform::StoreOpenResult::Status::SetAside);
    EXPECT_TRUE(platform::KeyValueStore::getInstance()->entries().empty());
    EXPECT_TRUE(fs::exists(opened.setAsidePath));

    const std::string text = noticesText();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // notice begins with the program's name.
    EXPECT_EQ(text.rfind("sugary: ", 0), 0u) << text;
    EXPECT_NE(text.find(opened.setAsidePath), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;

    // The process-wide store is the new file.
    platform::KeyValueStore::getInstance()->setIntegerForKey("coin", 888);
    ASSERT_TRUE(platform::KeyValueStore::getInstance()->flush());
    // Switching to memory in between means that the 888 read below can only have come from the
    // file.
    platform::KeyValueStore::useMemoryBackend();
    PlayerStoreOpened again = openPlayerStore(path, "sugary", notices);
    EXPECT_EQ(again.status, platform::StoreOpenResult::Status::Opened);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin", -1), 888);
    const std::string after = noticesText();
    EXPECT_EQ(after, text);  // a good save says nothing
}

TEST_F(OpenPlayerStoreTest, APathThatCannotHoldASaveLeavesTheStoreInUse) {
    platform::KeyValueStore::useMemoryBackend();
    // The address is kept to show that a failed opening leaves the very same store object in
    // place.
    platform::KeyValueStore* before = platform::KeyValueStore::getInstance();
    PlayerStoreOpened opened = openPlayerStore(folder + "/missing-folder/progress.db", "sugary-lab", notices);
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(platform::KeyValueStore::getInstance(), before);
    const std::string text = noticesText();
    EXPECT_EQ(text.rfind("sugary-lab: ", 0), 0u) << text;
    EXPECT_NE(text.find("missing-folder/progress.db"), std::string::npos) << text;
}

TEST_F(OpenPlayerStoreTest, TheDefaultSaveLivesInThePlayersDataFolder) {
    const char* old = getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer; afterwards the pointer only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(defaultStorePath(), folder + "/sugary-glen/progress.db");
    PlayerStoreOpened opened = openPlayerStore(std::nullopt, "sugary", notices);
    EXPECT_TRUE(opened.ok);
    EXPECT_EQ(opened.status, platform::StoreOpenResult::Status::Created);
    // The game's own subfolder is created for the default path, unlike the missing folder of an
    // explicit path, which is refused.
    EXPECT_TRUE(fs::exists(folder + "/sugary-glen/progress.db"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
