// How the map's fixed controls read on the phone screen: the star count stands on its own
// plate over the road, and the life timer's text, the lone "M" of full lives too, is drawn
// whole and centred in its place.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <functional>

#include "ShellTestSupport.h"
#include "platform/Label.h"
#include "platform/SdlOffscreen.h"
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

// The timer's white glyphs, found in the drawn picture, lie inside the label's box and centred
// on it: nothing of them hangs past the box's edge, whatever the text (the life count and the
// buy-lives button lie further out than the 12 pixels looked at beside the box).
TEST_F(MapBarsLooks, TheLifeTimerIsDrawnWholeAndCentredInItsBox) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    std::string error;
    auto target = platform::SdlOffscreen::create(512, 911, error);
    ASSERT_TRUE(target) << error;
    const std::pair<int, const char*> cases[] = {{5, "M"}, {3, "30:00"}};
    for (const auto& [lives, text] : cases) {
        SCOPED_TRACE(text);
        g_nLife = lives;
        g_nAvailableLevelIndex = 1;
        LevelLayer* map = freshMap();
        auto* timer = static_cast<platform::Label*>(findNamed(map, "Bfl_time"));
        ASSERT_TRUE(timer);
        timer->setString(text);  // as the life display keeps it
        platform::Director* director = platform::Director::getInstance();
        director->setCanvas(&target->canvas());
        target->beginFrame({10, 10, 10, 255});
        director->render();
        director->setCanvas(nullptr);

        platform::Rect box = screenBox(timer);
        int left = 512, right = -1;
        for (int x = int(box.getMinX()) - 12; x <= int(box.getMaxX()) + 12; ++x) {
            for (int y = int(box.getMinY()); y <= int(box.getMaxY()); ++y) {
                platform::Color4B c = target->pixelAt(x, 911 - y);
                if (c.r > 220 && c.g > 220 && c.b > 220) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_LE(left, right) << "the timer is drawn";
        EXPECT_GE(left, box.getMinX() - 1) << "from " << left << " in a box from " << box.getMinX();
        EXPECT_LE(right, box.getMaxX() + 1) << "to " << right << " in a box to " << box.getMaxX();
        EXPECT_NEAR((left + right) / 2.f, box.getMidX(), 3) << "centred";
    }
}

}  // namespace
