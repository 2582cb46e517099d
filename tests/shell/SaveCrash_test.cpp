// A save killed half-way: a child process saves the progress over and over and is killed
// with SIGKILL at varied moments. Every reopen must find one complete save, the last one
// the child finished or the one it was writing, with every key from that same save; and
// the backup beside it must be a complete save too, that one or the one before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenResult;

namespace {

// Save number g: every stored global is derived from g, so a mix of two saves shows.
void setGeneration(int g) {
    g_nCoin = g;
    g_nLevelLayerPos = -g;
    g_nTime = g % 9000;
    sign_index = g;
    star_index = 2 * g;
    g_nAvailableLevelIndex = kLevelCount;
    for (int i = 0; i < kLevelCount; ++i) {
        g_nHighScore[i] = g * 1000 + i;
        g_nLevelStars[i] = (g + i) % 4;
    }
    for (int i = 0; i < kInGameBoosterCount; ++i) g_nBoosterCount[i] = g + i;
    d_ms.slots[2].progress = g;
}

// The save number every checked key agrees on, or -1 (with the first disagreement).
int generationOf(const platform::KeyValueStore& store, std::string& disagreement) {
    const int g = store.getIntegerForKey("coin", -1);
    auto agree = [&](const std::string& key, int value, int expected) {
        if (value == expected || !disagreement.empty()) return;
        disagreement = key + " is " + std::to_string(value) + ", save " + std::to_string(g) + " wrote " +
                       std::to_string(expected);
    };
    agree("LevelLayerPos", store.getIntegerForKey("LevelLayerPos", 1), -g);
    agree("nTime", store.getIntegerForKey("nTime", -1), g % 9000);
    agree("sign_index", store.getIntegerForKey("sign_index", -1), g);
    agree("star_cnt", store.getIntegerForKey("star_cnt", -1), 2 * g);
    agree("HighScoreOf_0", store.getIntegerForKey("HighScoreOf_0", -1), g * 1000);
    agree("HighScoreOf_199", store.getIntegerForKey("HighScoreOf_199", -1), g * 1000 + 199);
    agree("LevelStarsOf_100", store.getIntegerForKey("LevelStarsOf_100", -1), (g + 100) % 4);
    agree("BoosterCount_4", store.getIntegerForKey("BoosterCount_4", -1), g + 4);
    std::vector<uint8_t> today = store.getDataForKey("today");
    DailyQuestRecord quests;
    quests.fromBytes(today.data(), static_cast<int>(today.size()));
    agree("today", quests.slots[2].progress, g);
    return disagreement.empty() ? g : -1;
}

// Saves numbers first, first + 1, ... forever, writing one byte to `done` after each.
[[noreturn]] void saveForever(const std::string& path, int first, int done) {
    StoreOpenResult opened = SqliteStore::open(path);
    if (!opened.store) _exit(3);
    platform::KeyValueStore::setInstance(std::move(opened.store));
    GameApp app;
    for (int g = first;; ++g) {
        setGeneration(g);
        if (!app.saveSetting()) _exit(4);
        char byte = 1;
        if (write(done, &byte, 1) != 1) _exit(5);
    }
}

TEST(SaveCrashTest, AKilledSaveLeavesTheLastCompleteSave) {
    std::string pattern = (fs::temp_directory_path() / "savecrash-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    const std::string path = folder + "/progress.db";
    int saved = 0;  // the save number on disk after the last round

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            saveForever(path, saved + 1, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Let it finish a few saves, timing them, then kill it at a different point of a
        // later save each round (a tenth further in each time).
        using Steady = std::chrono::steady_clock;
        const int waitFor = 2 + round % 3;
        int finished = 0;
        char byte;
        Steady::time_point previous{}, last = Steady::now();
        while (finished < waitFor && read(pipeEnds[0], &byte, 1) == 1) {
            previous = last;
            last = Steady::now();
            ++finished;
        }
        const auto killAt = last + (last - previous) * ((round % 10) + 0.5) / 10;
        while (Steady::now() < killAt) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own, status " << status;
        while (read(pipeEnds[0], &byte, 1) == 1) ++finished;  // saves acknowledged before the kill
        close(pipeEnds[0]);
        ASSERT_GE(finished, waitFor);

        StoreOpenResult reopened = SqliteStore::open(path);
        ASSERT_EQ(reopened.status, StoreOpenResult::Status::Opened) << reopened.message;
        std::string disagreement;
        const int found = generationOf(*reopened.store, disagreement);
        ASSERT_GE(found, 0) << disagreement;
        // Every acknowledged save is there; the one being written may or may not be.
        EXPECT_GE(found, saved + finished);
        EXPECT_LE(found, saved + finished + 1);
        saved = found;

        StoreOpenResult backup =
            SqliteStore::open(SqliteStore::backupPathFor(path), SqliteStore::Mode::LookOnly);
        ASSERT_EQ(backup.status, StoreOpenResult::Status::Opened) << backup.message;
        std::string backupDisagreement;
        const int backupSave = generationOf(*backup.store, backupDisagreement);
        ASSERT_GE(backupSave, 0) << backupDisagreement;
        EXPECT_GE(backupSave, found - 1);
        EXPECT_LE(backupSave, found);
    }
    fs::remove_all(folder);
}

}  // namespace
