// How far ahead the next thing that can happen lies, as a clock that steps many frames at once
// reads it: an action's next end with a callback after it (quiet ends of moves, fades and
// waits do not count) and a timer's next firing. The callback must fire in the frame that
// reaches the time told, never before it.
#include <cmath>
#include <functional>
#include <string>

#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/Director.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kNever = INFINITY;

class NextEndTest : public EngineTest {};

struct NextEndCase {
    const char* name;
    double until;  // seconds to the callback, kNever: the action has none
    // Builds the action around the callback it is handed; being a factory, it lets the test pass
    // in a callback that refers to the test's own counters.
    std::function<FiniteTimeAction*(std::function<void()>)> make;
};

TEST_F(NextEndTest, ActionsTellWhenTheirNextCallbackFires) {
    const NextEndCase cases[] = {
        {"WaitMoveCall", 0.55,
         [](auto fire) {
             // 0.25 + 0.3 = 0.55: the ends of the wait and the move are quiet, so the time told
             // runs through to the callback.
             return Sequence::create(DelayTime::create(0.25f), MoveTo::create(0.3f, {10, 10}),
                                     CallFunc::create(fire));
         }},
        {"SpawnOfMovesThenCall", 1.3,
         [](auto fire) {
             return Sequence::create(Spawn::create(MoveTo::create(1.f, {5, 5}), ScaleTo::create(1.f, 3.f)),
                                     DelayTime::create(0.3f), CallFunc::create(fire));
         }},
        {"RepeatedBlinkThenCall", 1.32,
         [](auto fire) {
             // One blink lasts 0.44 s, so three last 1.32 s.
             return Sequence::create(
                 Repeat::create(Sequence::create(FadeOut::create(0.22f), FadeIn::create(0.22f)), 3),
                 CallFunc::create(fire));
         }},
        {"CallInsideSpawn", 0.2,
         [](auto fire) {
             // The callback's own branch decides, not the longer move beside it.
             return Spawn::create(MoveTo::create(0.5f, {1, 1}),
                                  Sequence::create(DelayTime::create(0.2f), CallFunc::create(fire)));
         }},
        {"OnlyLooks", kNever,
         [](auto) {
             return Sequence::create(DelayTime::create(0.25f), ScaleBy::create(0.2f, 1.1f),
                                     ScaleBy::create(0.1f, 1.f));
         }},
    };
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (const NextEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        // The callback stores the value that frame has when it runs, so both must be declared
        // outside the loop; -1 means it never ran.
        int firedAt = -1, frame = 0;
        n->runAction(c.make([&] { firedAt = frame; }));
        if (std::isinf(c.until))
            EXPECT_TRUE(std::isinf(actions->untilNextEnd()));
        else
            EXPECT_NEAR(actions->untilNextEnd(), c.until, 1e-5);
        // 120 frames are two seconds, past the longest wait of 1.32 s.
        for (frame = 1; frame <= 120; ++frame) frames(1);
        if (std::isinf(c.until)) {
            EXPECT_EQ(firedAt, -1);
        } else {
            // For 0.55 s this is 32.9994 frames, rounded up to 33; 1.32 s gives about 79.2 and so
            // 80. Without the slack of 1e-5 a rounding error just above 33 would ask for frame 34.
            const int due = static_cast<int>(std::ceil((c.until - 1e-5) / kFrame));
            EXPECT_EQ(firedAt, due) << "the first frame whose time reaches " << c.until << " s";
        }
        // Leaves nothing of this case for the manager to count in the next.
        n->removeFromParent();
    }
}

TEST_F(NextEndTest, PartWayTheNextEndIsWhatIsLeft) {
    ActionManager* actions = Director::getInstance()->getActionManager();
    Node* n = Node::create();
    scene->addChild(n);
    bool fired = false;
    n->runAction(Sequence::create(MoveTo::create(0.5f, {3, 3}), DelayTime::create(0.5f),
                                  CallFunc::create([&] { fired = true; })));
    frames(30);  // half a second: into the wait
    // The move's end in frame 30 was quiet; what is left is the wait of 0.5 s, and the callback
    // comes in frame 60, not 59.
    EXPECT_NEAR(actions->untilNextEnd(), 0.5, 1e-4);
    frames(29);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(std::isinf(actions->untilNextEnd())) << "nothing runs any more";
}

TEST_F(NextEndTest, TimersTellTheirNextFiring) {
    Scheduler* timers = Director::getInstance()->getScheduler();
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 1.5f, Scheduler::REPEAT_FOREVER, 2.f, "loop");
    EXPECT_NEAR(timers->untilNextTimer(), 2.0, 1e-6) << "the first firing after the delay";
    // Two seconds: the delay of 2 stands in for the first interval, so the count is 1 here and the
    // next firing lies at 3.5 s.
    frames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(timers->untilNextTimer(), 1.5, 1e-4) << "then every interval";
    n->unschedule("loop");
    // With the loop timer gone, this one of interval 0 is what the scheduler answers for.
    n->schedule([](float) {}, 0, "every frame");
    EXPECT_EQ(timers->untilNextTimer(), 0) << "a timer of every frame may act on the next";
    n->removeFromParent();
}

}  // namespace
