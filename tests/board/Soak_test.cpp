// Soak: random accepted swaps on every level file there is (the test fixtures and the shipped
// levels, found by listing their folders, so a level added later is soaked too), several
// seeds each; after every swap the board must come to rest (after a lost level, once the
// play goes on). Files the level check refuses
// are passed over (other tests say why they are refused), and so is a level whose new pieces
// all have one colour: each refill lines up again, so by design it never rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardHarness.h"
#include "ObstacleSupport.h"
#include "RandomPlay.h"
#include "board/LevelsData.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using boardtest::BoardHarness;

std::vector<std::string> levelFiles() {
    std::vector<std::string> files;
    for (const std::string& dir : {std::string(SUGARY_FIXTURES) + "/levels",
                                   std::string(SUGARY_SOURCE_ASSETS) + "/Sugary_glen/levels"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".tmx") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool newPiecesHaveOneColour(const LevelInfo& info) {
    int colours = 0;
    for (int32_t w : info.colorProbability) colours += w > 0;
    return colours == 1;
}

constexpr int kSeeds = 4;
constexpr int kTurns = 8;

TEST(Soak, EveryTurnOnEveryLevelComesToRest) {
    platform::LogCapture quiet;  // content warnings of the fixtures are expected
    std::vector<std::string> files = levelFiles();
    int played = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        for (int s = 0; s < kSeeds; ++s) {
            long seed = 7919L * static_cast<long>(f + 1) + 104729L * s;
            // Levels 1 to 5 cover every gate of the specials a line may make.
            int levelNumber = 1 + static_cast<int>((f + static_cast<size_t>(s)) % 5);
            SCOPED_TRACE(files[f] + " seed " + std::to_string(seed) + " level " +
                         std::to_string(levelNumber));
            BoardHarness h;
            // Loaded by path as given: the harness' own loaders look in the fixture folder.
            BoardSession::seed(seed);
            BoardSession::setLevelNumber(levelNumber);
            if (!h.session.load(files[f], levelNumber, nullptr) || newPiecesHaveOneColour(*m_GameData)) break;
            ASSERT_TRUE(h.settle(120.f)) << "the starting board never came to rest";
            ++played;
            for (int turn = 0; turn < kTurns; ++turn) {
                SCOPED_TRACE(turn);
                int col = 0, row = 0, dir = 0;
                if (!boardtest::pickSwap(h, &col, &row, &dir)) break;
                ASSERT_TRUE(h.session.waitUntilTouchable(5));
                h.swap(col, row, dir);
                ASSERT_TRUE(h.settle(120.f)) << "swap (" << col << "," << row << ") dir " << dir;
                // A monster that escaped or a time bomb that went off lost the level: the bomb
                // flies off the board. Play on as the play screen's continue does.
                if (h.board()->monsterEscaped || h.board()->bombExploded) {
                    boardtest::continueAfterFailure(h.board());
                    ASSERT_TRUE(h.settle(120.f));
                }
                ASSERT_TRUE(boardtest::eachElementAtRest(h));
            }
        }
    }
    // The folders were found and most of their levels load.
    EXPECT_GT(played, static_cast<int>(files.size()) * kSeeds / 2);
}

}  // namespace
