// Tests that run `sugary-lab` on files of their own: each case gets a fresh folder (CTest runs
// cases side by side) with its save at "progress.db", and the folder goes when the case ends.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LabRun.h"

namespace testsupport {

class LabFolderTest : public ::testing::Test {
protected:
    // `prefix` names the folder under the temporary directory, to tell whose it is.
    explicit LabFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no folder for the test at " << pattern;
        folder = pattern;
        store = folder + "/progress.db";
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::string folder, store;

private:
    std::string prefix_;
};

// The dumps of a `sugary-lab script` run, one JSON document a line of its output.
inline std::vector<rapidjson::Document> scriptDumps(const std::string& out) {
    std::vector<rapidjson::Document> dumps;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        dumps.push_back(parseJson(out.substr(start, end - start)));
    return dumps;
}

// `sugary-lab ARGS` for a script that must finish: its dumps.
inline std::vector<rapidjson::Document> runScript(const std::string& args) {
    LabRun ran = runLab(args);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    return scriptDumps(ran.out);
}

}  // namespace testsupport
