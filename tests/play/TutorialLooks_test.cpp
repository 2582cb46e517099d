// What the shipped tutorials show on the play screen: the booster unlock tutorials of levels
// 9, 12, 18, 20 and 25 frame the slot of the booster being unlocked, on the screen; level 1's
// third step points at the targets it speaks of and leaves them in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../shell/DataListsTest.h"
#include "PlayHarness.h"
#include "platform/FileUtils.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "play/BoosterPanel.h"
#include "play/HelpLayer.h"
#include "shell/DataFiles.h"

namespace {

using playtest::PlayHarness;

// Both read the shipped help.xml: its steps are cleared after each test, or every later play
// screen in this program would open on a tutorial.
class BoosterUnlockFrame : public shelltest::DataListsTest {};
class FirstLevelTutorial : public shelltest::DataListsTest {};

platform::Rect screenBox(platform::Node* n) {
    platform::Size size = n->getContentSize();
    platform::Vec2 a = n->convertToWorldSpace({0, 0});
    platform::Vec2 b = n->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(BoosterUnlockFrame, EachUnlockLevelFramesItsOwnBoostersSlot) {
    struct Case {
        int level, booster;  // the booster (slot 0 to 4) the level unlocks
    } cases[] = {{9, 0}, {12, 1}, {18, 2}, {20, 3}, {25, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_TRUE(readHelpItems());
        PlayHarness h;
        const std::string level =
            platform::defaultResourceRoot() + "/Sugary_glen/levels/" + std::to_string(c.level) + ".tmx";
        ASSERT_TRUE(h.startPlaying(level, c.level, 1));
        HelpLayer* help = h.screen()->m_pHelpLayer;
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isActive());
        ASSERT_NE(help->pictureMask(), nullptr);
        ASSERT_TRUE(help->pictureMask()->isVisible()) << "the booster is framed";
        BoosterPanel* panel = h.screen()->boosterPanel();
        ASSERT_NE(panel, nullptr);
        const platform::Rect frame = screenBox(help->pictureMask());
        const platform::Rect screen(0, 0, 512, 911);
        for (int slot = 0; slot < 5; ++slot) {
            const platform::Rect box = panel->slotScreenBox(slot);
            const bool framed = frame.containsPoint({box.getMinX(), box.getMinY()}) &&
                                frame.containsPoint({box.getMaxX(), box.getMaxY()});
            EXPECT_EQ(framed, slot == c.booster) << "slot " << slot;
        }
        EXPECT_GE(frame.getMinX(), screen.getMinX());
        EXPECT_LE(frame.getMaxX(), screen.getMaxX());
        EXPECT_GE(frame.getMinY(), screen.getMinY());
    }
    m_helpItems.clear();  // the next test starts without the shipped tutorial
}

TEST_F(FirstLevelTutorial, TheThirdStepPointsAtTheTargetsAndLeavesThemInSight) {
    ASSERT_TRUE(readHelpItems());
    PlayHarness h;
    const std::string level = platform::defaultResourceRoot() + "/Sugary_glen/levels/1.tmx";
    ASSERT_TRUE(h.startPlaying(level, 1, 1));
    HelpLayer* help = h.screen()->m_pHelpLayer;
    ASSERT_NE(help, nullptr);
    help->showNext(1);
    help->showNext(1);
    ASSERT_EQ(help->currentStep(), 3);
    ASSERT_NE(help->text().find("targets"), std::string::npos);
    ASSERT_TRUE(help->arrow()->isVisible());
    const platform::Rect arrow = screenBox(help->arrow());
    const platform::Rect box = screenBox(help->targetFrame());
    const platform::Vec2 tip = help->arrow()->getPosition();  // the arrow's anchor is its point
    ASSERT_FALSE(h.screen()->m_targetIcons.empty());
    float nearest = 1e9f;
    for (platform::Sprite* icon : h.screen()->m_targetIcons) {
        const platform::Rect target = screenBox(icon);
        EXPECT_FALSE(box.intersectsRect(target)) << "the text box hides a target";
        EXPECT_FALSE(arrow.intersectsRect(target)) << "the arrow covers a target";
        const float dx = std::max({target.getMinX() - tip.x, 0.f, tip.x - target.getMaxX()});
        const float dy = std::max({target.getMinY() - tip.y, 0.f, tip.y - target.getMaxY()});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    EXPECT_LT(nearest, 40.f) << "the arrow's point is at a target";
    ASSERT_NE(h.screen()->levelLabel(), nullptr);
    EXPECT_FALSE(arrow.intersectsRect(screenBox(h.screen()->levelLabel()))) << "it covers the level number";
    m_helpItems.clear();
}

}  // namespace
