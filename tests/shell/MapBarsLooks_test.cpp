// How the map's fixed controls read on the phone screen: the star count stands on its own
// plate over the road.

#include "ShellTestSupport.h"
#include "platform/Label.h"
#include "shell/DataFiles.h"

namespace {

using shelltest::inside;
using shelltest::screenBox;
using shelltest::ShellTest;

platform::Node* findNamed(platform::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (platform::Node* child : root->getChildren())
        if (platform::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

class MapBarsLooks : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sign_flag = true;  // no sign-in dialog over the map
        ASSERT_TRUE(readStarRewards());
    }
    LevelLayer* freshMap() {
        platform::Director::reset();  // each case builds its map anew
        return showMap();
    }
};

TEST_F(MapBarsLooks, TheStarCountStandsOnItsPlateAboveTheStarIcon) {
    for (int level : {1, 150, 200}) {
        SCOPED_TRACE(level);
        g_nAvailableLevelIndex = level;
        LevelLayer* map = freshMap();
        platform::Node* count = findNamed(map, "Bfl_star");
        platform::Node* plate = findNamed(map, "star_plate");
        ASSERT_TRUE(count && plate);
        EXPECT_TRUE(inside(screenBox(count), screenBox(plate))) << static_cast<platform::Label*>(count)->getString();
        EXPECT_EQ(plate->getParent(), count->getParent()) << "on the star icon";
        EXPECT_LT(plate->getLocalZOrder(), count->getLocalZOrder()) << "under the count";
    }
}

}  // namespace
