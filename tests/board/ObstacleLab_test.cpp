// `sugary-lab play` on a level with obstacles: each cell reports its time bomb's counter
// ("count", 0 for other elements), and the play reports how many monsters escaped and how
// many time bombs went off. A lost level takes no more swaps.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "BoardHarness.h"

namespace {

using boardtest::BoardPlan;

struct LabRun {
    int exitCode = -1;
    std::string out, err;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

LabRun runLab(const std::string& args) {
    std::string base = ::testing::TempDir() + "sugary-lab-obstacles-" + std::to_string(getpid());
    std::string cmd =
        std::string("'") + SUGARY_LAB_EXE + "' play " + args + " >'" + base + ".out' 2>'" + base + ".err'";
    int status = system(cmd.c_str());
    LabRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(base + ".out");
    run.err = readAll(base + ".err");
    return run;
}

const rapidjson::Value& cellAt(const rapidjson::Document& d, int col, int row) {
    return d["cells"][static_cast<rapidjson::SizeType>(col + row * 11)];
}

TEST(ObstacleLab, ReportsBombCountersAndWhatLostTheLevel) {
    // The swap (1,0) up lines up three 2s in row 0. At the turn's end the time bomb of count 1
    // at (3, 0) goes off, the one of count 5 (fallen from (0, 1) to (0, 0)) shows 4, and the
    // monster in the top row (held there by two chocolate machines, which never move) climbs out.
    BoardPlan plan({"# # # 9", "5 2 42 42", "2 3 2 6"});
    plan.properties = {{"init_timer_count_pos", "5,1,0;1,0,3"}};
    std::string level = boardtest::writeLevel("lab_obstacles", plan);
    LabRun run = runLab("'" + level + "' --swap 1,0,1 --swap 0,0,4");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d;
    d.Parse(run.out.c_str());
    ASSERT_FALSE(d.HasParseError()) << run.out;
    EXPECT_EQ(d["monsters_escaped"].GetInt(), 1);
    EXPECT_EQ(d["bombs_exploded"].GetInt(), 1);
    EXPECT_TRUE(d["swaps"][0]["accepted"].GetBool());
    EXPECT_FALSE(d["swaps"][1]["accepted"].GetBool()) << "the level is lost: no more swaps";
    EXPECT_EQ(cellAt(d, 0, 0)["id"].GetInt(), 48);
    EXPECT_EQ(cellAt(d, 0, 0)["count"].GetInt(), 4);
    EXPECT_EQ(cellAt(d, 3, 0)["id"].GetInt(), 49);
    EXPECT_EQ(cellAt(d, 3, 0)["count"].GetInt(), 0);
    EXPECT_EQ(cellAt(d, 3, 2)["id"].GetInt(), 0) << "the monster left its cell";
    for (const auto& cell : d["cells"].GetArray()) {
        int id = cell["id"].GetInt();
        if (id < 44 || id > 49) {
            EXPECT_EQ(cell["count"].GetInt(), 0) << "cell " << cell["pos"].GetInt();
        }
    }
}

TEST(ObstacleLab, APlayWithoutObstaclesReportsNoLosses) {
    LabRun run = runLab("'" + boardtest::fixturePath("level_refill.tmx") + "' --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d;
    d.Parse(run.out.c_str());
    ASSERT_FALSE(d.HasParseError());
    EXPECT_EQ(d["monsters_escaped"].GetInt(), 0);
    EXPECT_EQ(d["bombs_exploded"].GetInt(), 0);
    for (const auto& cell : d["cells"].GetArray()) EXPECT_EQ(cell["count"].GetInt(), 0);
}

}  // namespace
