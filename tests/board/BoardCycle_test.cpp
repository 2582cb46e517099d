// The board cycle, stepped frame by frame: when a turn ends, the praise for the cells it
// cleared, the merge sounds of a cascade, and the obstacles' turn after a turn with clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoardHarness.h"
#include "platform/Audio.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// Records the sound ids the board asks for while alive.
struct SoundLog {
    platform::RecordingAudioBackend* audio;
    SoundLog() {
        auto owned = std::make_unique<platform::RecordingAudioBackend>();
        audio = owned.get();
        platform::Audio::setBackend(std::move(owned));
    }
    ~SoundLog() { platform::Audio::setBackend(std::make_unique<platform::RecordingAudioBackend>()); }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const std::string& call : audio->calls()) {
            size_t at = call.rfind(" id=");
            if (at != std::string::npos) out.push_back(atoi(call.c_str() + at + 4));
        }
        return out;
    }
    int count(int id) const {
        auto all = ids();
        return static_cast<int>(std::count(all.begin(), all.end(), id));
    }
};

TEST(BoardCycle, PraiseByTheCellsClearedInTheTurn) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        int col, row, dir;
        int praiseSound;  // 0: none
    } cases[] = {
        {"one line of three", {"3 4 5 6 3", "2 5 1 4 5", "1 1 2 3 6"}, 2, 1, 2, 0},
        {"two lines of three: six cells", {"3 4 5 6 3", "2 2 1 4 5", "1 1 2 3 6"}, 2, 1, 2, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundLog sounds;
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("praise", BoardPlan(c.board), 10)) << h.lastError;
        ASSERT_TRUE(h.swap(c.col, c.row, c.dir));
        ASSERT_TRUE(h.settle());
        for (int praise = 27; praise <= 30; ++praise)
            EXPECT_EQ(sounds.count(praise), praise == c.praiseSound ? 1 : 0);
        EXPECT_TRUE(h.board()->clearedCells.empty()) << "the turn's list is emptied at its end";
        EXPECT_EQ(h.board()->basketTurns, 1) << "one turn with clears";
    }
}

// Every edge of the praise table: the number of cells the turn cleared picks one of four
// praise sounds, or none below six.
TEST(BoardCycle, PraiseSoundAtEachEdgeOfTheTable) {
    struct Case {
        size_t cleared;
        int praiseSound;  // 0: none
    } cases[] = {{0, 0},   {5, 0},   {6, 27},  {9, 27},  {10, 28},
                 {13, 28}, {14, 29}, {17, 29}, {18, 30}, {40, 30}};
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("praise_table", BoardPlan({"3 4 5", "2 5 1", "1 6 2"}), 10)) << h.lastError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        SoundLog sounds;
        h.board()->clearedCells.assign(c.cleared, 0);
        h.board()->detect_Msg();
        for (int praise = 27; praise <= 30; ++praise)
            EXPECT_EQ(sounds.count(praise), praise == c.praiseSound ? 1 : 0) << "sound " << praise;
    }
}

TEST(BoardCycle, CascadeMergeSoundsCountUpWithinATurn) {
    SoundLog sounds;
    BoardHarness h;
    // The swap clears a line of three; the piece falling after it completes a line of four.
    ASSERT_TRUE(
        h.loadPlan("cascade_sounds", BoardPlan({"3 4 1 5 6", "4 5 2 6 3", "5 6 3 2 4", "1 1 2 1 3"}), 2));
    ASSERT_TRUE(h.swap(3, 1, 3));
    ASSERT_TRUE(h.settle());
    std::vector<int> merges;
    for (int id : sounds.ids())
        if (id >= 1 && id <= 9) merges.push_back(id);
    EXPECT_EQ(merges, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.board()->cascadeCount, 0) << "a new turn starts counting again";
    EXPECT_EQ(h.board()->matchCount, 2);
}

TEST(BoardCycle, ATurnEndsAfterAFifthOfASecondOfStillness) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("turn_end", BoardPlan({"3 4 5 6 3", "2 5 1 4 5", "1 1 2 3 6"}), 10));
    ASSERT_TRUE(h.session.waitUntilTouchable(5));
    ASSERT_TRUE(h.swap(2, 1, 2));
    h.frames(1);  // the swapped pieces are moving: the board is not still
    GameBoard* b = h.board();
    ASSERT_EQ(b->stillTime, 0);
    // Step to the first still frame (nothing to fill, clear or wait for), then count the
    // frames until the turn ends.
    for (int frames = 0; b->stillTime == 0; ++frames) {
        ASSERT_LT(frames, 600) << "the board never came to rest";
        h.frames(1);
    }
    int stillFrames = 1;
    while (b->turnActive) {
        ASSERT_LT(stillFrames, 60) << "the turn never ended";
        EXPECT_GT(b->stillTime, 0) << "the board was still stirring";
        h.frames(1);
        ++stillFrames;
    }
    EXPECT_GE(stillFrames, 12);  // 12 frames are 0.2 s: the turn ends once more than that is still
    EXPECT_LE(stillFrames, 13);
}

TEST(BoardCycle, ARejectedSwapOpensNoTurnAndHoldsTheBoardHalfASecond) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("bounce", BoardPlan({"3 4 5 6 3", "2 5 1 4 5", "1 1 2 3 6"}), 10));
    ASSERT_TRUE(h.session.waitUntilTouchable(5));
    EXPECT_FALSE(h.swap(0, 2, 4));
    GameBoard* b = h.board();
    EXPECT_EQ(b->turnActive, 0);
    EXPECT_TRUE(b->busy);
    h.frames(29);
    EXPECT_TRUE(b->busy);
    h.frames(2);
    EXPECT_FALSE(b->busy);
    EXPECT_EQ(b->basketTurns, 0);
}

}  // namespace
