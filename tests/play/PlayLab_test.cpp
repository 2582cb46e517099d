// `sugary-lab play --screen`: the level is played on the play screen with the player's store;
// its JSON adds the play screen's state, the failure dialogs are answered by --continue, and
// the result lands in the store. Without --screen the command is what it always was.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "../support/LabRun.h"
#include "../support/SaveFiles.h"

namespace {

using testsupport::fixtureLevel;
using testsupport::LabRun;
using testsupport::parseJson;
using testsupport::runLab;

// The name keeps the stores of one process apart, and the process id those of different processes.
// Nothing is created here; callers remove any leftover first, since process ids come round again.
std::string tempPath(const std::string& name) {
    // Per process: CTest runs the cases of this file in parallel.
    return ::testing::TempDir() + "sugary-play-" + std::to_string(getpid()) + "-" + name;
}

TEST(PlayLab, AWonLevelsStarsLandInTheStore) {
    std::string store = tempPath("won.db");
    testsupport::removeSave(store);
    // The level index is stored before the play, and the stars are later read from LevelStarsOf_9,
    // one below the 10 set here.
    ASSERT_EQ(runLab("save set AvailableLevelIndex 10 --store '" + store + "'").exitCode, 0);
    LabRun run =
        runLab("play " + fixtureLevel("play_win.tmx") + " --screen --swap 2,1,2 --store '" + store + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d = parseJson(run.out);
    // Looking up a member on anything but an object trips a rapidjson assertion, so this has to
    // stop the test before the fields are read.
    ASSERT_TRUE(d.IsObject());
    EXPECT_STREQ(d["state"].GetString(), "won");
    EXPECT_TRUE(d["fail_kind"].IsNull());
    EXPECT_EQ(d["stars"].GetInt(), 3);
    EXPECT_TRUE(d["swaps"][0]["accepted"].GetBool());
    ASSERT_EQ(d["targets"].Size(), 1u);
    EXPECT_EQ(d["targets"][0]["kind"].GetInt(), 1);
    // One match can collect more than the target needs, so only the lower bound is fixed.
    EXPECT_GE(d["targets"][0]["got"].GetInt(), 3);
    EXPECT_EQ(d["targets"][0]["need"].GetInt(), 3);
    EXPECT_EQ(d["moves_left"].GetInt(), 0) << "bonus time turned the moves left into specials";
    EXPECT_GT(d["coins"].GetInt(), 888) << "and they paid the piggy bank";

    // A second run reads the store back, so the checks below see what was saved and not what the
    // first run held in memory.
    LabRun saved = runLab("save show --store '" + store + "'");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    rapidjson::Document keys = parseJson(saved.out);
    EXPECT_EQ(keys["keys"]["LevelStarsOf_9"].GetInt(), 3);
    // Compared with the play's own figure, so the check holds however much bonus time pays.
    EXPECT_EQ(keys["keys"]["coin"].GetInt(), d["coins"].GetInt());
    // A failed ASSERT returns before this line, which is why the store is also removed at the
    // start.
    testsupport::removeSave(store);
}

TEST(PlayLab, OutOfMovesStopsAtTheDialogUnlessAContinueIsGiven) {
    struct Case {
        const char* continues;
        const char* state;
        int movesLeft, coins;
        bool failKindMoves;
    };
    // Coins buy 5 moves for 250 (888 - 638), and a video gives the same 5 with the coins
    // untouched. Declining ends in the same values as giving no answer.
    const Case cases[] = {
        {"", "failed", 0, 888, true},
        {" --continue coins", "playing", 5, 638, false},
        {" --continue decline", "failed", 0, 888, true},
        {" --continue video", "playing", 5, 888, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continues);
        // No store is named, and each row counts from 888 coins: the 250 spent in the second row
        // must not show in the third.
        LabRun run =
            runLab("play " + fixtureLevel("play_two_slots.tmx") + " --screen --swap 2,1,2" + c.continues);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rapidjson::Document d = parseJson(run.out);
        EXPECT_STREQ(d["state"].GetString(), c.state);
        EXPECT_EQ(d["moves_left"].GetInt(), c.movesLeft);
        EXPECT_EQ(d["coins"].GetInt(), c.coins);
        if (c.failKindMoves) {
            EXPECT_STREQ(d["fail_kind"].GetString(), "moves");
        } else {
            EXPECT_TRUE(d["fail_kind"].IsNull());
        }
    }
}

// The first swap uses up the level's only move. The second still gets its own entry in the swaps
// list, marked as not accepted, and the command exits with 0.
TEST(PlayLab, ASwapAfterTheEndIsNotPlayed) {
    LabRun run = runLab("play " + fixtureLevel("play_two_slots.tmx") + " --screen --swap 2,1,2 --swap 2,0,1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d = parseJson(run.out);
    EXPECT_FALSE(d["swaps"][1]["accepted"].GetBool());
    EXPECT_EQ(d["moves_made"].GetInt(), 1);
}

TEST(PlayLab, TheSameSeedPlaysTheSameScreen) {
    std::string args = "play " + fixtureLevel("level_refill.tmx") + " --screen --seed 9";
    LabRun a = runLab(args), b = runLab(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // The whole output is compared as text, so a field that varies between runs, such as a time,
    // would break this.
    EXPECT_EQ(a.out, b.out);
}

TEST(PlayLab, BadInputIsRefusedWithOneLineAndNothingSaved) {
    struct Case {
        std::string args, messagePart;
    };
    const Case cases[] = {
        {"play " + fixtureLevel("play_lists_differ.tmx") + " --screen",
         "\"target_count\" has 1 values for 2"},
        {"play " + fixtureLevel("play_six_targets.tmx") + " --screen", "\"target_index\" has 6 values"},
        {"play " + fixtureLevel("play_win.tmx") + " --continue coins", "add --screen"},
        {"play " + fixtureLevel("play_win.tmx") + " --screen --continue maybe", "coins, video or decline"},
        {"play " + fixtureLevel("play_win.tmx") + " --screen --continue", "--continue needs"},
    };
    std::string store = tempPath("refused.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Removed for every row, so a store found afterwards can only come from that row's run.
        testsupport::removeSave(store);
        // The store option is appended last, so in the row ending in a bare --continue another
        // option follows it, and the missing value must still be noticed.
        LabRun run = runLab(c.args + " --store '" + store + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty());
        // Opening a file for reading never creates it, so the check cannot produce the store it
        // looks for.
        EXPECT_FALSE(std::ifstream(store).good()) << "no store was written";
    }
}

TEST(PlayLab, HelpDescribesTheScreenFields) {
    LabRun run = runLab("play --help");
    EXPECT_EQ(run.exitCode, 0);
    // The words are looked for in standard output, not in the error text.
    for (const char* word : {"--screen", "--continue", "--store", "moves_left", "fail_kind", "reshuffles"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
