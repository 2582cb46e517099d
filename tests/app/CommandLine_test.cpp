// Both tools as a newcomer meets them: every lab command answers --help; "--name=value" and
// "--name value" mean the same for every option of `sugary` and `sugary-lab`; a level that is
// not there ends both tools with the same exit code; a broken file is named in one plain line
// without the XML parser's internal codes; a mistyped save key is answered with the keys.
#include "platform/CommandLine.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LabRun.h"
#include "GameRun.h"
#include "platform/XmlProblem.h"

namespace fs = std::filesystem;

namespace {

using apptest::GameRun;
using testsupport::runLab;

// The path of a test file in single quotes, so that it stays one argument inside the command
// strings given to runLab and runGame.
std::string fixture(const std::string& name) {
    return std::string("'") + SUGARY_FIXTURES + "/" + name + "'";
}

TEST(SplitOptionValues, TurnsEachEqualsFormIntoTheSpacedForm) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{"--seed=7", "1"}, {"--seed", "7", "1"}},
        {{"--store=/tmp/a=b.db"}, {"--store", "/tmp/a=b.db"}},  // only the first '=' splits
        {{"--store="}, {"--store", ""}},                        // an empty value stays a value
        {{"--seed", "7"}, {"--seed", "7"}},
        {{"a=b", "-x=1", "--=3"}, {"a=b", "-x=1", "--=3"}},  // not options: left whole
        {{"--swap=1,2,3", "--swap=4,5,1"}, {"--swap", "1,2,3", "--swap", "4,5,1"}},
    };
    for (const Case& c : cases) {
        // splitOptionValues rewrites the vector in place, so it works on a copy and the case stays
        // whole for the comparison.
        std::vector<std::string> args = c.in;
        std::string error;
        EXPECT_TRUE(platform::splitOptionValues(args, {"--offscreen"}, error)) << error;
        EXPECT_EQ(args, c.out);
    }
    // "--frames=1" is a valid split, so the refusal comes from "--offscreen", which the second
    // argument names as an option without a value.
    std::vector<std::string> args = {"--frames=1", "--offscreen=yes"};
    std::string error;
    EXPECT_FALSE(platform::splitOptionValues(args, {"--offscreen"}, error));
    EXPECT_NE(error.find("--offscreen takes no value"), std::string::npos) << error;
}

TEST(XmlProblem, SaysWhereAndWhatInPlainWords) {
    // An empty text, a tag cut off, a wrong closing tag, an unquoted attribute value, and a
    // comment and an element left open after line breaks.
    const char* broken[] = {"", "<map", "<map><layer></map>", "<map a=1/>", "<map>\n<!-- open", "<a>\n\n<b>"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        tinyxml2::XMLDocument doc;
        // Makes sure that tinyxml2 rejects the text before its description is examined; a text
        // that parsed would have no problem to describe.
        ASSERT_NE(doc.Parse(text), tinyxml2::XML_SUCCESS);
        std::string said = platform::xmlProblem(doc);
        // rfind with position 0 looks at the start alone, so the message has to begin with "line
        // ".
        EXPECT_EQ(said.rfind("line ", 0), 0u) << said;
        EXPECT_EQ(said.find("XML_"), std::string::npos) << said;
        EXPECT_EQ(said.find("ErrorID"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    }
}

// The command names listed by `sugary-lab --help`, so a command added later is held to the
// same rule.
std::vector<std::string> labCommands() {
    // The exit code is checked with EXPECT, so the names are still gathered after a failure and
    // the caller's own checks report too.
    GameRun help = runLab("--help");
    EXPECT_EQ(help.exitCode, 0);
    std::vector<std::string> names;
    // Keeps the help text up to the first blank line after "commands:". Without that heading both
    // searches give npos and the whole text is read.
    std::istringstream lines(help.out.substr(0, help.out.find("\n\n", help.out.find("commands:"))));
    for (std::string line; std::getline(lines, line);) {
        // Entries are recognised by an indent of two spaces, which the help output has to keep for
        // this list to work.
        if (line.rfind("  ", 0) != 0) continue;
        // The name runs from column 2 to the next space: "  save" followed by a space and a
        // description gives "save". With no space after the name, find gives npos, and the count
        // is still so large that substr stops at the end of the line.
        std::string name = line.substr(2, line.find(' ', 2) - 2);
        // Indented lines that begin with "--" describe options, not commands.
        if (name.rfind("--", 0) != 0) names.push_back(name);
    }
    return names;
}

TEST(LabHelp, EveryCommandAnswersHelpWithItsUsageAndExitZero) {
    std::vector<std::string> names = labCommands();
    // Three commands known by name guard the loop below: if the help layout changed and no name
    // were found, the loop would run zero times and pass.
    for (const char* expected : {"play", "save", "host"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        for (const char* help : {" --help", " -h"}) {
            SCOPED_TRACE(name + help);
            GameRun run = runLab(name + help);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("usage: sugary-lab " + name), std::string::npos) << run.out;
            // Help that was asked for belongs on standard output, so the error stream has to stay
            // empty.
            EXPECT_TRUE(run.err.empty()) << run.err;
        }
    }
    // Help after the other arguments is help too.
    EXPECT_EQ(runLab("save set coin 5 --help").exitCode, 0);
    EXPECT_EQ(runLab("host buy 1 --help").exitCode, 0);
}

// Each option in both spellings gives the same answer: the same output for a good value,
// the same one-line refusal for a bad one.
TEST(OptionSpelling, EqualsAndSpaceMeanTheSameForEveryLabOption) {
    const std::string refill = fixture("levels/level_refill.tmx");
    // mkdtemp writes the final folder name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char dir[] = "/tmp/sugary-spelling-XXXXXX";
    const std::string folder = mkdtemp(dir);
    const std::string store = "'" + folder + "/progress.db'";
    const std::string log = "'" + folder + "/host.log'";
    struct Case {
        std::string spaced, equals;
    };
    // Good and bad values are mixed on purpose. A case does not say whether the command succeeds,
    // just that both spellings end alike, so "--seed soon" is as useful here as "--seed 4".
    const Case cases[] = {
        {"play " + refill + " --seed 4 --swap 1,1,1", "play " + refill + " --seed=4 --swap=1,1,1"},
        {"play " + refill + " --level-number 3", "play " + refill + " --level-number=3"},
        {"play 1 --assets '" + folder + "'", "play 1 --assets='" + folder + "'"},
        {"play " + refill + " --seed soon", "play " + refill + " --seed=soon"},
        {"save show --store " + store, "save show --store=" + store},
        {"save set coin seven --store " + store, "save set coin seven --store=" + store},
        {"host video --kind 2 --timeout 5 --host fail --host-delay 2",
         "host video --kind=2 --timeout=5 --host=fail --host-delay=2"},
        {"host reward --host-log " + log, "host reward --host-log=" + log},
        {"host video --kind 9", "host video --kind=9"},
        {"host video --host maybe", "host video --host=maybe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equals);
        // The spaced form runs first and the other one then meets the same folder, store and log.
        // A new case must therefore print the same when it is repeated; one that changed the save
        // and printed the old value would differ for that reason alone.
        GameRun spaced = runLab(c.spaced), equals = runLab(c.equals);
        EXPECT_EQ(equals.exitCode, spaced.exitCode) << equals.err;
        EXPECT_EQ(equals.out, spaced.out);
        EXPECT_EQ(equals.err, spaced.err);
    }
    // EXPECT checks do not leave the test, so the folder is removed after a mismatch as well.
    fs::remove_all(folder);
}

TEST(OptionSpelling, EqualsAndSpaceMeanTheSameForEveryGameOption) {
    char dir[] = "/tmp/sugary-spelling-XXXXXX";
    const std::string folder = mkdtemp(dir);
    const std::string level = fixture("levels/level_refill.tmx");
    struct Case {
        std::string spaced, equals;
    };
    // The first three cases limit the run with "--frames 1". A new case whose values the game
    // accepts needs such a limit too, or the run may not end by itself.
    const Case cases[] = {
        {"--offscreen --frames 1 --level " + level + " --level-number 4 --seed 5 --swap 1,1,1",
         "--offscreen --frames=1 --level=" + level + " --level-number=4 --seed=5 --swap=1,1,1"},
        {"--offscreen --frames 1 --screenshot '" + folder + "/a.png' --store '" + folder + "/p.db'",
         "--offscreen --frames=1 --screenshot='" + folder + "/a.png' --store='" + folder + "/p.db'"},
        {"--offscreen --frames 1 --host fail --host-delay 2 --host-log '" + folder + "/h.log'",
         "--offscreen --frames=1 --host=fail --host-delay=2 --host-log='" + folder + "/h.log'"},
        {"--offscreen --frames many", "--offscreen --frames=many"},
        {"--window 10x10", "--window=10x10"},
        {"--seed -3", "--seed=-3"},
        {"--swap 1,1", "--swap=1,1"},
        {"--level-number 500", "--level-number=500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equals);
        GameRun spaced = apptest::runGame(c.spaced), equals = apptest::runGame(c.equals);
        EXPECT_EQ(equals.exitCode, spaced.exitCode) << equals.err;
        EXPECT_EQ(equals.out, spaced.out);
        EXPECT_EQ(equals.err, spaced.err);
    }
    // "--offscreen" is a plain flag, so it has no second spelling to compare; a value given to it
    // must end the game with code 2.
    GameRun flag = apptest::runGame("--offscreen=yes --frames 1");
    EXPECT_EQ(flag.exitCode, 2);
    EXPECT_NE(flag.err.find("--offscreen takes no value"), std::string::npos) << flag.err;
    fs::remove_all(folder);
}

TEST(MissingLevel, BothToolsEndWithTheSameCodeAndOneLine) {
    struct Case {
        std::string lab, game;
    };
    // Four ways for a level to be unusable: a number past the last one, a path that does not
    // exist, a file that is not valid XML, and the level_no_jewels fixture.
    const Case cases[] = {
        {"play 201", "--offscreen --frames 1 --level 201"},  // every number 1 to 200 is shipped
        {"play /no/such/level.tmx", "--offscreen --frames 1 --level /no/such/level.tmx"},
        {"play " + fixture("levels/level_broken.tmx"),
         "--offscreen --frames 1 --level " + fixture("levels/level_broken.tmx")},
        {"play " + fixture("levels/level_no_jewels.tmx"),
         "--offscreen --frames 1 --level " + fixture("levels/level_no_jewels.tmx")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lab);
        GameRun lab = runLab(c.lab), game = apptest::runGame(c.game);
        EXPECT_EQ(lab.exitCode, 2) << lab.err;
        // The lab's code was just held to 2, so equality holds the game to 2 as well.
        EXPECT_EQ(game.exitCode, lab.exitCode) << game.err;
        // One newline means exactly one finished line: silence fails this check just as a second
        // message does. The wording is left to the next test.
        for (const GameRun* run : {&lab, &game})
            EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << run->err;
    }
}

TEST(BrokenFiles, AreNamedInOnePlainLineWithoutTheParsersCodes) {
    // Both tools read the same two files, one from each fixture folder, so the wording is checked
    // for more than one kind of damage.
    for (const std::string name : {"levels/level_broken.tmx", "tmx/truncated.tmx"}) {
        SCOPED_TRACE(name);
        GameRun lab = runLab("play " + fixture(name));
        GameRun game = apptest::runGame("--offscreen --frames 1 --level " + fixture(name));
        for (const GameRun* run : {&lab, &game}) {
            // Just the file name is looked for, so a tool is free to print the folder in front of
            // it or not.
            EXPECT_NE(run->err.find(fs::path(name).filename().string()), std::string::npos) << run->err;
            EXPECT_NE(run->err.find("XML error at line"), std::string::npos) << run->err;
            EXPECT_EQ(run->err.find("XML_ERROR"), std::string::npos) << run->err;
            EXPECT_EQ(run->err.find("ErrorID"), std::string::npos) << run->err;
            EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << run->err;
        }
    }
}

// "coins" is one letter away from the real key "coin", the kind of slip this answer is meant for.
TEST(SaveSet, AnUnknownKeyIsAnsweredWithTheKeysThatCanBeSet) {
    char dir[] = "/tmp/sugary-savekeys-XXXXXX";
    const std::string folder = mkdtemp(dir);
    GameRun run = runLab("save set coins 5 --store '" + folder + "/p.db'");
    EXPECT_EQ(run.exitCode, 2);
    // The ranges are written as settableKeyList builds them, from 0 to count - 1: 5 boosters end
    // at 4 and 200 levels at 199. A change to either count has to be made here too.
    for (const char* key : {"'coins' is not a key", "coin", "BGM", "BoosterCount_0 to BoosterCount_4",
                            "HighScoreOf_0 to HighScoreOf_199"})
        EXPECT_NE(run.err.find(key), std::string::npos) << key << " in " << run.err;
    // The store path is valid and in an empty folder, so a file there would mean that the store
    // was opened before the key was checked.
    EXPECT_FALSE(fs::exists(folder + "/p.db")) << "a refused change makes no save";
    fs::remove_all(folder);
}

}  // namespace
