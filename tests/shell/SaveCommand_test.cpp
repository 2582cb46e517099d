// `sugary-lab save`: a first start written by "save init" shows the starting state in
// "save show"; "save set" changes one known scalar and refuses anything else with exit 2
// and no change; a damaged save is set aside with a notice.
#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LabRun {
    int exitCode = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class SaveCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "savecmd-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store = folder + "/progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    LabRun lab(const std::vector<std::string>& args) {
        std::string command = shellQuoted(SUGARY_LAB_EXE) + " save";
        for (const auto& a : args) command += " " + shellQuoted(a);
        command += " --store " + shellQuoted(store) + " >" + shellQuoted(folder + "/out") + " 2>" +
                   shellQuoted(folder + "/err");
        LabRun run;
        int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = slurp(folder + "/out");
        run.err = slurp(folder + "/err");
        return run;
    }

    // The "keys" object of `save show`, owned by the returned handle.
    std::unique_ptr<json_t, decltype(&json_decref)> show() {
        LabRun run = lab({"show"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        json_error_t error;
        json_t* root = json_loads(run.out.c_str(), 0, &error);
        EXPECT_NE(root, nullptr) << error.text << "\n" << run.out;
        return {root, &json_decref};
    }
    static json_t* keyOf(json_t* root, const char* key) {
        return json_object_get(json_object_get(root, "keys"), key);
    }

    std::string folder, store;
};

TEST_F(SaveCommandTest, AFirstStartShowsTheStartingStateAndToday) {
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
        ASSERT_TRUE(json_is_integer(count)) << booster;
        EXPECT_EQ(json_integer_value(count), 0) << booster;
    }
    tm first{}, last{};
    localtime_r(&before, &first);
    localtime_r(&after, &last);
    json_int_t day = json_integer_value(keyOf(root.get(), "day_recode"));
    EXPECT_TRUE(day == first.tm_mday || day == last.tm_mday) << day;

    json_t* saved = json_object_get(json_object_get(keyOf(root.get(), "time_recode"), "decoded"), "seconds");
    EXPECT_GE(json_integer_value(saved), before);
    EXPECT_LE(json_integer_value(saved), after);
    json_t* today = keyOf(root.get(), "today");
    EXPECT_EQ(json_integer_value(json_object_get(today, "bytes")), 100);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(today, "decoded"), "generated")), 0);
    EXPECT_EQ(json_array_size(json_object_get(json_object_get(today, "decoded"), "slots")), 3u);
}

TEST_F(SaveCommandTest, SetChangesOneKnownScalar) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    struct Change {
        const char* key;
        const char* value;
        json_t* (*expected)();
    };
    const Change changes[] = {
        {"coin", "1234", [] { return json_integer(1234); }},
        {"nTime", "-1800", [] { return json_integer(-1800); }},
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
        EXPECT_TRUE(json_equal(keyOf(root.get(), c.key), expected))
            << json_dumps(keyOf(root.get(), c.key), JSON_ENCODE_ANY);
        json_decref(expected);
    }
}

TEST_F(SaveCommandTest, SetRefusesWhatTheGameWouldNotReadAndChangesNothing) {
    ASSERT_EQ(lab({"init"}).exitCode, 0);
    const std::string saved = lab({"show"}).out;
    struct Refusal {
        std::vector<std::string> args;
        const char* says;
    };
    const Refusal refusals[] = {
        {{"set", "coins", "5"}, "not a key"},          {{"set", "HighScoreOf_200", "5"}, "not a key"},
        {{"set", "HighScoreOf_07", "5"}, "not a key"}, {{"set", "today", "1"}, "bytes"},
        {{"set", "time_recode", "0"}, "bytes"},        {{"set", "coin", "12abc"}, "integer"},
        {{"set", "coin", "99999999999"}, "integer"},   {{"set", "BGM", "yes"}, "boolean"},
        {{"set", "coin"}, "KEY and a VALUE"},          {{"wipe"}, "unknown action"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.args[0] + " " + (r.args.size() > 1 ? r.args[1] : ""));
        LabRun run = lab(r.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(lab({"show"}).out, saved);
}

TEST_F(SaveCommandTest, ADamagedSaveIsSetAsideAndShownEmpty) {
    const std::string garbage = "this is not a save\n";
    std::ofstream(store) << garbage;
    LabRun run = lab({"show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(slurp(aside[0].string()), garbage);
    EXPECT_NE(run.err.find(aside[0].string()), std::string::npos) << run.err;
    auto root = show();
    EXPECT_EQ(json_object_size(json_object_get(root.get(), "keys")), 0u);
}

}  // namespace
