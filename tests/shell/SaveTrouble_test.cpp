// Saves that fail (here a file size limit, as a full disk would): the player's coins stay in
// the game, the real reason goes to standard error once, a notice stays on screen across
// scene changes, the save is tried again every few seconds, and the first try that goes
// through keeps everything. A scripted game whose saves fail exits with 1.
#include "shell/SaveTrouble.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../platform/StoreTestSupport.h"
#include "../support/LabRun.h"
#include "ShellTestSupport.h"
#include "platform/Scene.h"
#include "platform/SqliteStore.h"
#include "shell/StoreOption.h"

namespace {

using platform::SqliteStore;

// A file size limit for this process, with its signal ignored as the game sets it up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { lift(); }
    void lift() {
        if (m_lifted) return;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
        m_lifted = true;
    }

private:
    rlimit m_saved{};
    void (*m_previous)(int) = SIG_DFL;
    bool m_lifted = false;
};

class SaveTroubleTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        resetSaveTrouble();
        path = folder.file("progress.db");
        platform::StoreOpenResult opened = SqliteStore::open(path);
        ASSERT_TRUE(opened.store) << opened.message;
        platform::KeyValueStore::setInstance(std::move(opened.store));
        ASSERT_TRUE(app->saveSetting());
        notices = std::tmpfile();
        setStoreNotices("sugary", notices);
    }
    void TearDown() override {
        setStoreNotices("sugary", stderr);
        std::fclose(notices);
        resetSaveTrouble();
        ShellTest::TearDown();
        platform::KeyValueStore::useMemoryBackend();
    }
    std::string noticesSoFar() {
        std::fflush(notices);
        std::rewind(notices);
        std::string text;
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, notices)) > 0;) text.append(buffer, n);
        return text;
    }
    bool noticeShown() {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        platform::Node* notice = scene ? scene->getChildByName(kSaveProblemNoticeName) : nullptr;
        return notice && notice->isVisible();
    }
    int storedCoins() {
        platform::StoreOpenResult look = SqliteStore::open(path, SqliteStore::Mode::LookOnly);
        return look.store ? look.store->getIntegerForKey("coin", -1) : -1;
    }
    static int lines(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    storetest::TempFolder folder;
    std::string path;
    FILE* notices = nullptr;
};

TEST_F(SaveTroubleTest, AFailedSaveIsToldShownAndTriedAgainUntilItGoesThrough) {
    platform::Director::getInstance()->runWithScene(platform::Scene::create());
    FileSizeLimit limit(4096);
    g_nCoin = 201100;  // a coin pack just bought
    EXPECT_FALSE(app->saveSetting());
    EXPECT_TRUE(savesFailing());
    const std::string told = noticesSoFar();
    EXPECT_EQ(lines(told, "sugary: the progress could not be saved to '" + path + "'"), 1) << told;
    EXPECT_NE(told.find("File too large"), std::string::npos) << told;
    EXPECT_NE(told.find("tries again"), std::string::npos) << told;
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(g_nCoin, 201100) << "the progress stays in the game";

    // The notice follows the player to the next screen; the tries go on, said only once.
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    seconds(2 * kSaveRetrySeconds + 1);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(lines(noticesSoFar(), "could not be saved"), 1) << noticesSoFar();
    EXPECT_EQ(storedCoins(), 888);

    // Room again: the next try keeps everything and the notice goes.
    limit.lift();
    seconds(kSaveRetrySeconds + 1);
    EXPECT_FALSE(savesFailing());
    EXPECT_FALSE(noticeShown());
    EXPECT_NE(noticesSoFar().find("sugary: the progress is saved again"), std::string::npos)
        << noticesSoFar();
    EXPECT_EQ(storedCoins(), 201100);
    EXPECT_TRUE(anySaveFailed());
}

TEST(SaveTroubleLab, AScriptedGameWhoseSavesFailExitsWithOneAndSaysWhy) {
    storetest::TempFolder folder;
    const std::string store = folder.file("progress.db");
    const std::string at = " --store " + testsupport::shellQuoted(store);
    for (std::string step : {"init", "set AvailableLevelIndex 7", "set sign_flag true", "set cj_cnt_1 0"})
        ASSERT_EQ(testsupport::runLab("save " + step + at).exitCode, 0) << step;
    const std::string script = std::string(SUGARY_FIXTURES) + "/../rewards/scripts/buy_coin_pack.txt";
    testsupport::LabRun run = testsupport::runProgram(
        "prlimit", "--fsize=4096 " + testsupport::shellQuoted(SUGARY_LAB_EXE) + " script " +
                       testsupport::shellQuoted(script) + at + " --host succeed");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("sugary-lab script: the progress could not be saved"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"coins\":201888"), std::string::npos) << "the game still shows the pack";
}

}  // namespace
