// The effects shown when cells are hit: which animation each effect id plays, how it is set up,
// its sound, where it appears, and that it goes away 0.1 s after its animation is done.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardHarness.h"
#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "platform/Armature.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;
using platform::Armature;
using platform::Node;

// Catches the ids of the board's sounds while it is in scope. There is a single player slot and
// the destructor empties it, so logs must not overlap: the end of an inner one would silence an
// outer one as well.
struct SoundLog {
    std::vector<int> played;
    SoundLog() {
        // The callback holds this, so the slot has to be emptied before the log goes away.
        setBoardSoundPlayer([this](int id) { played.push_back(id); });
    }
    ~SoundLog() { setBoardSoundPlayer(nullptr); }
};

// No row or column of this plan has three equal colours, so the board has no line to clear and
// adds no effects of its own that way.
bool loadAnyBoard(BoardHarness& h) {
    return h.loadPlan("review_a_effects", BoardPlan({"1 2 3", "2 3 1", "1 2 3"}));
}

// The effect nodes the player holds now.
std::set<Node*> effectsOf(AnimationManager* player) {
    std::set<Node*> nodes;
    for (Node* n : player->getChildren())
        if (dynamic_cast<Armature*>(n)) nodes.insert(n);
    return nodes;
}

// Plays one effect and returns the node it added (none when it added nothing).
Armature* play(AnimationManager* player, int id, platform::Vec2 pos, bool fromBoard) {
    // The new node is found by comparing the children before and after the call. No frames run in
    // between, and effects still showing from earlier calls are not mistaken for the new one.
    std::set<Node*> before = effectsOf(player);
    player->playArmatureWithName(id, pos, fromBoard);
    for (Node* n : effectsOf(player))
        if (!before.count(n)) return static_cast<Armature*>(n);
    return nullptr;
}

TEST(CellEffects, EachEffectIdPlaysItsAnimationAsSetUp) {
    struct Case {
        int id;
        const char* armature;
        int depth;
        float scaleX, scaleY, speed, rotation, dx, dy;
        int animationIndex;
        std::vector<int> sounds;
    } cases[] = {
        {1, "jewel_0", 10, 0.6f, 0.6f, 1.2f, 0, 0, 0, 0, {}},
        {6, "jewel_5", 10, 0.6f, 0.6f, 1.2f, 0, 0, 0, 0, {}},
        {7, "TeXiao4", 11, 1.0f, 1.2f, 0.8f, 0, 2, 0, 0, {}},
        {8, "TeXiao4", 11, 1.0f, 1.2f, 0.8f, 90, 0, 2, 0, {}},
        {9, "bufxiaoguo2", 12, 1, 1, 1.2f, 0, 0, 0, 0, {13}},
        {10, "bufxiaoguo4", 11, 1, 1, 0.9f, 0, 0, 0, 1, {}},  // its sound only from the board
        {11, "starbaozha", 11, 1, 1, 1, 0, 0, 0, 0, {}},
        {12, "shengcheng", 11, 1, 1, 1, 0, 0, 0, 0, {}},
        {13, "dituguang", 11, 0.9f, 0.9f, 1, 0, 0, 0, 0, {}},
        {15, "guaiwu7", 11, 1, 1, 0.8f, 0, 0, 0, 0, {}},
        {20, "guaiwu12", 11, 1, 1, 0.8f, 0, 0, 0, 0, {}},
        {21, "icedonghua", 11, 1, 1, 1, 0, 0, 0, 0, {22}},
        {22, "kuangbaozha", 11, 1, 1, 1, 0, 0, 0, 0, {22}},
        {23, "boomzhadan", 11, 0.7f, 0.7f, 1, 0, 0, 0, 0, {}},
        {24, "boomzhadan", 11, 3, 3, 0.5f, 0, 0, 0, 0, {13}},
        {25, "bossdaji", 11, 0.8f, 0.8f, 1.5f, 0, 0, 0, 0, {}},
    };
    BoardHarness h;
    ASSERT_TRUE(loadAnyBoard(h)) << h.lastError;
    ASSERT_NE(m_animManager, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh log for each case, so a sound of an earlier id cannot count for this one.
        SoundLog sounds;
        // With fromBoard false the point is used as given: id 7 at (100, 200) must land on (102,
        // 200), and id 8, turned by 90 degrees, on (100, 202).
        Armature* effect = play(m_animManager, c.id, {100, 200}, false);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getArmatureName(), c.armature);
        EXPECT_EQ(effect->getLocalZOrder(), c.depth);
        EXPECT_FLOAT_EQ(effect->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(effect->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(effect->getAnimation()->getSpeedScale(), c.speed);
        EXPECT_FLOAT_EQ(effect->getRotation(), c.rotation);
        EXPECT_EQ(effect->getPosition(), platform::Vec2(100 + c.dx, 200 + c.dy));
        EXPECT_EQ(effect->getAnimation()->getCurrentMovementIndex(), c.animationIndex);
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

TEST(CellEffects, IdsWithoutAnAnimationShowNothing) {
    BoardHarness h;
    ASSERT_TRUE(loadAnyBoard(h)) << h.lastError;
    // Below the first id, the gap between 13 and 15, and past the last id, 25.
    for (int id : {-1, 0, 14, 26, 99}) {
        SCOPED_TRACE(id);
        SoundLog sounds;
        // Asked as a board call, since that is the way that can add a sound, as with effect 10.
        EXPECT_EQ(play(m_animManager, id, {10, 10}, true), nullptr);
        EXPECT_TRUE(sounds.played.empty());
    }
}

TEST(CellEffects, BoardPointsAreTakenThroughTheBoardsPlaceAndScale) {
    BoardHarness h;
    ASSERT_TRUE(loadAnyBoard(h)) << h.lastError;
    GameBoard* board = h.board();
    // The two scales differ so that mixed-up axes would show, and both are exact in binary, so the
    // expected points carry no rounding.
    board->setScale(0.5f, 0.75f);
    board->setPosition(30, 40);
    SoundLog sounds;
    Armature* effect = play(m_animManager, 10, {130, 43}, true);
    ASSERT_NE(effect, nullptr);
    // This gives (95, 72.25): scaled first, then moved by the board's position.
    EXPECT_EQ(effect->getPosition(), platform::Vec2(30 + 130 * 0.5f, 40 + 43 * 0.75f));
    EXPECT_EQ(sounds.played, std::vector<int>{25}) << "the board's calls of effect 10 sound";
    Armature* blast = play(m_animManager, 7, {100, 0}, true);
    ASSERT_NE(blast, nullptr);
    // The offset is not scaled: x is 82, where adding the 2 before the conversion would give 81.
    EXPECT_EQ(blast->getPosition(), platform::Vec2(30 + 50 + 2, 40)) << "2 units right after conversion";
}

TEST(CellEffects, AnEffectGoesATenthOfASecondAfterItsAnimationEnds) {
    BoardHarness h;
    ASSERT_TRUE(loadAnyBoard(h)) << h.lastError;
    // The reference keeps the node alive after the player drops it, so getParent can still be
    // asked at the end.
    platform::RefPtr<Armature> effect(play(m_animManager, 13, {50, 50}, false));
    ASSERT_NE(effect.get(), nullptr);
    int frames = 0;
    // The cap of 600 frames, 10 s, turns an animation that never ends into a failure instead of a
    // hang.
    while (effect->getAnimation()->isPlaying() && frames < 600) {
        h.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the animation ends";
    EXPECT_EQ(effect->getParent(), m_animManager) << "still shown as its animation ends";
    // The two checks lie on either side of 0.1 s, which is 6 frames: after 4 the effect must still
    // be there, after 7 it must be gone. The spare frame each way allows for the loop noticing the
    // end only at a whole frame.
    h.frames(4);  // 0.067 s
    EXPECT_EQ(effect->getParent(), m_animManager);
    h.frames(3);  // 0.117 s
    EXPECT_EQ(effect->getParent(), nullptr);
}

}  // namespace
