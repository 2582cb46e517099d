// Timers and pausing: interval counts, pause and resume, and clean-up on removal.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/ActionManager.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

// Times here become frames at 60 a second, so 0.1 s is 6 frames and 0.5 s is 30.
class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, IntervalCallbackFiresOncePerIntervalInStepsOfOneFrame) {
    struct Case {
        float interval;
        int frames;
        int expected;
    };
    // 0.3 s is 18 frames, so 60 frames fire it at 18, 36 and 54. The two 1.0 s rows pin the edge:
    // frame 60 fires and frame 59 does not, which also shows that the first call waits a full
    // interval. An interval of 0 fires each frame.
    const Case cases[] = {{0.3f, 60, 3}, {0.1f, 60, 10}, {1.0f, 60, 1}, {1.0f, 59, 0}, {0.f, 60, 60}};
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        int fired = 0;
        n->schedule([&](float) { ++fired; }, c.interval, "tick");
        frames(c.frames);
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " over " << c.frames << " frames";
        // The timer holds a reference to this round's `fired`, so it has to go before the variable
        // does.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresAfterItsDelayAndOnlyOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0, at = -1;
    n->scheduleOnce(
        [&](float) {
            ++fired;
            // Records the frame of the firing; -1 would mean it never came. The expected 30 counts
            // on the timer being set before the first frame has run.
            at = static_cast<int>(Director::getInstance()->getTotalFrames());
        },
        0.5f, "once");
    // Four times the delay, so a timer that went on repeating would be noticed.
    frames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(at, 30);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatCountLimitsFirings) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.1f, 2, 0, "three");  // first + 2 repeats
    // Without the limit, 120 frames at 0.1 s would leave room for 20 firings.
    frames(120);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, PausingATargetStopsItsTimersAndActionsAndResumeContinuesThem) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Half of the one-second move gives x = 30, and 30 frames at 6 a tick give 5 ticks.
    frames(30);  // half a second
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01);

    n->pause();
    frames(120);
    EXPECT_EQ(ticks, 5) << "a paused target's timers do not fire";
    EXPECT_NEAR(n->getPositionX(), 30, 0.01) << "a paused target's actions do not run";
    Node* other = Node::create();
    scene->addChild(other);
    // Started while the node is paused; its 6 frames would be over within the 10 below if it did
    // not wait.
    n->runAction(MoveBy::create(0.1f, Vec2(0, 10)));
    frames(10);
    EXPECT_EQ(n->getPositionY(), 0) << "an action started on a paused target waits too";

    n->resume();
    // The other half second brings 5 more ticks and the last 30 units of x. Time spent paused must
    // not be made up, or ticks would go beyond 10. The short move needs only 6 of these frames.
    frames(30);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->getPositionX(), 60, 0.01);
    EXPECT_NEAR(n->getPositionY(), 10, 0.01);
}

TEST_F(SchedulerTest, NodeRemovedWithCleanupGetsNoFurtherCallbacks) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0, actionCalls = 0;
    n->schedule([&](float) { ++ticks; }, 0.f, "tick");
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++actionCalls; })));
    Node* child = Node::create();
    n->addChild(child);
    // The child has an action of its own, so clean-up must reach down the tree and not stop at the
    // removed node.
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++actionCalls; })));
    // Stops well short of the 30 frames both delays need, so neither call has happened when the
    // node goes.
    frames(5);
    n->removeFromParentAndCleanup(true);
    frames(60);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(actionCalls, 0) << "clean-up stops the node's and its children's actions";
}

TEST_F(SchedulerTest, NodeRemovedWithoutCleanupStaysAliveWhileItsActionRuns) {
    // A node taken off the screen mid-animation must not be freed under its running action.
    Node* n = Node::create();
    scene->addChild(n);
    bool calledWithLiveNode = false;
    n->runAction(Sequence::create(DelayTime::create(0.3f), CallFuncN::create([&](Node* self) {
                                      // Checks that the node still has an owner and no longer a
                                      // parent, which is the state this test is about.
                                      calledWithLiveNode =
                                          self->getReferenceCount() >= 1 && !self->getParent();
                                      self->setPosition(7, 7);
                                  })));
    n->removeFromParentAndCleanup(false);
    // The parent has let go and this drops the reference from create(), so whatever still holds
    // the node is the action.
    AutoreleasePool::drain();
    EXPECT_GE(n->getReferenceCount(), 1u) << "the running action holds the node";
    // The 0.3 s delay ends after 18 frames. The node may be freed once its action is over, so `n`
    // is not used after this line.
    frames(30);
    EXPECT_TRUE(calledWithLiveNode);
}

TEST_F(SchedulerTest, CallbackThatRemovesItsOwnNodeIsSafe) {
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    // The second step removes the very node that runs the sequence, so the sequence is taken down
    // while one of its own steps is executing.
    n->runAction(Sequence::create(DelayTime::create(0.1f),
                                  CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                  CallFunc::create([&] { ++after; })));
    frames(20);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0) << "removal with clean-up stops the rest of the sequence";
}

TEST_F(SchedulerTest, MainThreadQueueRunsOnTheNextFrame) {
    int ran = 0;
    Director::getInstance()->getScheduler()->performFunctionInCocosThread([&] { ++ran; });
    // The function is queued, not called on the spot, even though the request comes from the main
    // thread.
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, UpdateScheduledFromAnUpdateJoinsNextFrameWithoutRepeatingOthers) {
    // A and C run every frame; A, on its first frame, starts B ahead of both (lower priority).
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int a = 0, b = 0, c = 0;
    // Only the addresses matter: they identify the three targets, and the values are never read.
    int keyA = 0, keyB = 0, keyC = 0;
    scheduler->scheduleUpdate(
        &keyA, 0,
        [&](float) {
            ++a;
            // B is added only once, during A's first run, while the scheduler is in the middle of
            // going through its updates.
            if (a == 1)
                scheduler->scheduleUpdate(
                    &keyB, -1, [&](float) { ++b; }, false);
        },
        false);
    scheduler->scheduleUpdate(
        &keyC, 0, [&](float) { ++c; }, false);
    frames(1);
    EXPECT_EQ(a, 1) << "an update runs once a frame even when another joins ahead of it";
    EXPECT_EQ(c, 1) << "and the one after it is not skipped";
    EXPECT_EQ(b, 0) << "a new update starts with the next frame";
    // A and C have now run in all three frames, B only in the last two.
    frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // The callbacks refer to local variables, so they must be gone before the test returns.
    for (const int* key : {&keyA, &keyB, &keyC}) scheduler->unscheduleUpdate(key);
}

TEST_F(SchedulerTest, CallbacksMayScheduleReplaceAndUnscheduleTimersMidFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    // "self" stops itself; "chain" replaces itself with a one-shot; "killer" removes "victim",
    // which comes later in the same frame.
    n->schedule(
        [&](float) {
            log.push_back("self");
            n->unschedule("self");
        },
        0.f, "self");
    n->schedule(
        [&](float) {
            log.push_back("chain");
            // Uses the key of the timer now running, so the one-shot takes its place and does not
            // run beside it.
            n->scheduleOnce([&](float) { log.push_back("once"); }, 0.05f, "chain");
        },
        0.f, "chain");
    n->schedule(
        [&](float) {
            log.push_back("killer");
            // The victim was due later in this same frame, so the scheduler must notice removals
            // while it is still going through its timers.
            n->unschedule("victim");
            n->unschedule("killer");
        },
        0.f, "killer");
    n->schedule([&](float) { log.push_back("victim"); }, 0.f, "victim");
    frames(1);
    // Timers on one node fire in the order they were scheduled, and the victim is missing from the
    // list.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "chain", "killer"}));
    EXPECT_FALSE(n->isScheduled("self"));
    EXPECT_FALSE(n->isScheduled("victim"));
    EXPECT_TRUE(n->isScheduled("chain"));
    log.clear();
    frames(2);
    EXPECT_TRUE(log.empty()) << "the one-shot waits its 0.05 s (three frames)";
    // The third frame after the one-shot was set, and so the first in which its 0.05 s have
    // passed.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
    EXPECT_FALSE(n->isScheduled("chain"));
}

TEST_F(SchedulerTest, ClearingEverythingFromACallbackStopsTheRestOfTheFrame) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    Node* n = Node::create();
    scene->addChild(n);
    int later = 0, laterActions = 0;
    n->schedule([&](float) { scheduler->unscheduleAll(); }, 0.f, "clear");
    // Each timer needs its own key, since scheduling under a key already in use replaces the timer
    // there. They are added after "clear", so all eight are still waiting when it fires.
    for (int i = 0; i < 8; ++i) n->schedule([&](float) { ++later; }, 0.f, "later" + std::to_string(i));
    // Started ahead of the eight below, so it clears them before their turn. A zero delay makes
    // all nine due at the same moment.
    n->runAction(
        Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { actions->removeAllActions(); })));
    for (int i = 0; i < 8; ++i)
        n->runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { ++laterActions; })));
    // More than one frame, to show that what was cleared does not come back on a later one.
    frames(3);
    EXPECT_EQ(later, 0) << "timers cleared mid-frame do not fire";
    EXPECT_EQ(laterActions, 0) << "actions cleared mid-frame do not run";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace
