// `sugary-lab play` on a level with obstacles: each cell reports its time bomb's counter
// ("count", 0 for other elements), and the play reports how many monsters escaped and how
// many time bombs went off. A lost level takes no more swaps.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../support/LabRun.h"
#include "BoardHarness.h"

namespace {

using boardtest::BoardPlan;
using testsupport::LabRun;

// `sugary-lab play ARGS`.
LabRun playLab(const std::string& args) {
    return testsupport::runLab("play " + args);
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
    LabRun run = playLab("'" + level + "' --swap 1,0,1 --swap 0,0,4");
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
    LabRun run = playLab("'" + boardtest::fixturePath("level_refill.tmx") + "' --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d;
    d.Parse(run.out.c_str());
    ASSERT_FALSE(d.HasParseError());
    EXPECT_EQ(d["monsters_escaped"].GetInt(), 0);
    EXPECT_EQ(d["bombs_exploded"].GetInt(), 0);
    for (const auto& cell : d["cells"].GetArray()) EXPECT_EQ(cell["count"].GetInt(), 0);
}

// On the play screen a level is lost, and says by what: the time bomb of count 1 goes off at
// the end of the first turn with clears; the monster in the top row, held there by chocolate
// machines (which never move), climbs out. The cells and the loss counts are reported as without --screen.
TEST(ObstacleLab, OnThePlayScreenALevelIsLostByItsBombOrItsMonster) {
    struct Case {
        const char* kind;
        std::vector<std::string> board;
        const char* bombs;  // "init_timer_count_pos", or "" for none
        int escaped, exploded;
    };
    const Case cases[] = {
        {"bomb", {"5 4 6 5", "5 2 42 42", "2 3 2 6"}, "1,0,3", 0, 1},
        // Column 4 keeps a swap open afterwards, so no reshuffle comes between.
        {"monster", {"# # # 9 #", "3 4 42 42 1", "6 1 3 42 2", "5 2 4 6 1", "2 3 2 5 1"}, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BoardPlan plan(c.board);
        // A target far from reach, so the level is not won meanwhile.
        plan.properties = {{"target_index", "1"}, {"target_count", "50"}};
        if (c.bombs[0]) plan.properties.push_back({"init_timer_count_pos", c.bombs});
        std::string level = boardtest::writeLevel(std::string("lab_screen_") + c.kind, plan);
        LabRun run = playLab("'" + level + "' --screen --swap 1,0,1 --swap 0,0,4");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rapidjson::Document d;
        d.Parse(run.out.c_str());
        ASSERT_FALSE(d.HasParseError()) << run.out;
        ASSERT_TRUE(d["state"].IsString() && d["fail_kind"].IsString()) << run.out;
        EXPECT_STREQ(d["state"].GetString(), "failed");
        EXPECT_STREQ(d["fail_kind"].GetString(), c.kind);
        EXPECT_EQ(d["monsters_escaped"].GetInt(), c.escaped);
        EXPECT_EQ(d["bombs_exploded"].GetInt(), c.exploded);
        EXPECT_TRUE(d["swaps"][0]["accepted"].GetBool());
        EXPECT_FALSE(d["swaps"][1]["accepted"].GetBool()) << "the level is lost: no more swaps";
        for (const auto& cell : d["cells"].GetArray()) {
            int id = cell["id"].GetInt();
            EXPECT_EQ(cell["count"].GetInt(), 0) << "cell " << cell["pos"].GetInt() << " id " << id;
        }
        if (c.exploded) {
            EXPECT_EQ(cellAt(d, 3, 0)["id"].GetInt(), 49) << "the bomb that went off is still reported";
        } else {
            EXPECT_EQ(cellAt(d, 3, 4)["id"].GetInt(), 0) << "the monster left its cell";
        }
    }
}

// The swap (0,1) right lines up three 1s in row 1; the cake above (1, 1) falls in over the exit
// cell, leaves and counts for the cake target; the cake in column 0 stays where it is.
TEST(ObstacleLab, OnThePlayScreenACakeLeavingThroughAnExitCountsForItsTarget) {
    // Columns 4 and 5 keep a swap open afterwards, so no reshuffle comes between.
    BoardPlan plan({"2 3 4 6 1 2", "17 17 5 2 1 3", "1 5 1 1 2 1", "# # # # # #"});
    plan.symbol = {". . . . . .", ". . . . . .", ". . . . . .", ". 1 . . . ."};  // the exit is under (1, 1)
    plan.properties = {{"target_index", "16"}, {"target_count", "2"}};
    std::string level = boardtest::writeLevel("lab_screen_cake", plan);
    LabRun run = playLab("'" + level + "' --screen --swap 0,1,4");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d;
    d.Parse(run.out.c_str());
    ASSERT_FALSE(d.HasParseError()) << run.out;
    EXPECT_TRUE(d["swaps"][0]["accepted"].GetBool());
    ASSERT_EQ(d["targets"].Size(), 1u);
    EXPECT_EQ(d["targets"][0]["got"].GetInt(), 1);
    EXPECT_EQ(cellAt(d, 0, 2)["id"].GetInt(), 17) << "the cake away from the exit stays";
    EXPECT_NE(cellAt(d, 1, 1)["id"].GetInt(), 17);
    EXPECT_STREQ(d["state"].GetString(), "playing");
}

}  // namespace
