// Every seed of every fuzz harness, and every input a fuzzer ever crashed on (kept under
// tests/fixtures/fuzz/<harness>/), goes through its harness on every test run. Under the
// sanitizer build a crash found once stays found. A fresh save made by the game seeds the
// store harness, which also checks that the save reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "FuzzTargets.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SUGARY_SOURCE_DIR;

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The files a pattern "FOLDER/*SUFFIX" of seeds.txt names.
std::vector<fs::path> expand(const std::string& pattern) {
    std::vector<fs::path> found;
    const size_t star = pattern.find("/*");
    if (star == std::string::npos) return found;
    const fs::path folder = kSource / pattern.substr(0, star);
    const std::string suffix = pattern.substr(star + 2);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// Harness name to its seed files, from seeds.txt, plus the kept crashes.
std::map<std::string, std::vector<fs::path>> inputsByHarness() {
    std::map<std::string, std::vector<fs::path>> inputs;
    std::ifstream list(kSource / "tests/fuzz/seeds.txt");
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, pattern;
        words >> name;
        auto& files = inputs[name];
        while (words >> pattern)
            for (const fs::path& p : expand(pattern)) files.push_back(p);
    }
    for (auto& [name, files] : inputs)
        for (const fs::path& p : expand("tests/fixtures/fuzz/" + name + "/*")) files.push_back(p);
    return inputs;
}

const fuzz::Target* harness(const std::string& name) {
    for (const fuzz::Target& t : fuzz::targets())
        if (name == t.name) return &t;
    return nullptr;
}

TEST(FuzzReplay, EveryHarnessHasSeedsAndEverySeedAndKeptCrashRunsCleanly) {
    auto inputs = inputsByHarness();
    for (const fuzz::Target& t : fuzz::targets()) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(inputs.count(t.name)) << "seeds.txt has no line for the harness";
        if (std::string(t.name) != "store") {
            EXPECT_FALSE(inputs[t.name].empty()) << "no seed files";
        }
    }
    for (const auto& [name, files] : inputs) {
        const fuzz::Target* t = harness(name);
        ASSERT_NE(t, nullptr) << "seeds.txt names an unknown harness " << name;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            std::vector<uint8_t> bytes = readBytes(file);
            EXPECT_EQ(t->run(bytes.data(), bytes.size()), 0);
        }
    }
}

TEST(FuzzReplay, EmptyAndTinyInputsAreRefusedQuietly) {
    const uint8_t bytes[] = {0xff, '<', '{', '\n'};
    for (const fuzz::Target& t : fuzz::targets()) {
        SCOPED_TRACE(t.name);
        for (size_t n = 0; n <= sizeof bytes; ++n) EXPECT_EQ(t.run(bytes, n), 0);
    }
}

// The game starts on the store file `file` and saves with `coins` coins.
void gameSavesCoins(const fs::path& file, int coins) {
    platform::StoreOpenResult opened = platform::SqliteStore::open(file.string());
    ASSERT_TRUE(opened.store) << opened.message;
    platform::KeyValueStore::setInstance(std::move(opened.store));
    GameApp app;
    app.loadSetting();
    g_nCoin = coins;
    ASSERT_TRUE(app.saveSetting());
}

TEST(FuzzReplay, AFreshSaveSeedsTheStoreHarnessAndReadsBack) {
    const fs::path folder = fs::temp_directory_path() / ("sugary-fuzz-seed-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    platform::Clock::useVirtual(1.7e9);
    ASSERT_NO_FATAL_FAILURE(gameSavesCoins(file, 4242));
    platform::KeyValueStore::useMemoryBackend();
    platform::Clock::useReal();
    std::vector<uint8_t> save = readBytes(file);
    ASSERT_GT(save.size(), 100u);
    // The harness aborts when a save it made does not read back; a clean return is the check.
    EXPECT_EQ(fuzz::store(save.data(), save.size()), 0);
    fs::remove_all(folder);
}

// Found by the store fuzzer: a save whose key index is damaged (two rows under one key)
// passed the quick check, the game's next save scrambled its table, and the start after that
// set the progress just saved aside. Now the file is checked whole (its index rebuilt when the
// table allows): it is set aside before the save, so the save itself is kept.
TEST(FuzzReplay, WhatTheGameSavesIntoAFileWithADamagedKeyIndexIsThereAtTheNextStart) {
    const fs::path folder = fs::temp_directory_path() / ("sugary-fuzz-index-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    fs::copy_file(kSource / "tests/fixtures/fuzz/store/index_damaged.db", file);
    platform::Clock::useVirtual(1.7e9);
    ASSERT_NO_FATAL_FAILURE(gameSavesCoins(file, 4242));
    platform::KeyValueStore::useMemoryBackend();
    platform::StoreOpenResult next = platform::SqliteStore::open(file.string());
    platform::Clock::useReal();
    ASSERT_TRUE(next.store) << next.message;
    EXPECT_EQ(next.status, platform::StoreOpenResult::Status::Opened) << next.message;
    EXPECT_EQ(next.store->getIntegerForKey("coin", -1), 4242);
    fs::remove_all(folder);
}

}  // namespace

namespace {

// The whole-game harness reads three bytes a step after its first byte; what each byte means.
TEST(FuzzReplay, TheWholeGameHarnessTurnsBytesIntoScriptSteps) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string step;
    };
    const Case cases[] = {
        {{0, 0, 40, 0}, "wait 2.00"},       {{0, 1, 0, 0}, "tap Button_play"},
        {{0, 2, 100, 255}, "tap 200,911"},  {{0, 3, 10, 0}, "drag 20,0 70,0"},
        {{0, 4, 3, 4}, "swap 3,4,1"},       {{0, 5, 9, 9}, "swap hint"},
        {{0, 6, 1, 0}, "key back"},         {{0, 6, 2, 0}, "key menu"},
        {{0, 7, 6, 10}, "clock +600"},      {{0, 8, 1, 0}, "restart"},
        {{0, 8, 0, 2}, "restart +1200"},    {{0, 9, 0, 0}, "dump"},
        {{0, 1, 39 + 22, 0}, "tap onNext"},  // names wrap around
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fuzz::gameScript(c.bytes.data(), c.bytes.size()), "wait 3.6\n" + c.step + "\n");
    }
    std::vector<uint8_t> many(1 + 3 * 50, 9);
    const std::string script = fuzz::gameScript(many.data(), many.size());
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 41) << "the loading wait and 40 steps";
}

}  // namespace
