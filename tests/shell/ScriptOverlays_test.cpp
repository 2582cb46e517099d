// `sugary-lab script` dumps every dialog and overlay the player sees on the play screen: a
// tutorial step, the out-of-moves (failure) dialog and the level failed (lose) dialog, with
// their nodes; `tap NAME in LAYOUT` presses a button of one dialog beneath another dialog's
// button of the same name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/LabFolderTest.h"
#include "../support/LabRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::parseJson;
using testsupport::shellQuoted;

const std::string kAssets = std::string(SUGARY_FIXTURES) + "/../../assets/";
const std::string kFixtureLevels = std::string(SUGARY_FIXTURES) + "/levels/";

class ScriptOverlaysTest : public testsupport::LabFolderTest {
protected:
    ScriptOverlaysTest() : LabFolderTest("overlays") {}

    // The game's assets with level 1 replaced by a fixture level.
    std::string assetsWithLevelOne(const std::string& fixture) {
        const std::string assets = folder + "/assets";
        fs::copy(kAssets, assets, fs::copy_options::recursive);
        const std::string levels = assets + "/Sugary_glen/levels/";
        fs::copy_file(kFixtureLevels + fixture, levels + "1.tmx", fs::copy_options::overwrite_existing);
        for (const char* name : {"elements.tsx", "elements.png"})
            fs::copy_file(kFixtureLevels + name, levels + name, fs::copy_options::overwrite_existing);
        return assets;
    }
    std::vector<rapidjson::Document> run(const std::string& steps, const std::string& assets = "") {
        std::ofstream(folder + "/steps.script") << steps;
        std::string args = "script " + shellQuoted(folder + "/steps.script") + " --store " +
                           shellQuoted(store) + " --clock '2026-12-22 12:00:00'";
        if (!assets.empty()) args += " --assets " + shellQuoted(assets);
        return testsupport::runScript(args);
    }
};

std::vector<std::string> dialogs(const rapidjson::Document& dump) {
    std::vector<std::string> out;
    for (const auto& d : dump["dialogs"].GetArray()) out.push_back(d.GetString());
    return out;
}

bool shownNode(const rapidjson::Document& dump, const std::string& name) {
    for (const auto& n : dump["nodes"].GetArray())
        if (n["name"].GetString() == name && n["visible"].GetBool()) return true;
    return false;
}

const char* const kTutorialDone = "tap onNext\nwait 0.2\ntap onNext\nwait 0.2\ntap onNext\nwait 0.2\n";

TEST_F(ScriptOverlaysTest, EachTutorialStepIsDumpedWithItsStepTextAndNextButton) {
    auto dumps = run("wait 3.6\ntap Button_play\nwait 6\ndump\ntap onNext in tutorial\nwait 0.2\ndump\n" +
                     std::string("tap onNext\nwait 0.2\ntap onNext\nwait 0.2\ndump\n"));
    ASSERT_EQ(dumps.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialogs(dumps[i]), std::vector<std::string>{"tutorial"});
        EXPECT_TRUE(shownNode(dumps[i], "onNext"));
        ASSERT_TRUE(dumps[i].HasMember("tutorial"));
        EXPECT_EQ(dumps[i]["tutorial"]["level"].GetInt(), 1);
        EXPECT_EQ(dumps[i]["tutorial"]["step"].GetInt(), i + 1);
        EXPECT_GT(std::string(dumps[i]["tutorial"]["text"].GetString()).size(), 0u);
    }
    EXPECT_TRUE(dialogs(dumps[2]).empty()) << "the tutorial is over";
    EXPECT_FALSE(dumps[2].HasMember("tutorial"));
}

// play_two_slots.tmx: one move, and the only swap leaves a target open. The continue video
// offer slides over the failure dialog; the failure dialog's buttons stay usable around it.
TEST_F(ScriptOverlaysTest, TheOutOfMovesAndLevelFailedDialogsAreDumpedAndTheirButtonsTapped) {
    const std::string assets = assetsWithLevelOne("play_two_slots.tmx");
    auto dumps =
        run("wait 3.6\ntap Button_play\nwait 6\n" + std::string(kTutorialDone) +
                "swap 2,1,2\nwait 5\ndump\ntap Button_faild\nwait 2\ndump\n"
                "tap Button_close in watchAdLayer.csb\nwait 1\ndump\ntap Button_close\nwait 3\ndump\n",
            assets);
    ASSERT_EQ(dumps.size(), 4u);
    const auto& failure = dumps[0];
    const auto& lost = dumps[1];
    ASSERT_STREQ(failure["play"]["state"].GetString(), "failed");
    auto open = dialogs(failure);
    EXPECT_NE(std::find(open.begin(), open.end(), "failureLayer.csb"), open.end());
    for (const char* button : {"Button_contine", "Button_faild"})
        EXPECT_TRUE(shownNode(failure, button)) << button;

    open = dialogs(lost);
    EXPECT_NE(std::find(open.begin(), open.end(), "loseLayer.csb"), open.end());
    EXPECT_EQ(std::find(open.begin(), open.end(), "failureLayer.csb"), open.end());
    EXPECT_TRUE(shownNode(lost, "Button_retry"));
    // The video offer over it is declined by its own close button; then the lose dialog's.
    EXPECT_EQ(dialogs(dumps[2]), std::vector<std::string>{"loseLayer.csb"});
    EXPECT_STREQ(dumps[3]["scene"].GetString(), "map");
}

TEST_F(ScriptOverlaysTest, ATapInADialogThatIsNotShownStopsTheScriptWithItsReason) {
    std::ofstream(folder + "/steps.script") << "wait 3.6\ntap Button_close in loseLayer.csb\n";
    testsupport::LabRun ran =
        testsupport::runLab("script " + shellQuoted(folder + "/steps.script") + " --store " +
                            shellQuoted(folder + "/progress.db") + " --clock '2026-12-22 12:00:00'");
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.err.find("line 2: no dialog \"loseLayer.csb\" is shown"), std::string::npos) << ran.err;
}

}  // namespace
