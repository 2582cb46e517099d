// `--assets DIR` given relative to the folder the lab starts in: a level is found by number and
// opened, and the whole game reaches its map with the map's layouts, exactly as with the
// folder's full path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/LabRun.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

using testsupport::shellQuoted;

class AssetsOption : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "assets-option-XXXXXX").string();
        parent = mkdtemp(pattern.data());
        fs::create_directory_symlink(fs::absolute(platform::defaultResourceRoot()), parent + "/root2");
        std::ofstream(parent + "/map.script") << "wait 3\ndump\n";
    }
    void TearDown() override { fs::remove_all(parent); }

    // The lab started in the parent folder of root2.
    testsupport::ProgramRun labInParent(const std::string& args) {
        return testsupport::runProgram(SUGARY_LAB_EXE, args, "cd " + shellQuoted(parent) + " &&");
    }

    std::string parent;
};

TEST_F(AssetsOption, PlayFindsAndOpensALevelUnderARelativeRoot) {
    auto run = labInParent("play 1 --assets root2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"level_number\":1"), std::string::npos) << run.out;
}

TEST_F(AssetsOption, ScriptReachesTheMapWithItsLayoutsUnderARelativeRoot) {
    auto run = labInParent("script map.script --assets root2 --clock '2026-12-22 12:00:00'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "every file is found, the level map's too";
    EXPECT_NE(run.out.find("\"scene\":\"map\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"name\":\"Bfl_coin\""), std::string::npos) << run.out;
}

}  // namespace
