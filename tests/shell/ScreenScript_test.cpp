// `sugary-lab script`: the scripts under tests/scripts drive the whole game headless on a
// real store file: a fresh player's intro opening by itself, and the first loop from loading
// to the map with level 2 unlocked, kept over a restart. Steps that cannot be done stop the
// script with exit 2 after the dumps so far; the play screen's dump carries the very fields
// of `sugary-lab play --screen`.
#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LabRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readAll;
using testsupport::shellQuoted;

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

// Runs the lab program on a store file in a temporary folder and checks the JSON it prints. A test
// passes its steps to script() or inlineScript(), or a whole command to lab(), which reads each
// printed line into one dump; the free helpers below then pick fields, dialogs and nodes out of a
// dump. Runs within one test share its store, so a save prepared first is what the script starts
// from. Tests that index into the dumps first assert the exit code and the number of dumps, since
// a stopped script leaves fewer.
const std::string kScripts = std::string(SUGARY_FIXTURES) + "/../scripts/";
const std::string kAssets = std::string(SUGARY_FIXTURES) + "/../../assets/";

// The dumps own their JSON trees, so pointers taken from them with at() or player() are borrowed
// and valid only while this object lives. Holding unique pointers also makes the struct movable
// but not copyable.
struct LabRun {
    int exitCode = -1;
    std::vector<Json> dumps;
    std::string out, err;
};

class ScreenScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string that ends in
        // them. The unique name keeps tests that run side by side apart.
        std::string pattern = (fs::temp_directory_path() / "script-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        // Only the path is chosen here. No file exists yet, so a first run finds no save unless
        // the test writes one.
        store = folder + "/progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The lab's run, and each line it printed read as one JSON dump.
    LabRun lab(const std::string& command) {
        testsupport::ProgramRun ran = testsupport::runLab(command);
        LabRun run;
        run.exitCode = ran.exitCode;
        run.out = ran.out;
        run.err = ran.err;
        std::istringstream lines(run.out);
        for (std::string l; std::getline(lines, l);) {
            json_error_t error;
            // jansson refuses trailing text after the value, so a line must be exactly one JSON
            // object or array to count as a dump.
            json_t* dump = json_loads(l.c_str(), 0, &error);
            // An ASSERT cannot be used in a function that returns a value. The failure is
            // recorded, the bad line is left out and the reading goes on.
            EXPECT_NE(dump, nullptr) << error.text << ": " << l;
            // json_loads hands over a new reference; the deleter given here releases it when the
            // run goes out of scope.
            if (dump) run.dumps.emplace_back(dump, &json_decref);
        }
        return run;
    }

    // The fixed clock keeps whatever depends on the date the same on each day the tests run.
    LabRun script(const std::string& file) {
        return lab("script " + shellQuoted(file) + " --store " + shellQuoted(store) +
                   " --clock '2026-12-22 12:00:00'");
    }

    LabRun inlineScript(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the lab opens it.
        std::ofstream(folder + "/steps.script") << text;
        return script(folder + "/steps.script");
    }

    std::string folder, store;
};

// Gives a borrowed pointer, null when the key is absent. The jansson getters and type checks
// accept null, so lookups can be chained and an absent value shows up as a failed check in
// integer() or text().
json_t* at(const Json& dump, const char* key) {
    return json_object_get(dump.get(), key);
}

json_t* player(const Json& dump, const char* key) {
    return json_object_get(at(dump, "player"), key);
}

// A value of another type records a failure and then reads as 0, because json_integer_value
// returns 0 for a non-integer.
int integer(json_t* value) {
    EXPECT_TRUE(json_is_integer(value));
    return static_cast<int>(json_integer_value(value));
}

std::string text(json_t* value) {
    EXPECT_TRUE(json_is_string(value));
    // json_string_value returns null for a value that is not a string, and a std::string must not
    // be built from null, hence the second check after the recorded failure.
    return json_is_string(value) ? json_string_value(value) : "";
}

// Keeps the dump's order, so comparing with a one-element list also proves that no other dialog is
// open.
std::vector<std::string> dialogs(const Json& dump) {
    std::vector<std::string> out;
    size_t i;
    json_t* d;
    json_array_foreach(at(dump, "dialogs"), i, d) out.push_back(text(d));
    return out;
}

// The text of the first node named `name` in the dump; "" when there is none.
std::string nodeText(const Json& dump, const std::string& name) {
    size_t i;
    json_t* node;
    json_array_foreach(at(dump, "nodes"), i, node) {
        // A node of this name without a text is passed over, so a later node of the same name can
        // still supply it.
        if (text(json_object_get(node, "name")) == name && json_object_get(node, "text"))
            return text(json_object_get(node, "text"));
    }
    return "";
}

// The names come in jansson's iteration order, so comparing two of these lists compares the order
// of the fields as well as their names.
std::vector<std::string> keys(json_t* object) {
    std::vector<std::string> out;
    const char* key;
    json_t* value;
    json_object_foreach(object, key, value) out.push_back(key);
    return out;
}

// The "coins" property of a shipped level file.
int levelCoins(int level) {
    // The amount is read from the level file itself, so the expected pay follows the data when a
    // level is retuned.
    std::string tmx = readAll(kAssets + "Sugary_glen/levels/" + std::to_string(level) + ".tmx");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(tmx, m, std::regex("name=\"coins\" value=\"([0-9]+)\"")));
    // With no match there is no digit group to convert: the failure is already recorded, and -1
    // avoids calling stoi on an empty string.
    return m.empty() ? -1 : std::stoi(m[1]);
}

TEST_F(ScreenScriptTest, AFreshStoreOpensLevelOnesIntroHalfASecondAfterTheMapIsShown) {
    LabRun run = script(kScripts + "fresh_store_opens_level_one.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(text(at(run.dumps[0], "scene")), "loading");
    // Both of these dumps fall between the map appearing and the intro opening, so the scene has
    // changed while the dialog list is still empty.
    for (int i : {1, 2}) {
        EXPECT_EQ(text(at(run.dumps[i], "scene")), "map") << "dump " << i;
        EXPECT_TRUE(dialogs(run.dumps[i]).empty()) << "dump " << i;
    }
    EXPECT_EQ(dialogs(run.dumps[3]), std::vector<std::string>{"targetLayer.csb"});
    EXPECT_EQ(nodeText(run.dumps[3], "Bfl_level"), "1");
}

TEST_F(ScreenScriptTest, WinningLevelOnePaysItsCoinsUnlocksLevelTwoAndARestartKeepsIt) {
    LabRun run = script(kScripts + "first_level_loop.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u) << run.out;
    const Json& intro = run.dumps[0];
    const Json& play = run.dumps[1];
    const Json& won = run.dumps[2];
    const Json& map = run.dumps[3];
    const Json& reopened = run.dumps[4];

    EXPECT_EQ(dialogs(intro), std::vector<std::string>{"targetLayer.csb"});
    // Coins and life clock before the level starts are the baselines for the later checks. With a
    // clock of 7200, for example, the play dump may show at most 7200 - 1800 + 3 = 5403, where the
    // 3 allows for seconds refilled in between.
    const int coins = integer(player(intro, "coins"));
    const int clock = integer(player(intro, "time"));

    EXPECT_EQ(text(at(play, "scene")), "play");
    json_t* fields = at(play, "play");
    EXPECT_EQ(integer(json_object_get(fields, "level_number")), 1);
    EXPECT_EQ(text(json_object_get(fields, "state")), "playing");
    // One life (1800 s of the life clock) is taken; the clock refills a second at a time.
    EXPECT_LE(integer(player(play, "time")), clock - 1800 + 3);

    // The newest level pays a tenth of its coins.
    ASSERT_FALSE(dialogs(won).empty());
    // Only the first dialog is fixed here; others may be listed after it.
    EXPECT_EQ(dialogs(won)[0], "winLayer.csb");
    EXPECT_EQ(text(json_object_get(at(won, "play"), "state")), "won");
    // The number of stars is not prescribed beyond at least one. The value seen at the win is kept
    // and must turn up unchanged on the map and after the restart.
    const int stars = integer(json_object_get(at(won, "play"), "stars"));
    EXPECT_GE(stars, 1);
    // The division is in whole numbers: a level with 255 coins would pay 25.
    EXPECT_EQ(integer(player(won, "coins")), coins + levelCoins(1) / 10);
    EXPECT_EQ(nodeText(won, "Bfl_cnt"), std::to_string(levelCoins(1) / 10));

    EXPECT_EQ(text(at(map, "scene")), "map");
    EXPECT_EQ(integer(player(map, "level")), 2);
    EXPECT_EQ(integer(json_object_get(at(map, "map"), "balloon_level")), 2);
    // The stars array counts from zero, so level 1 is at index 0.
    EXPECT_EQ(integer(json_array_get(player(map, "stars"), 0)), stars);

    EXPECT_EQ(text(at(reopened, "scene")), "map");
    EXPECT_EQ(integer(player(reopened, "level")), 2);
    // The same sum as at the win, so the restart neither loses the pay nor adds it a second time.
    EXPECT_EQ(integer(player(reopened, "coins")), coins + levelCoins(1) / 10);
    EXPECT_EQ(integer(json_array_get(player(reopened, "stars"), 0)), stars);
    EXPECT_EQ(integer(json_object_get(at(reopened, "map"), "balloon_level")), 2);
    // The new start takes the player straight to the current level again.
    EXPECT_EQ(dialogs(reopened), std::vector<std::string>{"targetLayer.csb"});
    EXPECT_EQ(nodeText(reopened, "Bfl_level"), "2");
}

// The first node of that name decides. A missing node is a failure of its own, so an expected
// false cannot pass merely because the button is absent.
bool enabled(const Json& dump, const std::string& name) {
    size_t i;
    json_t* node;
    json_array_foreach(at(dump, "nodes"), i, node) {
        if (text(json_object_get(node, "name")) == name)
            return json_is_true(json_object_get(node, "enabled"));
    }
    ADD_FAILURE() << "no node " << name;
    return false;
}

double mapOffset(const Json& dump) {
    return json_number_value(json_object_get(at(dump, "map"), "offset"));
}

TEST_F(ScreenScriptTest, TheBackKeyClosesTheIntroAndADragScrollsTheMapWithinItsLimits) {
    LabRun run = script(kScripts + "map_back_and_scroll.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(dialogs(run.dumps[0]), std::vector<std::string>{"targetLayer.csb"});
    // The map's button is disabled while the intro is open and enabled again in the next dump,
    // once the back key has closed it.
    EXPECT_FALSE(enabled(run.dumps[0], "onBuyLife"));
    EXPECT_TRUE(dialogs(run.dumps[1]).empty());
    EXPECT_TRUE(enabled(run.dumps[1], "onBuyLife"));
    EXPECT_EQ(mapOffset(run.dumps[2]), 0.0);
    // Comparing doubles exactly works here because 0 and -400 are whole numbers with an exact
    // representation.
    EXPECT_EQ(mapOffset(run.dumps[3]), -400.0);
    EXPECT_EQ(dialogs(run.dumps[4]), std::vector<std::string>{"targetLayer.csb"});
    EXPECT_EQ(nodeText(run.dumps[4], "Bfl_level"), "1");
}

// Time away while the game runs: the life clock gains it, and the lives it fills show.
TEST_F(ScreenScriptTest, AClockJumpFillsTheLifeClockByTheTimeAway) {
    // A returning player's save, made now: today's sign-in taken, two lives short.
    for (const char* step : {"init", "set AvailableLevelIndex 7", "set sign_flag true", "set nTime 5400"}) {
        // The step is left unquoted so that the shell splits "set nTime 5400" into separate
        // arguments, while both paths are quoted because they may hold spaces.
        std::string line =
            shellQuoted(SUGARY_LAB_EXE) + " save " + step + " --store " + shellQuoted(store) + " >/dev/null";
        ASSERT_EQ(std::system(line.c_str()), 0) << step;
    }
    std::ofstream(folder + "/steps.script") << "wait 4\ndump\nclock +1800\nwait 2\ndump\n";
    // No --clock is given, as none was given to the save steps: save and script must go by the
    // same time for the clock difference to be the jump alone.
    LabRun run = lab("script " + shellQuoted(folder + "/steps.script") + " --store " + shellQuoted(store));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const int before = integer(player(run.dumps[0], "time"));
    const int after = integer(player(run.dumps[1], "time"));
    EXPECT_GE(after - before, 1800);
    EXPECT_LE(after - before, 1800 + 3);  // and the two seconds played
    // A life is 1800 s of the clock: 5400 s make 3 lives, and the jump brings it to 7200 s, which
    // make 4.
    EXPECT_EQ(integer(player(run.dumps[1], "lives")), integer(player(run.dumps[0], "lives")) + 1);
}

TEST_F(ScreenScriptTest, ThePlayScreensDumpCarriesTheFieldsOfPlayScreen) {
    // The waits matter, since a tap on a node that is not yet visible stops the script with exit 2
    // before its only dump.
    LabRun scripted = inlineScript(
        "wait 3.6\ntap Button_play\nwait 6\ntap onNext\ntap onNext\ntap onNext\nswap hint\ndump\n");
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
    ASSERT_EQ(scripted.dumps.size(), 1u);
    json_t* fields = at(scripted.dumps[0], "play");
    ASSERT_TRUE(json_is_object(fields)) << scripted.out;
    json_t* swaps = json_object_get(fields, "swaps");
    ASSERT_EQ(json_array_size(swaps), 1u);
    EXPECT_TRUE(json_is_true(json_object_get(json_array_get(swaps, 0), "accepted")));
    EXPECT_EQ(integer(json_object_get(fields, "moves_made")), 1);

    LabRun direct = lab("play 1 --screen --swap 0,0,1");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    ASSERT_EQ(direct.dumps.size(), 1u);
    // Only the field names are compared, because the two runs make different swaps and so may
    // differ in their values. The direct run prints as its whole object what the script nests
    // under "play".
    EXPECT_EQ(keys(fields), keys(direct.dumps[0].get()));
}

TEST_F(ScreenScriptTest, AStepThatCannotBeDoneStopsWithItsLineAfterTheDumpsSoFar) {
    struct Case {
        const char* steps;
        int exitCode;
        size_t dumps;
        const char* error;
    } cases[] = {
        {"dump\ntap NoSuchButton\ndump\n", 2, 1, "script line 2: no visible node is named \"NoSuchButton\""},
        {"# a comment\n\ndump\nwait soon\n", 2, 1, "script line 4: wait needs a number"},
        {"wait 3\nswap 1,1,1\n", 2, 0, "script line 2: there is no board on the screen"},
        {"swap 1,1\n", 2, 0, "script line 1: swap needs COL,ROW,DIR"},
        {"key home\n", 2, 0, "script line 1: key needs back or menu"},
        {"dump\nfly away\n", 2, 1, "script line 2: unknown step \"fly\""},
        {"clock 60\n", 2, 0, "script line 1: clock needs +SECONDS"},
    };
    // The steps file is overwritten for each case, but the store stays, so a new case must not
    // rely on a fresh player.
    for (const Case& c : cases) {
        LabRun run = inlineScript(c.steps);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.steps;
        EXPECT_EQ(run.dumps.size(), c.dumps) << c.steps;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.steps << "\n" << run.err;
    }
}

TEST_F(ScreenScriptTest, DamagedDataLayoutAndStoreAreEachReportedInOneLineAndTheGameStillReachesTheMap) {
    const std::string assets = folder + "/assets";
    // The damage is done to a copy, so the assets that other tests read stay whole.
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    std::ofstream(assets + "/Sugary_glen/dailygift.xml", std::ios::trunc) << "<dailygift><day a=\"1\"";
    std::ofstream(assets + "/csb_ui_glen/targetLayer.csb.json", std::ios::trunc) << "{\"broken\": ";
    std::ofstream(store, std::ios::binary) << "this is no save file at all, only words";

    // script() passes no --assets, so the command is put together here with the same fixed clock.
    LabRun run =
        lab("script " + shellQuoted(kScripts + "fresh_store_opens_level_one.script") + " --store " +
            shellQuoted(store) + " --assets " + shellQuoted(assets) + " --clock '2026-12-22 12:00:00'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(text(at(run.dumps[3], "scene")), "map");
    EXPECT_TRUE(dialogs(run.dumps[3]).empty()) << "an intro without its layout does not open";
    auto linesNaming = [&](const std::string& what) {
        int n = 0;
        std::istringstream lines(run.err);
        // The comparison adds 1 or 0 for each line, so a line that names the file twice still
        // counts once.
        for (std::string l; std::getline(lines, l);) n += l.find(what) != std::string::npos;
        return n;
    };
    // Exactly one, so a file that is needed more than once must still be reported a single time.
    EXPECT_EQ(linesNaming("dailygift.xml"), 1) << run.err;
    EXPECT_EQ(linesNaming("targetLayer.csb"), 1) << run.err;
    EXPECT_EQ(linesNaming(store), 1) << run.err;
    EXPECT_EQ(integer(player(run.dumps[3], "level")), 1) << "the game starts afresh";
}

}  // namespace

namespace {

// The game's assets with level 1 replaced by a one-row board on which no swap can ever line up
// three: the hint waits for the reshuffles instead of stopping the script, and after the last
// one the level is lost ("stuck") with its moves unused.
TEST_F(ScreenScriptTest, AHintOnABoardWithoutMovesWaitsForTheReshufflesUntilTheLevelIsLost) {
    const std::string assets = folder + "/assets";
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const std::string levels = assets + "/Sugary_glen/levels/";
    const std::string fixtures = std::string(SUGARY_FIXTURES) + "/levels/";
    // The board takes the place of level 1 because that is the level a fresh player's intro
    // offers.
    fs::copy_file(fixtures + "play_stuck.tmx", levels + "1.tmx", fs::copy_options::overwrite_existing);
    for (const char* name : {"elements.tsx", "elements.png"})
        fs::copy_file(fixtures + name, levels + name, fs::copy_options::overwrite_existing);
    // The hint steps must not end the script although no move exists, otherwise the dump after
    // them would be missing.
    std::ofstream(folder + "/steps.script")
        << "wait 3.6\ntap Button_play\nwait 2\nswap hint\nswap hint\ndump\n";
    LabRun run = lab("script " + shellQuoted(folder + "/steps.script") + " --store " + shellQuoted(store) +
                     " --assets " + shellQuoted(assets) + " --clock '2026-12-22 12:00:00'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    json_t* play = at(run.dumps[0], "play");
    ASSERT_TRUE(json_is_object(play)) << run.out;
    EXPECT_EQ(text(json_object_get(play, "state")), "failed");
    EXPECT_EQ(text(json_object_get(play, "fail_kind")), "stuck");
    // No move was made, so the loss cannot come from running out of moves; the three reshuffles
    // were used up first.
    EXPECT_EQ(integer(json_object_get(play, "moves_made")), 0);
    EXPECT_EQ(integer(json_object_get(play, "reshuffles")), 3);
}

}  // namespace
