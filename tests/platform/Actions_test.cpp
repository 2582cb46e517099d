// Timed actions as the game relies on them: when callbacks fire, in which order, and where
// eased moves end.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/Ease.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

// Runs actions on nodes in a live test scene and counts frames of 1/60 s to see when they end and
// what they leave behind. The usual path is to add a node to the scene, start an action on it,
// step the clock, and compare the callback's frame or the node's final state. Callbacks capture
// local variables by reference, so the stepping happens inside the test that owns those variables.
// The later tests cover the awkward cases: zero durations, instant rounds, and actions that remove
// their node or stop themselves.
class ActionsTest : public EngineTest {};

TEST_F(ActionsTest, SequenceCallbackFiresOnTheFrameItsDelaysAddUpTo) {
    // Delays of 0.25 s + 0.25 s + 0.5 s add up to 1 s: frame 60 at 60 frames a second.
    struct Case {
        std::vector<float> delays;
        int frame;
    };
    const Case cases[] = {
        {{0.25f, 0.25f, 0.5f}, 60}, {{0.2f}, 12}, {{0.1f, 0.1f, 0.1f}, 18}, {{0.05f, 0.95f}, 60}};
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        // The callback reads frame by reference, so it is declared outside the loop; firedAt stays
        // -1 if the callback never runs.
        int firedAt = -1, frame = 0;
        std::vector<FiniteTimeAction*> steps;
        for (float d : c.delays) steps.push_back(DelayTime::create(d));
        steps.push_back(CallFunc::create([&] { firedAt = frame; }));
        n->runAction(Sequence::create(steps));
        // The counter is set before the frame is stepped, so a callback sees the number of the
        // frame it runs in, counted from 1. Five spare frames let a late callback show by how much
        // it is late.
        for (frame = 1; frame <= c.frame + 5; ++frame) frames(1);
        EXPECT_EQ(firedAt, c.frame) << "delays summing to frame " << c.frame;
        n->removeFromParent();
    }
}

// The two actions of b are started on either side of a's action. Running the callbacks node by
// node would give b1, b2, a, so the expected order can only come from start order.
TEST_F(ActionsTest, EndCallbacksInOneFrameFireInStartOrder) {
    std::vector<std::string> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(b);  // drawing order must not matter, only start order
    scene->addChild(a);
    b->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { order.push_back("b1"); })));
    a->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { order.push_back("a"); })));
    b->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { order.push_back("b2"); })));
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a", "b2"}));
}

TEST_F(ActionsTest, RepeatForeverNeverCompletes) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    auto* forever =
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })));
    n->runAction(forever);
    frames(600);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // 600 frames are 10 s, or 100 rounds of 0.1 s; one round of slack allows for float rounding at
    // the last frame.
    EXPECT_NEAR(rounds, 100, 1);
}

// 120 frames are 2 s, room for 50 rounds of 0.04 s, so a count of 13 shows that the repeat stopped
// by itself. A round is 2.4 frames long, so rounds also end between frames.
TEST_F(ActionsTest, RepeatRunsExactlyItsCount) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.04f), CallFunc::create([&] { ++rounds; })), 13));
    frames(120);
    EXPECT_EQ(rounds, 13);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Back and elastic curves overshoot on their way, and the targets are not exact in binary, so the
// last step has to set the end value itself. The move takes 0.37 s and the scaling 0.5 s, both
// over within the 40 frames. The checks on scale and easeValue allow no tolerance.
TEST_F(ActionsTest, EasesReachTheirEndValuesExactly) {
    const EaseKind kinds[] = {EaseKind::SineIn,    EaseKind::SineOut,    EaseKind::SineInOut,
                              EaseKind::BackIn,    EaseKind::BackOut,    EaseKind::BackInOut,
                              EaseKind::ElasticIn, EaseKind::ElasticOut, EaseKind::ElasticInOut};
    for (EaseKind kind : kinds) {
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(13.7f, -4.1f);
        n->setScale(0.3f);
        n->runAction(EaseAction::create(kind, MoveTo::create(0.37f, Vec2(301.3f, 77.9f)), 0.4f));
        n->runAction(EaseAction::create(kind, ScaleTo::create(0.5f, 1.15f)));
        frames(40);
        EXPECT_EQ(n->getPosition(), Vec2(301.3f, 77.9f)) << "ease " << static_cast<int>(kind);
        EXPECT_EQ(n->getScale(), 1.15f) << "ease " << static_cast<int>(kind);
        EXPECT_EQ(easeValue(kind, 0.f), 0.f);
        EXPECT_EQ(easeValue(kind, 1.f), 1.f);
        n->removeFromParent();
    }
}

// The steps last 0.5 s together, or 30 of the 40 frames. The second move starts from (10, 15),
// where the first one ended, and so comes back to (10, 10).
TEST_F(ActionsTest, ByActionsEndRelativeToTheirStart) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 10);
    n->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(0, 5)), MoveBy::create(0.1f, Vec2(0, -5)),
                                  RotateBy::create(0.2f, 90), ScaleBy::create(0.1f, 1.2f)));
    frames(40);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getRotation(), 90.f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.2f);
}

// The move is over after 6 frames but the fade takes 30, so the callback that follows the spawn
// must wait for frame 30.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    Node* n = Node::create();
    scene->addChild(n);
    int doneAt = -1;
    int frame = 0;
    n->runAction(Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(5, 0)), FadeOut::create(0.5f)),
                                  CallFunc::create([&] { doneAt = frame; })));
    for (frame = 1; frame <= 40; ++frame) frames(1);
    EXPECT_EQ(doneAt, 30);
    EXPECT_EQ(n->getOpacity(), 0);
}

// At speed 2 the 1 s sequence is over after 0.5 s, on frame 30. Blinking hides the node in
// between, so its end has to make the node visible again.
TEST_F(ActionsTest, BlinkRestoresVisibilityAndSpeedScalesTime) {
    Node* n = Node::create();
    scene->addChild(n);
    int doneAt = -1, frame = 0;
    n->runAction(Speed::create(
        Sequence::create(Blink::create(1.0f, 3), CallFunc::create([&] { doneAt = frame; })), 2));
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(doneAt, 30);
    EXPECT_TRUE(n->isVisible());
}

// With a duration of 0 there is no elapsed fraction to compute, so the action has to go straight
// to its end on its first step.
TEST_F(ActionsTest, ZeroDurationFinishesOnTheFirstFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveTo::create(0, Vec2(5, 5)));
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << "an action starts on the next frame";
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeOffItsParent) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    frames(5);
    // The delay ends on frame 6, so the node is still there after 5. From here the test asks the
    // scene and not n, which may no longer exist after its removal.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A round that takes no time could repeat without end inside one frame, so a frame is limited to
// one round. Two such actions over 10 frames make 20 calls; the second one covers a sequence whose
// steps are all instant.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRoundRunsOnceAFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    n->runAction(RepeatForever::create(Sequence::create(Show::create(), CallFunc::create([&] { ++calls; }))));
    frames(10);
    EXPECT_EQ(calls, 20);
}

TEST_F(ActionsTest, RepeatForeverStoppedFromItsOwnCallbackStartsNoFurtherRound) {
    // A long frame holds time for several rounds; the callback stops its node's actions in
    // the first one, and then starts a fresh action, as a cloud taking a new turn does.
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    bool restarted = false;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                                            ++rounds;
                                                            n->stopAllActions();
                                                            n->runAction(MoveBy::create(1.f, Vec2(10, 0)));
                                                            // Set last, to show that the callback runs to its
                                                            // end even after stopping the action it belongs to.
                                                            restarted = true;
                                                        }))));
    // One step of 2 s has time for four rounds of 0.5 s. The fresh 1 s move must still be running
    // afterwards, so it may not be given this frame's time.
    Director::getInstance()->step(2.f);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "only the fresh move is left";
    frames(120);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
}

}  // namespace
