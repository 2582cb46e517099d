// A won level played whole by `sugary-lab script` on a real store: the level complete dialog
// has no back key (the back key leaves it open, and its buttons still pay and unlock), and a
// game killed while the dialog is open keeps everything the win earned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/LabFolderTest.h"
#include "../support/LabRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::parseJson;
using testsupport::shellQuoted;

const char* const kClock = "2026-12-22 12:00:00";

// From start-up to level 1's complete dialog: the intro, the three tutorial steps, the
// board's own hints until the targets are met, the bonus time and the count-up.
std::string winLevelOne() {
    std::string steps = "wait 3.6\ntap Button_play\nwait 6\n";
    for (int i = 0; i < 3; ++i) steps += "tap onNext\nwait 0.2\n";
    for (int i = 0; i < 25; ++i) steps += "swap hint\n";
    return steps + "wait 8\n";
}

class WonLevelScriptTest : public testsupport::LabFolderTest {
protected:
    WonLevelScriptTest() : LabFolderTest("won") {}

    std::string scriptFile(const std::string& text) {
        std::string path = folder + "/steps" + std::to_string(++scripts) + ".script";
        std::ofstream(path) << text;
        return path;
    }
    std::string scriptArgs(const std::string& text) {
        return "script " + shellQuoted(scriptFile(text)) + " --store " + shellQuoted(store) + " --clock " +
               shellQuoted(kClock);
    }
    // The dumps of a script run that must finish.
    std::vector<rapidjson::Document> run(const std::string& text) {
        return testsupport::runScript(scriptArgs(text));
    }
    rapidjson::Document saved() {
        testsupport::LabRun ran = testsupport::runLab("save show --store " + shellQuoted(store));
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        return parseJson(ran.out);
    }

    int scripts = 0;
};

bool hasDialog(const rapidjson::Document& dump, const std::string& layout) {
    for (const auto& d : dump["dialogs"].GetArray())
        if (d.GetString() == layout) return true;
    return false;
}

int player(const rapidjson::Document& dump, const char* key) {
    return dump["player"][key].GetInt();
}

TEST_F(WonLevelScriptTest, TheBackKeyLeavesTheCompleteDialogOpenAndItsButtonStillLeadsToTheUnlockedLevel) {
    auto dumps = run(winLevelOne() + "dump\nkey back\nwait 2\ndump\nkey menu\nwait 2\ndump\n" +
                     "tap Button_close\nwait 3\ndump\n");
    ASSERT_EQ(dumps.size(), 4u);
    ASSERT_TRUE(hasDialog(dumps[0], "winLayer.csb"));
    for (int i : {1, 2}) {
        EXPECT_TRUE(hasDialog(dumps[i], "winLayer.csb")) << "after back key " << i;
        EXPECT_STREQ(dumps[i]["scene"].GetString(), "play");
    }
    EXPECT_STREQ(dumps[3]["scene"].GetString(), "map");
    EXPECT_EQ(player(dumps[3], "level"), 2);
    EXPECT_EQ(player(dumps[3], "coins"), player(dumps[0], "coins"));
    EXPECT_EQ(dumps[3]["map"]["balloon_level"].GetInt(), 2);
}

// The game is killed (SIGKILL) while the level complete dialog shows, then started again on
// the same save: the unlock, the coins, the best score, the stars and the life given back
// are all there.
TEST_F(WonLevelScriptTest, AGameKilledOnTheCompleteDialogKeepsEverythingTheWinEarned) {
    std::string first = scriptArgs("wait 3.6\ndump\n" + winLevelOne() + "dump\nwait 600\n");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string cmd = "exec " + shellQuoted(SUGARY_LAB_EXE) + " " + first + " 2>/dev/null";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    std::vector<rapidjson::Document> dumps;
    char* line = nullptr;
    size_t cap = 0;
    while (dumps.size() < 2 && getline(&line, &cap, lines) > 0) dumps.push_back(parseJson(line));
    free(line);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    fclose(lines);
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_TRUE(hasDialog(dumps[1], "winLayer.csb"));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";

    const rapidjson::Document& won = dumps[1];
    rapidjson::Document save = saved();
    const auto& keys = save["keys"];
    EXPECT_EQ(keys["AvailableLevelIndex"].GetInt(), 2);
    EXPECT_EQ(keys["coin"].GetInt(), player(won, "coins"));
    EXPECT_GT(player(won, "coins"), player(dumps[0], "coins"));
    EXPECT_EQ(keys["HighScoreOf_0"].GetInt(), won["play"]["score"].GetInt());
    EXPECT_EQ(keys["LevelStarsOf_0"].GetInt(), won["play"]["stars"].GetInt());
    // The life spent on starting came back: the clock is as full as before the level.
    EXPECT_GE(keys["nTime"].GetInt(), player(dumps[0], "time"));

    auto again = run("wait 3.6\ndump\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(player(again[0], "level"), 2);
    EXPECT_EQ(player(again[0], "coins"), player(won, "coins"));
}

// The README's first-loop example: with seeds 5 and 6 the 200-coin video offer slides over
// the complete dialog, whose map button the script still presses.
TEST_F(WonLevelScriptTest, TheFirstLevelLoopExampleReachesTheUnlockedLevelWhateverTheSeed) {
    const std::string example = std::string(SUGARY_FIXTURES) + "/../scripts/first_level_loop.script";
    for (int seed : {1, 5, 6}) {
        SCOPED_TRACE(seed);
        const std::string fresh = folder + "/seed" + std::to_string(seed) + ".db";  // a new player each time
        testsupport::LabRun ran =
            testsupport::runLab("script " + shellQuoted(example) + " --store " + shellQuoted(fresh) +
                                " --clock " + shellQuoted(kClock) + " --seed " + std::to_string(seed));
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
        std::vector<rapidjson::Document> dumps;
        size_t start = 0;
        for (size_t end; (end = ran.out.find('\n', start)) != std::string::npos; start = end + 1)
            dumps.push_back(parseJson(ran.out.substr(start, end - start)));
        ASSERT_EQ(dumps.size(), 5u);
        EXPECT_TRUE(hasDialog(dumps[2], "winLayer.csb"));
        EXPECT_EQ(hasDialog(dumps[2], "watchAdLayer.csb"), seed != 1) << "the offer shows on these seeds";
        EXPECT_STREQ(dumps[3]["scene"].GetString(), "map");
        EXPECT_EQ(player(dumps[3], "level"), 2);
        EXPECT_EQ(player(dumps[4], "level"), 2);
    }
}

}  // namespace
