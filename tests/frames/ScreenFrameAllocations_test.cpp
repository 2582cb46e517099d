// A still frame of every screen of the first loop, logic and drawing together, makes no heap
// allocation: the map, the play screen at rest, the pause dialog and the level complete
// dialog, each drawn by the software renderer into an offscreen picture of the design size
// as the game draws it. A still frame steps and draws what already runs; a frame in which the
// game starts something new (a cloud of the map turning back, the board's hint) makes the
// actions it starts, and is not one. The whole game runs once for the suite, on the same
// script as the frame benchmarks (BM_ScreenFrame).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ScreenFrames.h"
#include "platform/ActionManager.h"
#include "platform/Director.h"

namespace {

constexpr int kSettleFrames = 150;  // its first seconds make its pictures and texts, a pulse's sizes too
constexpr int kFrames = 120;
constexpr size_t kLeastStillFrames = 60;  // most frames of a screen at rest are still

class ScreenFrameAllocations : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        if (s_ran) return;
        s_ran = true;
        ScreenFrames game(512, 911);
        if (!game.ok()) {
            s_error = "no offscreen picture: " + game.error();
            return;
        }
        game.setDrawing(false);
        int code = game.run(kScreenFramesScript, [&](const std::string& screen) {
            game.setDrawing(true);
            for (int i = 0; i < kSettleFrames; ++i) game.frame();
            std::vector<long>& made = s_allocations[screen];
            platform::ActionManager* actions = platform::Director::getInstance()->getActionManager();
            for (int i = 0; i < kFrames; ++i) {
                long before = allocationCount();
                unsigned long started = actions->getActionsStarted();
                game.frame();
                if (actions->getActionsStarted() == started) made.push_back(allocationCount() - before);
            }
            game.setDrawing(false);
        });
        if (code != 0) s_error = "the screen script stopped with exit code " + std::to_string(code);
    }

    static inline bool s_ran = false;
    static inline std::string s_error;
    static inline std::map<std::string, std::vector<long>> s_allocations;
};

TEST_P(ScreenFrameAllocations, AStillFrameMakesNone) {
    ASSERT_TRUE(s_error.empty()) << s_error;
    auto it = s_allocations.find(GetParam());
    ASSERT_NE(it, s_allocations.end()) << "the script never reached " << GetParam();
    ASSERT_GE(it->second.size(), kLeastStillFrames) << GetParam() << " was hardly ever still";
    for (size_t frame = 0; frame < it->second.size(); ++frame)
        EXPECT_EQ(it->second[frame], 0) << GetParam() << ", still frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFrameAllocations,
                         ::testing::Values("map", "play", "pause", "complete"));

}  // namespace
