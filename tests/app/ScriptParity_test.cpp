// `sugary --offscreen --script` and `sugary-lab script` are one game: the same script, seed and
// clock give the same dumps, line for line (so the pictures show the lab's run), with a seed
// alone too; and a script's pictures land under build/ or the folder named, never among the
// files of the folder the game starts in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/LabRun.h"
#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::shellQuoted;

const std::string kScripts = std::string(SUGARY_FIXTURES) + "/../scripts/";

TEST(ScriptParity, TheGameAndTheLabPlayTheSameScriptAlike) {
    struct Case {
        const char* script;
        const char* options;
        const char* shows;  // a text of the dumps: the script got that far
    };
    const Case cases[] = {
        {"first_level_loop.script", "--seed 5 --clock '2026-12-22 12:00:00'", "\"scene\":\"play\""},
        {"first_level_loop.script", "--seed 9", "\"scene\":\"play\""},
        {"level1_tutorial.script", "--seed 3 --clock '2027-03-01 09:30:00'", "\"scene\":\"play\""},
    };
    const std::string shots = fs::temp_directory_path() / ("parity-shots-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.options);
        const std::string args = shellQuoted(kScripts + c.script) + " " + c.options;
        auto lab = testsupport::runLab("script " + args);
        auto game = apptest::runGame("--offscreen --script " + args + " --shots " + shellQuoted(shots));
        ASSERT_EQ(lab.exitCode, 0) << lab.err;
        ASSERT_EQ(game.exitCode, 0) << game.err;
        EXPECT_NE(lab.out.find(c.shows), std::string::npos) << lab.out;
        EXPECT_EQ(game.out, lab.out);
    }
    fs::remove_all(shots);
}

TEST(ScriptParity, AScriptsPicturesGoUnderBuildWithoutShots) {
    const std::string folder = fs::temp_directory_path() / ("parity-cwd-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder + "/one.script") << "wait 1\nshot first\n";
    auto game = apptest::runGame("--offscreen --script one.script", "cd " + shellQuoted(folder) + " &&");
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_TRUE(fs::exists(folder + "/build/shots/first.png"));
    EXPECT_FALSE(fs::exists(folder + "/first.png"));
    fs::remove_all(folder);
}

TEST(ScriptParity, TheClockIsAScriptsOption) {
    auto bad = apptest::runGame("--offscreen --script x.script --clock tomorrow");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--clock needs \"YYYY-MM-DD HH:MM:SS\""), std::string::npos) << bad.err;
    auto alone = apptest::runGame("--clock '2026-12-22 12:00:00'");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.err.find("--clock sets the clock of a script"), std::string::npos) << alone.err;
}

}  // namespace
