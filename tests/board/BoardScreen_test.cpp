// The board stands alone: it includes nothing of the screens above it, and reaches the one it
// is shown on only through BoardScreen. A screen attached hears what the rules did and may hold
// the cycle, but the rules play the same game with it as with none.
#include "board/BoardScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardHarness.h"
#include "board/PlayedLevel.h"

namespace {

using boardtest::BoardHarness;

TEST(BoardStandsAlone, NoFileOfTheBoardIncludesThePlayScreenShellOrRewards) {
    const std::filesystem::path board =
        std::filesystem::path(SUGARY_FIXTURES) / ".." / ".." / "src" / "board";
    ASSERT_TRUE(std::filesystem::is_directory(board)) << board;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(board)) {
        std::ifstream in(entry.path());
        ++files;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.rfind("#include", 0) != 0) continue;
            for (const char* above : {"\"play/", "\"shell/", "\"rewards/", "\"host/", "\"lab/", "\"app/"})
                EXPECT_EQ(line.find(above), std::string::npos)
                    << entry.path().filename() << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(files, 20);
}

// A screen that notes what it is told and can hold the board's cycle.
struct RecordingScreen : BoardScreen {
    int moves = 0, scoreChanges = 0, targetsCleared = 0, hits = 0;
    bool holding = false;

    bool holdsCycle() const override { return holding; }
    void moveMade() override { ++moves; }
    void scoreChanged() override { ++scoreChanges; }
    void targetCleared(int, int, int, int) override { ++targetsCleared; }
    void elementHit(int) override { ++hits; }
};

struct Played {
    std::vector<std::string> grid;
    int score = 0;
};

// Five hint swaps on the fixture level, each to rest.
Played playFiveHints(RecordingScreen* screen) {
    BoardHarness h;
    EXPECT_TRUE(h.load("fire_bench_play.tmx", 10, 3));
    BoardScreen::attach(screen);
    Played p;
    for (int turn = 0; turn < 5; ++turn) {
        EXPECT_TRUE(h.session.waitUntilTouchable());
        auto best = h.board()->rankedTips(1);
        if (best.empty()) break;
        EXPECT_TRUE(h.swap(best[0].cell % 11, best[0].cell / 11, best[0].dir));
        EXPECT_TRUE(h.settle());
    }
    p.grid = BoardSession::gridRows(h.board());
    p.score = g_nScore;
    BoardScreen::attach(nullptr);
    return p;
}

TEST(BoardScreen, AScreenAttachedHearsTheMovesAndScoreButChangesNoRule) {
    EXPECT_FALSE(BoardScreen::isAttached());
    Played alone = playFiveHints(nullptr);
    RecordingScreen screen;
    Played shown = playFiveHints(&screen);
    EXPECT_EQ(shown.grid, alone.grid);
    EXPECT_EQ(shown.score, alone.score);
    EXPECT_GT(alone.score, 0);
    EXPECT_EQ(screen.moves, 5);
    EXPECT_GT(screen.scoreChanges, 0);
    EXPECT_GE(screen.hits, screen.targetsCleared);
    EXPECT_GT(screen.targetsCleared, 0) << "every cleared piece is offered to the targets";
}

TEST(BoardScreen, AScreenThatHoldsTheCycleKeepsTheBoardWaiting) {
    BoardHarness h;
    ASSERT_TRUE(h.load("fire_bench_play.tmx", 10, 3));
    ASSERT_TRUE(h.session.waitUntilTouchable());
    RecordingScreen screen;
    BoardScreen::attach(&screen);
    auto best = h.board()->rankedTips(1);
    ASSERT_FALSE(best.empty());
    ASSERT_TRUE(h.swap(best[0].cell % 11, best[0].cell / 11, best[0].dir));
    screen.holding = true;
    h.frames(600);
    EXPECT_NE(h.board()->turnActive, 0) << "held ten seconds, the turn cannot have ended";
    screen.holding = false;
    EXPECT_TRUE(h.settle());
    EXPECT_EQ(h.board()->turnActive, 0);
    BoardScreen::attach(nullptr);
}

}  // namespace
