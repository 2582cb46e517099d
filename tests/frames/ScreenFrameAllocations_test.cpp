// No frame of a screen at rest makes a heap allocation: the map, the play screen at rest, the
// pause dialog and the level complete dialog, each drawn by the software renderer into an
// offscreen picture of the design size, every frame from the start as the game draws them (so
// the pictures a screen readied while it opened are there). At rest means the screen's
// opening is over and nothing is touched; its idle animations go on and count, so the frames in
// which they start something (a cloud of the map turning back at the left edge, the board's
// hint after five seconds with the outline and the lean of the hinted pair) are measured like
// any other. The whole game runs once for the suite, on the same script as the frame
// benchmarks (BM_ScreenFrame).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ScreenFrames.h"
#include "platform/ActionManager.h"
#include "platform/Director.h"

namespace {

constexpr int kFrames = 480;  // eight seconds at rest

struct AtRest {
    std::vector<long> allocations;  // per frame
    unsigned long actionsStarted = 0;
};

struct Screen {
    const char* name;
    int settleFrames;          // its opening, its first pictures and texts, before the measure
    bool idleAnimationStarts;  // something starts while it rests (cloud turns, the hint)
};

// The play screen is measured from soon after its shot, so that its hint comes up inside the
// measured frames (five seconds after the board last changed).
const Screen kScreens[] = {
    {"map", 150, true}, {"play", 20, true}, {"pause", 150, false}, {"complete", 150, false}};

const Screen* screenNamed(const std::string& name) {
    for (const Screen& s : kScreens)
        if (name == s.name) return &s;
    return nullptr;
}

class ScreenFrameAllocations : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() {
        if (s_ran) return;
        s_ran = true;
        ScreenFrames game(512, 911);
        if (!game.ok()) {
            s_error = "no offscreen picture: " + game.error();
            return;
        }
        int code = game.run(kScreenFramesScript, [&](const std::string& screen) {
            const Screen* measured = screenNamed(screen);
            if (!measured) return;
            for (int i = 0; i < measured->settleFrames; ++i) game.frame();
            AtRest& rest = s_atRest[screen];
            platform::ActionManager* actions = platform::Director::getInstance()->getActionManager();
            const unsigned long started = actions->getActionsStarted();
            for (int i = 0; i < kFrames; ++i) {
                long before = allocationCount();
                game.frame();
                rest.allocations.push_back(allocationCount() - before);
            }
            rest.actionsStarted = actions->getActionsStarted() - started;
        });
        if (code != 0) s_error = "the screen script stopped with exit code " + std::to_string(code);
    }

    static inline bool s_ran = false;
    static inline std::string s_error;
    static inline std::map<std::string, AtRest> s_atRest;
};

TEST_P(ScreenFrameAllocations, NoFrameAtRestMakesOne) {
    const Screen screen = GetParam();
    ASSERT_TRUE(s_error.empty()) << s_error;
    auto it = s_atRest.find(screen.name);
    ASSERT_NE(it, s_atRest.end()) << "the script never reached " << screen.name;
    const AtRest& rest = it->second;
    ASSERT_EQ(rest.allocations.size(), size_t(kFrames));
    if (screen.idleAnimationStarts) {
        EXPECT_GT(rest.actionsStarted, 0u)
            << screen.name << ": no idle animation started while it was measured";
    }
    for (size_t frame = 0; frame < rest.allocations.size(); ++frame)
        EXPECT_EQ(rest.allocations[frame], 0) << screen.name << ", frame " << frame << " at rest";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFrameAllocations, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
