// How a script run is taken and repeated: a folder is no script; a hint the tutorial refuses is
// said on standard error; --seed alone repeats a play; and a long run does not keep a record of
// every sound it asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/LabFolderTest.h"
#include "../support/LabRun.h"
#include "DataListsTest.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "shell/PlayerState.h"
#include "shell/ScreenScript.h"

namespace fs = std::filesystem;

namespace {

using testsupport::runLab;
using testsupport::shellQuoted;

const std::string kScripts = std::string(SUGARY_FIXTURES) + "/../scripts/";

class ScriptRuns : public testsupport::LabFolderTest {
protected:
    ScriptRuns() : LabFolderTest("script-runs") {}

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name) << text;
        return shellQuoted(folder + "/" + name);
    }
};

TEST_F(ScriptRuns, AFolderIsNoScript) {
    auto run = runLab("script " + shellQuoted(folder));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is a folder, not a script"), std::string::npos) << run.err;
}

// Level 1's second tutorial step shows its hand on one swap; the board's own hint is another.
TEST_F(ScriptRuns, AHintTheTutorialRefusesIsSaidOnStandardError) {
    std::string script = write("tutorial.script",
                               "wait 3.6\ntap Button_play\nwait 6\ntap onNext\nwait 1.5\nswap hint\ndump\n");
    auto run = runLab("script " + script + " --clock '2026-12-22 12:00:00'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.err.find("script line 6: swap hint: the tutorial step on the screen takes only the swap its "
                     "hand shows"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"accepted\":false"), std::string::npos) << run.out;
}

// The life a level's start takes shows in the dump at once on the play screen, and the win
// gives it back: no map bar counts the lives while a level is played.
TEST_F(ScriptRuns, TheLivesCountFollowsTheLifeTakenAndGivenBack) {
    std::string script = write("lives.script", "wait 3.6\ndump\ntap Button_play\nwait 2\ndump\n");
    auto dumps = testsupport::runScript("script " + script + " --seed 3");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["player"]["lives"].GetInt(), 5);
    EXPECT_STREQ(dumps[1]["scene"].GetString(), "play");
    EXPECT_EQ(dumps[1]["player"]["lives"].GetInt(), 4);
}

TEST_F(ScriptRuns, TheSeedAloneRepeatsAPlayOnAFixedClock) {
    const std::string loop = shellQuoted(kScripts + "first_level_loop.script");
    auto first = runLab("script " + loop + " --seed 5");
    auto second = runLab("script " + loop + " --seed 5");
    auto clocked = runLab("script " + loop + " --seed 5 --clock '" + kRepeatableClockText + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out, clocked.out) << "--seed alone starts the clock at " << kRepeatableClockText;
}

// Headless, sounds go to the recording backend; a script of many restarts keeps no record of
// them (the lab ran out of memory over hundreds).
TEST_F(ScriptRuns, ALongScriptKeepsNoRecordOfItsSounds) {
    platform::KeyValueStore::useMemoryBackend();
    platform::FileUtils::getInstance()->setResourceRoot(platform::defaultResourceRoot());
    auto backend = std::make_unique<platform::RecordingAudioBackend>();
    platform::RecordingAudioBackend* audio = backend.get();
    platform::Audio::setBackend(std::move(backend));
    double start = 0;
    ASSERT_TRUE(parseScriptClock("2026-12-22 12:00:00", start));
    ScreenScriptOptions options;
    options.clockStart = start;
    FILE* out = std::fopen("/dev/null", "w");
    options.out = out;

    ASSERT_EQ(runScreenScript("wait 4\n", options), 0);
    const size_t oneStart = audio->calls().size();
    std::string restarts = "wait 4\n";
    for (int i = 0; i < 12; ++i) restarts += "restart\nwait 4\n";
    audio->clear();
    ASSERT_EQ(runScreenScript(restarts, options), 0);
    EXPECT_LE(audio->calls().size(), oneStart) << "the record keeps only the last frame's sounds";

    std::fclose(out);
    platform::Audio::setBackend(nullptr);
    platform::Clock::useReal();
    resetPlayerState();
    shelltest::clearDataLists();  // the loading scene read the data files
}

}  // namespace
