// `sugary-lab play`: a level played from the command line gives the same board for the same
// seed, its JSON describes the board cell by cell, and bad input ends with exit code 2 and one
// line naming the problem (3 when the board never comes to rest).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

#include "../support/LabRun.h"
#include "BoardHarness.h"

namespace {

using boardtest::fixturePath;
using testsupport::LabRun;

// `sugary-lab play ARGS`.
LabRun playLab(const std::string& args) {
    // The arguments travel as one string, so the callers put single quotes around each path
    // themselves.
    return testsupport::runLab("play " + args);
}

// A swap the rule accepts on the starting board of this level and seed, found with the
// board's own rule so the run below really plays a turn.
std::string firstAcceptedSwap(const std::string& level, long seed) {
    // This harness board has to start exactly like the one the tool will build, so file, level
    // number and seed must all agree. The 10 is the level number the tool reports when no
    // --level-number is given, as the JSON check in the test below confirms.
    boardtest::BoardHarness h;
    // An empty string stands for a failed load as well as for a board without a move; the caller's
    // ASSERT_FALSE stops the test on either.
    if (!h.load(level, 10, seed)) return "";
    // The scan goes from cell 0 up, so the same board gives the same swap each time. A position is
    // col + 11 * row: a hit at cell 25 with direction 4 becomes "3,2,4", the COL,ROW,DIR form
    // --swap takes.
    for (int pos = 0; pos < GameBoard::kCells; ++pos)
        for (int dir = 1; dir <= 4; ++dir)
            if (h.board()->canSwapCandy(pos, dir, 0) > 0)
                return std::to_string(pos % 11) + "," + std::to_string(pos / 11) + "," + std::to_string(dir);
    return "";
}

TEST(BoardLab, TheSameSeedPlaysTheSameGame) {
    std::string swap = firstAcceptedSwap("level_refill.tmx", 4);
    ASSERT_FALSE(swap.empty()) << "the starting board has no move";
    // Only the first swap is known to be accepted. The two fixed ones may be taken or refused,
    // which is why moves_made is checked below as at least 1.
    std::string args =
        "'" + fixturePath("level_refill.tmx") + "' --seed 4 --swap " + swap + " --swap 3,3,1 --swap 2,4,4";
    LabRun first = playLab(args), second = playLab(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);

    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(first.out.c_str()).HasParseError()) << first.out;
    EXPECT_EQ(doc["seed"].GetInt(), 4);
    EXPECT_EQ(doc["level_number"].GetInt(), 10);
    EXPECT_TRUE(doc["swaps"][0]["accepted"].GetBool());
    EXPECT_GE(doc["moves_made"].GetInt(), 1);
    EXPECT_GT(doc["score"].GetInt(), 0);
    // Holes are listed too, so the size is 11 * 11 whatever the map's shape. Both sizes are
    // asserted because the code after them indexes and loops over these arrays.
    ASSERT_EQ(doc["cells"].Size(), 121u);
    ASSERT_EQ(doc["grid"].Size(), 11u);
    // The refill keeps every playable cell full.
    for (const auto& cell : doc["cells"].GetArray()) {
        // The 7 by 7 map sits in the corner at column 0, row 0, so (6, 6) is playable while (7, 0)
        // is a hole.
        bool inMap = cell["col"].GetInt() < 7 && cell["row"].GetInt() < 7;
        EXPECT_EQ(cell["hole"].GetBool(), !inMap);
        if (inMap) {
            EXPECT_GE(cell["id"].GetInt(), 1);
        }
    }

    LabRun otherSeed = playLab("'" + fixturePath("level_refill.tmx") + "' --seed 5");
    ASSERT_EQ(otherSeed.exitCode, 0);
    EXPECT_NE(otherSeed.out, playLab("'" + fixturePath("level_refill.tmx") + "' --seed 4").out);
}

TEST(BoardLab, TheDumpDescribesEachCell) {
    // The line of four of the match tests, played at level 2: a row blaster at (2, 0).
    boardtest::BoardPlan plan({"3 4 5 6 2", "6 5 4 3 6", "2 3 1 4 5", "1 1 2 1 3"});
    // These grids are written top row first like the pieces, so the 1 in the second line is
    // overlay 1 at (4, 2) and the 2 in the last line is cover 2 at (4, 0). They come out of the
    // dump as ids 69 and 28.
    plan.masks = {". . . . .", ". . . . 1", ". . . . .", ". . . . ."};
    plan.covers = {". . . . .", ". . . . .", ". . . . .", ". . . . 2"};
    std::string path = boardtest::writeLevel("lab_dump", plan);
    // Direction 2 is down: the 1 at (2, 1) trades places with the 2 below it and row 0 becomes 1 1
    // 1 1 3. The second swap is refused, yet the run still ends with code 0 and the turn count
    // stays at 1.
    LabRun run = playLab("'" + path + "' --level-number 2 --swap 2,1,2 --swap 9,9,1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(run.out.c_str()).HasParseError()) << run.out;
    EXPECT_EQ(doc["level_number"].GetInt(), 2);
    EXPECT_EQ(doc["moves_made"].GetInt(), 1);
    // These are the 40 + 30 + 20 + 20 marks the match test lists for this line at level 2.
    EXPECT_EQ(doc["score"].GetInt(), 110);
    EXPECT_TRUE(doc["swaps"][0]["accepted"].GetBool());
    EXPECT_FALSE(doc["swaps"][1]["accepted"].GetBool());  // a slide from a hole
    const auto& blaster = doc["cells"][2];
    EXPECT_EQ(blaster["pos"].GetInt(), 2);
    EXPECT_EQ(blaster["id"].GetInt(), 51);
    // The id alone does not settle the type: specialTypeForId gives SPECIAL_COLUMN for 51, while
    // the match test on this board expects SPECIAL_ROW on the piece with that id. Hence both
    // fields are checked.
    EXPECT_EQ(blaster["special"].GetInt(), 3);
    // Cells are listed by position, so index 4 + 2 * 11 = 26 is column 4, row 2.
    EXPECT_EQ(doc["cells"][4 + 2 * 11]["mask"].GetInt(), 69);
    EXPECT_EQ(doc["cells"][4]["cover"].GetInt(), 28);
    EXPECT_TRUE(doc["cells"][5]["hole"].GetBool());
    EXPECT_EQ(doc["cells"][5]["id"].GetInt(), 0);
    EXPECT_STREQ(doc["grid"][10].GetString(), "02   03   51-  04   03 C ##   ##   ##   ##   ##   ##  ");
}

TEST(BoardLab, BadInputEndsWithCodeTwoAndOneLine) {
    const std::string refill = "'" + fixturePath("level_refill.tmx") + "'";
    // A bare number is read as a level number and not as a path, as the "0", "201" and "17" cases
    // show. The messages are matched by a fragment, so the wording around it may change.
    struct Case {
        const char* what;
        std::string args;
        const char* messagePart;
    } cases[] = {
        {"no level", "", "no LEVEL"},
        {"unknown option", refill + " --fast", "unknown option '--fast'"},
        {"two levels", refill + " 3", "more than one LEVEL"},
        {"swap off the board", refill + " --swap 11,0,1", "outside the board"},
        {"swap direction", refill + " --swap 1,1,5", "direction must be 1 to 4"},
        {"swap of two numbers", refill + " --swap 1,1", "--swap must be COL,ROW,DIR"},
        {"swap without value", refill + " --swap", "--swap needs"},
        {"swap with a stray comma", refill + " --swap ,1,1,1", "--swap must be COL,ROW,DIR"},
        {"seed not a number", refill + " --seed soon", "--seed must be"},
        {"negative seed", refill + " --seed -4", "--seed must be"},
        {"level number out of range", refill + " --level-number 0", "--level-number must be"},
        {"level 0", "0", "level number must be 1 to 200"},
        {"level 201", "201", "level number must be 1 to 200"},
        {"numbered level not installed", "17 --assets '" + ::testing::TempDir() + "'",
         "Sugary_glen/levels/17.tmx not found"},
        {"missing file", "'" + fixturePath("nowhere.tmx") + "'", "cannot open level file"},
        {"no jewels layer", "'" + fixturePath("level_no_jewels.tmx") + "'", "no \"jewels\" layer"},
        {"broken file", "'" + fixturePath("level_broken.tmx") + "'", "level_broken.tmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabRun run = playLab(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        // One newline in total means the message is a single, finished line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// Code 3 keeps a board that never settles apart from bad input. The JSON must not be printed in
// part, so standard output stays empty.
TEST(BoardLab, ABoardThatNeverRestsEndsWithCodeThree) {
    LabRun run = playLab("'" + fixturePath("level_one_colour.tmx") + "' --swap 1,1,1");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "board did not settle\n");
    EXPECT_TRUE(run.out.empty());
}

// Help that was asked for goes to standard output with code 0, unlike the errors above, which go
// to standard error.
TEST(BoardLab, HelpNamesTheGridFormat) {
    LabRun run = playLab("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--swap COL,ROW,DIR"), std::string::npos);
    EXPECT_NE(run.out.find("'##' a hole"), std::string::npos);
}

}  // namespace
