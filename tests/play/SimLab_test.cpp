// `sugary-lab sim`: levels played many times by a bot; the report does not depend on how many
// plays ran at once, its counts add up, each level is played in the mode the map opens it in
// unless one is forced, and bad arguments end with code 2 and one line.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the lab program as a child process through the shell and judges it from outside, by its
// exit code, its two output streams and the CSV and JSON reports it writes. runLab sends the
// streams to files and reads them back into a LabRun, while rowsWithoutCpu and modesOf cut a CSV
// report down to what the tests compare. The stream files have the same names on every call, so
// runs in one process must follow one another; a LabRun keeps its own copy of the text.
struct LabRun {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path, so a later run writes over an earlier file.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "sugary-sim-" + std::to_string(getpid()) + "-" + name;
}

// The arguments go to the shell as they are and are split there, so a caller has to put single
// quotes around paths.
LabRun runLab(const std::string& args) {
    std::string outPath = tempPath("out"), errPath = tempPath("err");
    std::string cmd =
        std::string("'") + SUGARY_LAB_EXE + "' " + args + " >'" + outPath + "' 2>'" + errPath + "'";
    int status = system(cmd.c_str());
    LabRun run;
    // system returns a wait status, from which the exit code has to be unpacked. A shell ended by
    // a signal has no exit code and gives -1, which no test expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

// The CSV rows without the two CPU columns (the only ones that vary from run to run).
std::vector<std::string> rowsWithoutCpu(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) cells.push_back(f);
        EXPECT_EQ(cells.size(), 21u) << line;
        // Removes cells 17 and 18, counted from 0, and leaves 19. A row of another length has
        // already failed the check above and is kept whole, as the erase could run past its end.
        if (cells.size() == 21) cells.erase(cells.begin() + 17, cells.begin() + 19);
        std::string joined;
        // The comma after each cell keeps rows apart that would otherwise join to the same text,
        // such as 1,23 and 12,3.
        for (const auto& c : cells) joined += c + ",";
        rows.push_back(joined);
    }
    return rows;
}

TEST(SimLab, TheReportIsTheSameOnOneJobAsOnManyAndItsCountsAddUp) {
    std::string one = tempPath("one.csv"), many = tempPath("many.csv"), json = tempPath("many.json");
    // "3 5-6" asks for three levels, so 12 plays in all. The two runs differ in the number of
    // jobs, and also in writing --plays with a space or an equals sign, so both spellings are
    // covered.
    LabRun a = runLab("sim 3 5-6 --plays 4 --seed 20 --jobs 1 --policy random --csv '" + one + "'");
    LabRun b = runLab("sim 3 5-6 --plays=4 --seed 20 --jobs 3 --policy random --csv '" + many + "' --json '" +
                      json + "'");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(rowsWithoutCpu(readAll(one)), rowsWithoutCpu(readAll(many)));
    EXPECT_NE(a.out.find("level 5: 4 plays"), std::string::npos) << a.out;

    rapidjson::Document d;
    std::string text = readAll(json);
    d.Parse(text.c_str());
    ASSERT_FALSE(d.HasParseError()) << text;
    EXPECT_STREQ(d["policy"].GetString(), "random");
    ASSERT_EQ(d["levels"].Size(), 3u);
    const int expectedLevels[] = {3, 5, 6};
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const auto& l = d["levels"][i];
        EXPECT_EQ(l["level"].GetInt(), expectedLevels[i]);
        EXPECT_EQ(l["plays"].GetInt(), 4);
        // The entries count plays, not stars: with 4 plays, entries such as 1, 2, 1 and 0 add up
        // to 4.
        int stars = 0;
        for (const auto& s : l["stars"].GetArray()) stars += s.GetInt();
        EXPECT_EQ(stars, 4);
        // A play is either won or listed under one kind of failure, so 1 win needs failures that
        // sum to 3.
        int lost = 0;
        for (const auto& f : l["failures"].GetObject()) lost += f.value.GetInt();
        EXPECT_EQ(l["wins"].GetInt() + lost, 4);
        EXPECT_LE(l["win_low"].GetDouble(), l["win_rate"].GetDouble());
        EXPECT_GE(l["win_high"].GetDouble(), l["win_rate"].GetDouble());
        EXPECT_GT(l["cpu_worst_ms"].GetDouble(), 0);
        EXPECT_TRUE(l["unsettled"].GetArray().Empty());
    }
}

// The last CSV column of each level row: the mode it was played in.
std::vector<std::string> modesOf(const std::string& csv) {
    std::vector<std::string> modes;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // header
    // A line without a comma is taken whole, because npos + 1 wraps to 0. An empty report
    // therefore fails here instead of throwing.
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "mode");
    while (std::getline(lines, line)) modes.push_back(line.substr(line.rfind(',') + 1));
    return modes;
}

TEST(SimLab, EachLevelIsPlayedInTheModeTheMapOpensItInUnlessOneIsForced) {
    // Level 15 is a boss level on the shipped map, level 14 is not; a level file has no entry.
    const std::string level15 = std::string(SUGARY_SOURCE_ASSETS) + "/Sugary_glen/levels/15.tmx";
    struct Case {
        std::string args;
        std::vector<std::string> modes;
    };
    // The order matters: the checks after the loop pick cases 0, 2 and 3 by index. Level 15 comes
    // first in each case, so modes[0] is its mode.
    const Case cases[] = {
        {"sim 15 14", {"boss", "normal"}},
        {"sim 15 14 --game-mode auto", {"boss", "normal"}},
        {"sim 15 14 --game-mode normal", {"normal", "normal"}},
        {"sim 15 14 --game-mode boss", {"boss", "boss"}},
        {"sim '" + level15 + "' 14", {"normal", "normal"}},
    };
    std::vector<std::vector<std::string>> rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The cases share these two files, so the exit code is checked before reading, or a failed
        // run would be judged by the reports of the case before it.
        std::string csv = tempPath("modes.csv"), json = tempPath("modes.json");
        LabRun run = runLab(c.args + " --plays 3 --seed 7 --jobs 2 --policy random --csv '" + csv +
                            "' --json '" + json + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(modesOf(readAll(csv)), c.modes);
        rapidjson::Document d;
        std::string text = readAll(json);
        d.Parse(text.c_str());
        ASSERT_FALSE(d.HasParseError()) << text;
        ASSERT_EQ(d["levels"].Size(), 2u);
        for (rapidjson::SizeType i = 0; i < 2; ++i) EXPECT_EQ(d["levels"][i]["mode"].GetString(), c.modes[i]);
        // Both sides are truth values: the text report has to show level 15 in boss mode when that
        // is expected, and must not when it is not.
        EXPECT_EQ(run.out.find("level 15: 3 plays") != std::string::npos &&
                      run.out.find("boss mode") != std::string::npos,
                  c.modes[0] == "boss")
            << run.out;
        // Row 0 of each entry is the CSV header, row 1 is level 15 and row 2 is level 14.
        rows.push_back(rowsWithoutCpu(readAll(csv)));
    }
    // Auto plays the boss level exactly as forced boss mode does, the other as normal mode does.
    EXPECT_EQ(rows[0][1], rows[3][1]);
    EXPECT_EQ(rows[0][2], rows[2][2]);
}

// The message is looked for on the error stream and as a part only, so the words around it may
// change. Standard output has to stay empty, so that no half report comes out of a refused run.
TEST(SimLab, BadArgumentsEndWithCodeTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"sim", "no LEVEL"},
        {"sim 0", "1 to 200"},
        {"sim 5-3", "range"},
        {"sim 1-201", "range"},
        {"sim no-such.tmx", "cannot open level file"},
        {"sim 3 --plays 0", "--plays must be"},
        {"sim 3 --jobs x", "--jobs must be"},
        {"sim 3 --policy clever", "--policy must be hint, random or greedy"},
        {"sim 3 --csv", "--csv needs a file"},
        {"sim 3 --game-mode hard", "--game-mode must be auto, normal or boss"},
        {"sim 3 --fast", "unknown option"},
    };
    for (const Case& c : cases) {
        LabRun run = runLab(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

// Asking for help is no mistake: unlike bad arguments it ends with code 0 and writes to standard
// output.
TEST(SimLab, HelpNamesEveryOption) {
    LabRun run = runLab("sim --help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--plays", "--seed", "--jobs", "--policy", "--game-mode", "--json", "--csv", "--assets", "greedy"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
