// Recorded plays: every case of fixtures/golden/play_cases.txt (a level, a seed, swaps and
// moves chosen by the hint) must print exactly the board recorded in fixtures/golden/play.
// They pin down lines, specials, refills and hints across work that should change no result;
// a change meant to alter how boards play is recorded again with scripts/record-golden.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LabRun.h"

namespace {

using testsupport::readAll;

struct GoldenCase {
    std::string name, level, options;
};

std::string repoRoot() {
    return std::string(SUGARY_FIXTURES) + "/../..";
}

std::vector<GoldenCase> readCases() {
    std::vector<GoldenCase> cases;
    std::ifstream in(std::string(SUGARY_FIXTURES) + "/golden/play_cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        GoldenCase c;
        words >> c.name >> c.level;
        std::getline(words, c.options);
        cases.push_back(c);
    }
    return cases;
}

class GoldenPlay : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPlay, PrintsTheRecordedBoard) {
    const GoldenCase& c = GetParam();
    std::string recorded = std::string(SUGARY_FIXTURES) + "/golden/play/" + c.name;
    std::string expected = readAll(recorded + ".json");
    // A play that ends with an error (a board that never settles) records its exit code.
    std::string exitText = readAll(recorded + ".exit");
    int expectedExit = exitText.empty() ? 0 : std::stoi(exitText);
    ASSERT_FALSE(expected.empty() && expectedExit == 0)
        << "no recording for " << c.name << " (run scripts/record-golden.sh)";
    std::string args = "play '" + repoRoot() + "/" + c.level + "' " + c.options;
    testsupport::LabRun run = testsupport::runLab(args);
    ASSERT_NE(run.exitCode, -1) << "the lab did not exit: " << args << "\n" << run.err;
    EXPECT_EQ(run.exitCode, expectedExit) << args;
    EXPECT_EQ(run.out, expected) << "the play of " << c.name << " changed: " << args;
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenPlay, ::testing::ValuesIn(readCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& p) { return p.param.name; });

// The table itself must be there: an empty or unreadable table would pass every case.
TEST(GoldenPlayTable, HasCases) {
    EXPECT_FALSE(readCases().empty());
}

}  // namespace
