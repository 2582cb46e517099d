// `sugary-lab save`: a first start written by "save init" shows the starting state in
// "save show"; "save set" changes one known scalar and refuses anything else with exit 2
// and no change; "save show" never changes a file; a stray row costs nothing, a bad value
// only its key; a damaged save is set aside by a start, with the previous save in its place.
#include <gtest/gtest.h>
#include <jansson.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/LabFolderTest.h"
#include "../support/LabRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::LabRun;
using testsupport::readAll;
using testsupport::shellQuoted;

// Each test drives the lab tool through lab() on a store in its own folder, and checks the exit
// code, the error text and what show prints. Nothing but the files in that folder carries over
// from one run to the next, so the order of runs is the story being tested. "init" stands for a
// start of the game followed by a save.
class SaveCommandTest : public testsupport::LabFolderTest {
protected:
    SaveCommandTest() : LabFolderTest("savecmd") {}

    // The arguments {"set", "coin", "5"} become "save set coin 5 --store" and the store's path.
    // Each argument is quoted, so one with spaces or shell characters still reaches the tool as a
    // single word.
    LabRun lab(const std::vector<std::string>& args) {
        std::string command = "save";
        for (const auto& a : args) command += " " + shellQuoted(a);
        return testsupport::runLab(command + " --store " + shellQuoted(store));
    }

    // The "keys" object of `save show`, owned by the returned handle.
    std::unique_ptr<json_t, decltype(&json_decref)> show() {
        // Problems are reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value. The handle is null if the output was not JSON.
        LabRun run = lab({"show"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        json_error_t error;
        json_t* root = json_loads(run.out.c_str(), 0, &error);
        EXPECT_NE(root, nullptr) << error.text << "\n" << run.out;
        return {root, &json_decref};
    }
    // The result is borrowed from root and must not be released or used after it. A key that is
    // absent gives null, which json_integer_value() reads as 0.
    static json_t* keyOf(json_t* root, const char* key) {
        return json_object_get(json_object_get(root, "keys"), key);
    }
};

TEST_F(SaveCommandTest, AFirstStartShowsTheStartingStateAndToday) {
    // The clock is read on both sides of the run, so the saved time and day can be checked against
    // a range and not one exact moment.
    const time_t before = time(nullptr);
    LabRun init = lab({"init"});
    const time_t after = time(nullptr);
    ASSERT_EQ(init.exitCode, 0) << init.err;
    auto root = show();
    ASSERT_TRUE(root);

    EXPECT_EQ(json_integer_value(keyOf(root.get(), "coin")), 888);
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "nTime")), 9000);
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "AvailableLevelIndex")), 1);
    EXPECT_TRUE(json_is_true(keyOf(root.get(), "BGM")));
    EXPECT_TRUE(json_is_true(keyOf(root.get(), "Effect")));
    for (const char* booster :
         {"BoosterCount_0", "BoosterCount_1", "BoosterCount_2", "BoosterCount_3", "BoosterCount_4",
          "g_nBoosterBFCount_0", "g_nBoosterBFCount_1", "g_nBoosterBFCount_2"}) {
        json_t* count = keyOf(root.get(), booster);
        // The type is checked first because an absent key would also read as 0 and pass the
        // comparison below.
        ASSERT_TRUE(json_is_integer(count)) << booster;
        EXPECT_EQ(json_integer_value(count), 0) << booster;
    }
    tm first{}, last{};
    localtime_r(&before, &first);
    localtime_r(&after, &last);
    json_int_t day = json_integer_value(keyOf(root.get(), "day_recode"));
    // A run that crosses midnight may save either day: started late on the 31st and finished on
    // the 1st, both 31 and 1 are right.
    EXPECT_TRUE(day == first.tm_mday || day == last.tm_mday) << day;

    // time_recode is stored as bytes, so its number is found in the decoded part that show adds,
    // not in the key itself.
    json_t* saved = json_object_get(json_object_get(keyOf(root.get(), "time_recode"), "decoded"), "seconds");
    EXPECT_GE(json_integer_value(saved), before);
    EXPECT_LE(json_integer_value(saved), after);
    json_t* today = keyOf(root.get(), "today");
    EXPECT_EQ(json_integer_value(json_object_get(today, "bytes")), 100);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(today, "decoded"), "generated")), 0);
    EXPECT_EQ(json_array_size(json_object_get(json_object_get(today, "decoded"), "slots")), 3u);
}

// The changes pile up in one store. Coin goes to 1234 and later to 0, which shows that zero is
// written as a value like another.
TEST_F(SaveCommandTest, SetChangesOneKnownScalar) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    struct Change {
        const char* key;
        const char* value;
        // A function, not a value, so that each round makes its own JSON reference and releases it
        // after the comparison.
        json_t* (*expected)();
    };
    // Some of these sit on the last allowed value: level 200 and HighScoreOf_199. The next test
    // shows that 201 and HighScoreOf_200 are refused.
    const Change changes[] = {
        {"coin", "1234", [] { return json_integer(1234); }},
        {"nTime", "1800", [] { return json_integer(1800); }},
        {"coin", "0", [] { return json_integer(0); }},
        {"AvailableLevelIndex", "200", [] { return json_integer(200); }},
        {"BGM", "false", [] { return json_false(); }},
        {"unlock_bt_7", "true", [] { return json_true(); }},
        {"HighScoreOf_199", "5", [] { return json_integer(5); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.key);
        LabRun run = lab({"set", c.key, c.value});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto root = show();
        json_t* expected = c.expected();
        // json_equal compares type as well as value, so a 1 stored where true belongs would fail,
        // and so would an absent key.
        EXPECT_TRUE(json_equal(keyOf(root.get(), c.key), expected))
            << json_dumps(keyOf(root.get(), c.key), JSON_ENCODE_ANY);
        json_decref(expected);
    }
}

TEST_F(SaveCommandTest, SetRefusesWhatTheGameWouldNotReadAndChangesNothing) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    // Taken once before all the refusals and compared once after them, so a change left behind by
    // one of them shows at the end.
    const std::string saved = lab({"show"}).out;
    struct Refusal {
        std::vector<std::string> args;
        const char* says;
    };
    // The refusals cover unknown names, keys that hold bytes, text that is not of the key's type,
    // a wrong command line and numbers out of range. HighScoreOf_07 fails although 7 is a level,
    // since the key must be spelled without the leading zero. 99999999999 is more than a 32-bit
    // integer can hold.
    const Refusal refusals[] = {
        {{"set", "coins", "5"}, "not a key"},
        {{"set", "HighScoreOf_200", "5"}, "not a key"},
        {{"set", "HighScoreOf_07", "5"}, "not a key"},
        {{"set", "today", "1"}, "bytes"},
        {{"set", "time_recode", "0"}, "bytes"},
        {{"set", "coin", "12abc"}, "integer"},
        {{"set", "coin", "99999999999"}, "integer"},
        {{"set", "BGM", "yes"}, "boolean"},
        {{"set", "coin"}, "KEY and a VALUE"},
        {{"wipe"}, "unknown action"},
        // Values the game never gives a key, with the range it does give.
        {{"set", "coin", "-5"}, "'coin' holds 0 or more in the game, not -5"},
        {{"set", "nTime", "-1800"}, "'nTime' holds 0 to 9000"},
        {{"set", "nTime", "9001"}, "'nTime' holds 0 to 9000"},
        {{"set", "AvailableLevelIndex", "0"}, "'AvailableLevelIndex' holds 1 to 200"},
        {{"set", "AvailableLevelIndex", "201"}, "1 to 200"},
        {{"set", "LevelStarsOf_3", "4"}, "'LevelStarsOf_3' holds 0 to 3"},
        {{"set", "BoosterCount_2", "-1"}, "0 or more"},
        {{"set", "cj_cnt_1", "9"}, "0 to 8"},
        {{"set", "ad_move", "6"}, "0 to 5"},
    };
    for (const auto& r : refusals) {
        // "wipe" comes without a second argument, so the trace looks at the size before reading
        // one.
        SCOPED_TRACE(r.args[0] + " " + (r.args.size() > 1 ? r.args[1] : ""));
        LabRun run = lab(r.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(lab({"show"}).out, saved);
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    // Files named "out" and "err" are left out, so a change in them does not count as a change to
    // the save.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "out" && entry.path().filename() != "err")
            files[entry.path().filename().string()] = readAll(entry.path().string());
    return files;
}

// Writes to the database directly, past the checks of "save set", to make states that the command
// would refuse or could not produce. The connection is closed before the tool next opens the file.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SaveCommandTest, ARowTheGameNeverReadsCostsNothingAndShowChangesNoFile) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    ASSERT_EQ(lab({"set", "coin", "99999"}).exitCode, 0);
    ASSERT_EQ(lab({"set", "AvailableLevelIndex", "40"}).exitCode, 0);
    // The row says it holds an integer, as the message expected below confirms, but its value is
    // text.
    runSql(store, "INSERT INTO kv VALUES('note', 1, 'hello')");
    // Read after the stray row is in, so the comparison covers what show does and nothing earlier.
    const auto before = folderBytes(folder);

    LabRun run = lab({"show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folderBytes(folder), before);
    json_error_t error;
    std::unique_ptr<json_t, decltype(&json_decref)> root(json_loads(run.out.c_str(), 0, &error),
                                                         &json_decref);
    ASSERT_TRUE(root) << error.text;
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "coin")), 99999);
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "AvailableLevelIndex")), 40);
    // The row is still listed, with the reason it cannot be read in place of a value.
    EXPECT_STREQ(json_string_value(json_object_get(keyOf(root.get(), "note"), "unreadable")),
                 "the text 'hello' where an integer belongs");

    // A start and a save keep the player's progress and write the stray row back as it was.
    run = lab({"init"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a row under a key the game never reads is no concern of the player";
    auto after = show();
    EXPECT_EQ(json_integer_value(keyOf(after.get(), "coin")), 99999);
    EXPECT_EQ(json_integer_value(keyOf(after.get(), "AvailableLevelIndex")), 40);
    // Still an object and not a plain number: the row came through the rewrite in its unreadable
    // form.
    EXPECT_TRUE(json_is_object(keyOf(after.get(), "note")));
    // The start's save also leaves a backup beside the store.
    EXPECT_EQ(fs::exists(store + ".backup"), true);
}

TEST_F(SaveCommandTest, ABadValueUnderAKeyTheGameReadsStartsAsItsDefaultWithOneLine) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    // A sound value that differs from the starting 0, so finding 4 at the end proves that the rest
    // of the save was kept.
    ASSERT_EQ(lab({"set", "sign_index", "4"}).exitCode, 0);
    // One value has the wrong type; the other is a number, but not one that stands for a boolean.
    runSql(store,
           "UPDATE kv SET value = 'lots' WHERE key = 'coin'; UPDATE kv SET value = 2 WHERE key = 'BGM'");
    LabRun run = lab({"init"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("sugary-lab: the saved value of 'coin' cannot be used (the text 'lots' where an "
                           "integer belongs); it starts as 888\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("'BGM' cannot be used (the number 2 where a boolean belongs); it starts as true"),
              std::string::npos)
        << run.err;
    // Two bad keys, two lines: nothing else is reported, and neither is reported twice.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    auto root = show();
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "coin")), 888);
    EXPECT_TRUE(json_is_true(keyOf(root.get(), "BGM")));
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "sign_index")), 4);
}

TEST_F(SaveCommandTest, ADamagedSaveIsOnlyReportedByShowAndSetAsideByTheGame) {
    const std::string garbage = "this is not a save\n";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the tool runs.
    std::ofstream(store) << garbage;
    LabRun run = lab({"show"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
    // The store is the only file there, with its bytes intact: show neither moved it aside nor
    // made a new save.
    EXPECT_EQ(folderBytes(folder), (std::map<std::string, std::string>{{"progress.db", garbage}}));

    run = lab({"init"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> aside;
    // Only the start of the name is known here, so the file is found by its prefix; rfind with
    // position 0 matches at the very beginning or not at all.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0)
            aside.push_back(entry.path());
    // Must hold before the first entry is read below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readAll(aside[0].string()), garbage);
    EXPECT_NE(run.err.find(aside[0].string()), std::string::npos) << run.err;
    auto root = show();
    // There was no earlier save to fall back on, so the start gives the starting 888.
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "coin")), 888);
}

// The whole previous save comes back, not just the changed key. Before the edit the store holds
// coin 4242 and sign_index 3, and its backup holds 4242 and 0; after the start both values are the
// backup's.
TEST_F(SaveCommandTest, ASaveChangedUnderTheGameGivesWayToThePreviousOne) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    ASSERT_EQ(lab({"set", "coin", "4242"}).exitCode, 0);
    ASSERT_EQ(lab({"set", "sign_index", "3"}).exitCode, 0);  // the previous save: coin 4242, sign_index 0
    // 12434 is an integer that coin may hold, so type and range give nothing away; only the check
    // stored for the key no longer fits. A value of the wrong type, as in the test of bad values
    // above, costs just its own key.
    runSql(store, "UPDATE kv SET value = 12434 WHERE key = 'coin'");
    const auto before = folderBytes(folder);

    LabRun look = lab({"show"});
    // Unlike the damaged file without a backup, this one lets show succeed, since there is a
    // previous save to print.
    ASSERT_EQ(look.exitCode, 0) << look.err;
    EXPECT_NE(look.err.find("previous save"), std::string::npos) << look.err;
    // Falling back is only for display here; the files are replaced by the start that follows.
    EXPECT_EQ(folderBytes(folder), before);

    LabRun init = lab({"init"});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_NE(init.err.find("'coin' does not match its check"), std::string::npos) << init.err;
    EXPECT_NE(init.err.find("previous save"), std::string::npos) << init.err;
    auto root = show();
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "coin")), 4242);
    // A repair of coin alone would have left 3 here.
    EXPECT_EQ(json_integer_value(keyOf(root.get(), "sign_index")), 0);
}

}  // namespace
