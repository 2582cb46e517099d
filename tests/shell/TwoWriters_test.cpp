// Two programs on one save, run as real processes: `save set` and `save init` looping side
// by side all succeed and leave a save whose every row passes its check; `save set` waits a
// little for a game that has the save and otherwise refuses, naming it; and two scripted games
// buying the same coin pack never both credit a purchase the save does not keep.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/LabFolderTest.h"
#include "../support/LabRun.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

using platform::SqliteStore;
using platform::StoreOpenResult;
using testsupport::LabRun;
using testsupport::readAll;
using testsupport::shellQuoted;

class TwoWritersTest : public testsupport::LabFolderTest {
protected:
    TwoWritersTest() : LabFolderTest("twowriters") {}

    LabRun lab(const std::string& args) {
        return testsupport::runLab(args + " --store " + shellQuoted(store));
    }
    // A returning player at level 7 with today's sign-in taken and `coins` coins.
    void prepare(int coins) {
        for (std::string step : {"init", "set AvailableLevelIndex 7", "set sign_flag true", "set cj_cnt_1 0"})
            ASSERT_EQ(lab("save " + step).exitCode, 0) << step;
        ASSERT_EQ(lab("save set coin " + std::to_string(coins)).exitCode, 0);
    }
    int storedCoins() {
        StoreOpenResult opened = SqliteStore::open(store, SqliteStore::Mode::LookOnly);
        EXPECT_EQ(opened.status, StoreOpenResult::Status::Opened) << opened.message;
        return opened.store ? opened.store->getIntegerForKey("coin", -1) : -1;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TwoWritersTest, LoopsOfSetAndInitSideBySideAllSucceedAndLeaveAGoodSave) {
    ASSERT_EQ(lab("save init").exitCode, 0);
    const std::string labExe = shellQuoted(SUGARY_LAB_EXE), at = " --store " + shellQuoted(store);
    // Three loops at once, each failure written with its message to its loop's file.
    std::string loops;
    for (int k = 1; k <= 3; ++k) {
        const std::string failures = shellQuoted(folder + "/failures-" + std::to_string(k));
        loops += "(for i in $(seq 1 15); do " + labExe + " save set coin $((" + std::to_string(k) +
                 "000 + i))" + at + " >/dev/null 2>>" + failures + " || echo \"set $i failed\" >>" +
                 failures + "; " + labExe + " save init" + at + " >/dev/null 2>>" + failures +
                 " || echo \"init $i failed\" >>" + failures + "; done) & ";
    }
    ASSERT_EQ(std::system(("bash -c " + shellQuoted(loops + "wait")).c_str()), 0);

    for (int k = 1; k <= 3; ++k) {
        const std::string failures = folder + "/failures-" + std::to_string(k);
        EXPECT_EQ(readAll(failures), "") << "loop " << k;
        fs::remove(failures);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"progress.db", "progress.db.backup"}))
        << "nothing set aside, no lock left";
    for (const std::string& file : {store, SqliteStore::backupPathFor(store)}) {
        StoreOpenResult opened = SqliteStore::open(file, SqliteStore::Mode::LookOnly);
        EXPECT_EQ(opened.status, StoreOpenResult::Status::Opened) << opened.message;
        EXPECT_TRUE(opened.store && opened.store->unreadableValues().empty()) << file;
    }
    const int coins = storedCoins();
    EXPECT_TRUE(coins % 1000 >= 1 && coins % 1000 <= 15 && coins / 1000 >= 1 && coins / 1000 <= 3) << coins;
}

TEST_F(TwoWritersTest, SetWaitsALittleForAGameThatHasTheSaveThenRefusesNamingIt) {
    ASSERT_EQ(lab("save init").exitCode, 0);
    {
        StoreOpenResult game = SqliteStore::open(store);
        ASSERT_TRUE(game.store) << game.message;
        LabRun refused = lab("save set coin 5");
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("in use by"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
            << refused.err;
        EXPECT_EQ(game.store->getIntegerForKey("coin", -1), 888);
    }
    EXPECT_EQ(storedCoins(), 888) << "the refused change left no trace";

    // A game that ends a moment after `save set` starts: the change waits for it, then is made.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t game = fork();
    if (game == 0) {
        close(ready[0]);
        StoreOpenResult mine = SqliteStore::open(store);
        char byte = mine.store ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        sleep(1);
        mine.store.reset();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 1);
    LabRun waited = lab("save set coin 6");
    waitpid(game, nullptr, 0);
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    EXPECT_EQ(storedCoins(), 6);
}

TEST_F(TwoWritersTest, TwoGamesBuyingACoinPackOnOneSaveCreditOnlyThePurchasesTheSaveKeeps) {
    ASSERT_NO_FATAL_FAILURE(prepare(100));
    const std::string script = std::string(SUGARY_FIXTURES) + "/../rewards/scripts/buy_coin_pack.txt";
    const std::string run = shellQuoted(SUGARY_LAB_EXE) + " script " + shellQuoted(script) + " --store " +
                            shellQuoted(store) + " --host succeed --host-delay 0.5";

    // While a game has the save, a second one does not start on it.
    {
        StoreOpenResult game = SqliteStore::open(store);
        ASSERT_TRUE(game.store) << game.message;
        LabRun second = testsupport::runLab("script " + shellQuoted(script) + " --store " +
                                            shellQuoted(store) + " --host succeed --host-delay 0.5");
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_NE(second.err.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
            << second.err;
        EXPECT_EQ(second.out, "") << "it played nothing";
        // The desktop game too, with the same words.
        testsupport::ProgramRun desktop =
            testsupport::runProgram(SUGARY_GAME_EXE, "--offscreen --frames 1 --store " + shellQuoted(store));
        EXPECT_EQ(desktop.exitCode, 1);
        EXPECT_NE(desktop.err.find("sugary: cannot use the save file '" + store + "': it is in use by"),
                  std::string::npos)
            << desktop.err;
        EXPECT_NE(desktop.err.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
            << desktop.err;
    }
    EXPECT_EQ(storedCoins(), 100);

    // Two at once: each run that plays keeps its pack; a run refused keeps nothing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int before = storedCoins();
        const std::string codes = folder + "/codes";
        const std::string both = "(" + run + " >/dev/null 2>&1; echo $? >>" + shellQuoted(codes) + ") & (" +
                                 run + " >/dev/null 2>&1; echo $? >>" + shellQuoted(codes) + ") & wait";
        ASSERT_EQ(std::system(("bash -c " + shellQuoted(both)).c_str()), 0);
        const std::string exits = readAll(codes);
        fs::remove(codes);
        int played = 0, refused = 0;
        for (char c : exits) played += c == '0', refused += c == '2';
        ASSERT_EQ(played + refused, 2) << exits;
        EXPECT_GE(played, 1) << exits;
        EXPECT_EQ(storedCoins(), before + 201000 * played) << exits;
    }
}

}  // namespace
