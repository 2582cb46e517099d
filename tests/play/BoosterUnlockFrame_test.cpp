// The booster unlock tutorials of the shipped levels 9, 12, 18, 20 and 25: the yellow frame
// takes in the slot of the booster being unlocked, and stays on the screen.
#include <gtest/gtest.h>

#include <string>

#include "PlayHarness.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "play/BoosterPanel.h"
#include "play/HelpLayer.h"
#include "shell/DataFiles.h"

namespace {

using playtest::PlayHarness;

platform::Rect screenBox(platform::Node* n) {
    platform::Size size = n->getContentSize();
    platform::Vec2 a = n->convertToWorldSpace({0, 0});
    platform::Vec2 b = n->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST(BoosterUnlockFrame, EachUnlockLevelFramesItsOwnBoostersSlot) {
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
}

}  // namespace
