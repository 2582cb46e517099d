// Actions kept to be started again (a map cloud's drift, the hint's lean) play exactly as new
// ones made with the same values; a spawn of many actions steps each to its end; a list
// cleared and filled again lets go of what it held.
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/ActionManager.h"
#include "platform/Vector.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

// The fixture keeps the frame counter so that a test's callback, run from inside play's loop, can
// record when it fired.
class KeptActionsTest : public EngineTest {
protected:
    // The node's positions over the frames `action` takes, and the frame its callback fires.
    struct Path {
        std::vector<Vec2> positions;
        // Stays -1 when the callback never ran; frame indexes start at 0.
        int calledAt = -1;
    };
    // Both runs of a comparison go through here, so they share the start (-80, 100) and the frame
    // count. calledAt refers to the caller's own variable, which the action's callback writes; it
    // is reset first so that an earlier run's value can't pass for this one's.
    Path play(Node* n, Action* action, int& calledAt, int frameCount) {
        Path path;
        n->setPosition(-80, 100);
        calledAt = -1;
        n->runAction(action);
        for (int f = 0; f < frameCount; ++f) {
            // Set before the step, because the callback fires inside frames(1) and copies this
            // value.
            frame = f;
            frames(1);
            path.positions.push_back(n->getPosition());
        }
        path.calledAt = calledAt;
        return path;
    }
    int frame = 0;
};

TEST_F(KeptActionsTest, AKeptDriftChangedAndStartedAgainMovesAsANewOne) {
    struct Case {
        float wait, seconds;
        Vec2 to;
    };
    const Case cases[] = {{1.5f, 740.f / 50, {660, 300}}, {0.5f, 740.f / 79, {660, 40}}, {0, 0.2f, {10, 10}}};
    Node* n = Node::create();
    scene->addChild(n);
    int calledAt = -1;
    // The starting values 5, 3 and {1, 1} match none of the cases, so a setter without effect
    // would show as a different path.
    DelayTime* wait = DelayTime::create(5);
    MoveTo* move = MoveTo::create(3, {1, 1});
    RefPtr<Sequence> kept = Sequence::create(wait, move, CallFunc::create([&] { calledAt = frame; }));
    for (const Case& c : cases) {
        // A frame is 1/60 s, and five more let the callback fire after the end: 0.5 + 740/79 is
        // about 9.867 s, so 592 + 5 = 597 frames.
        const int frameCount = int((c.wait + c.seconds) * 60) + 5;
        Path fresh = play(n,
                          Sequence::create(DelayTime::create(c.wait), MoveTo::create(c.seconds, c.to),
                                           CallFunc::create([&] { calledAt = frame; })),
                          calledAt, frameCount);
        wait->setDuration(c.wait);
        move->setDuration(c.seconds);
        move->setDestination(c.to);
        // Comes after both durations change and before the replay, so the total checked next is
        // that of the new parts.
        kept->retime();
        EXPECT_FLOAT_EQ(kept->getDuration(), c.wait + c.seconds);
        Path again = play(n, kept.get(), calledAt, frameCount);
        EXPECT_EQ(again.positions, fresh.positions) << "a drift of " << c.seconds << " s after " << c.wait;
        EXPECT_EQ(again.calledAt, fresh.calledAt);
        // Two runs that both missed the callback would agree at -1, so equality alone is not
        // enough.
        EXPECT_GE(again.calledAt, 0) << "the drift's end was never called";
    }
}

TEST_F(KeptActionsTest, AKeptLeanChangedAndStartedAgainScalesAndMovesAsANewOne) {
    Node* n = Node::create();
    scene->addChild(n);
    MoveBy* lean = MoveBy::create(0.3f, {});
    ScaleTo* squash = ScaleTo::create(0.3f, 1, 1);
    RefPtr<Spawn> kept = Spawn::create(lean, squash);
    // The second pass reuses an action that has already run to its end, so anything left from the
    // first lean would show.
    for (float sign : {1.f, -1.f}) {
        // Puts position and scale back first, since the lean is relative: from x = 50 it ends at
        // 65 or 35. Thirty frames, 0.5 s, outlast the 0.3 s action, so end values are compared.
        auto run = [&](Action* a) {
            n->setPosition(50, 50);
            n->setScale(1);
            n->runAction(a);
            frames(30);
            return std::vector<float>{n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY()};
        };
        std::vector<float> fresh =
            run(Spawn::create(MoveBy::create(0.3f, {sign * 15, 0}), ScaleTo::create(0.3f, 1.2f, 0.9f)));
        lean->setDelta({sign * 15, 0});
        squash->setScales(1.2f, 0.9f);
        EXPECT_EQ(run(kept.get()), fresh) << "a lean towards " << sign;
    }
}

TEST_F(KeptActionsTest, ASpawnOfManyActionsStepsEachToItsEnd) {
    // More actions than a spawn has flags for: the later ones are asked whether they are done.
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<FiniteTimeAction*> parts;
    int calls = 0;
    for (int i = 0; i < 70; ++i) parts.push_back(CallFunc::create([&] { ++calls; }));
    parts.push_back(MoveTo::create(0.5f, {30, 0}));
    RefPtr<Spawn> spawn = Spawn::create(parts);  // held: a finished action is let go
    n->runAction(spawn.get());
    // 29 frames are about 0.483 s, short of the move's 0.5 s; two more make about 0.517 s.
    frames(29);
    EXPECT_FALSE(spawn->isDone());
    frames(2);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(calls, 70) << "every callback once";
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

TEST_F(KeptActionsTest, AListClearedAndFilledAgainHoldsOnlyWhatWasPutIn) {
    RefPtr<Node> a = Node::create(), b = Node::create();
    // Counts are compared with this baseline instead of a fixed number; it serves b too, as both
    // nodes are made and held alike.
    const unsigned held = a->getReferenceCount();
    Vector<Node> list;
    list.pushBack(a.get());
    list.pushBack(b.get());
    EXPECT_EQ(a->getReferenceCount(), held + 1);
    list.clear();
    EXPECT_EQ(a->getReferenceCount(), held) << "a cleared list lets go";
    EXPECT_EQ(b->getReferenceCount(), held);
    EXPECT_TRUE(list.empty());
    list.pushBack(b.get());
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0), b.get());
    EXPECT_EQ(b->getReferenceCount(), held + 1);
}

TEST_F(KeptActionsTest, AnActionRunsFromItsStartUntilItEndsOrIsStopped) {
    Node* n = Node::create();
    scene->addChild(n);
    ActionManager* actions = Director::getInstance()->getActionManager();
    // Held here because the same action is asked about after it ends and then started again.
    RefPtr<Action> move = MoveTo::create(0.1f, {5, 5});
    EXPECT_FALSE(actions->isRunning(move.get()));
    n->runAction(move.get());
    EXPECT_TRUE(actions->isRunning(move.get()));
    // 0.1 s is six frames; the seventh leaves room for rounding.
    frames(7);
    EXPECT_FALSE(actions->isRunning(move.get())) << "ended";
    n->runAction(move.get());
    // No frame passes between start and stop, so the action can't have ended by itself.
    n->stopAllActions();
    EXPECT_FALSE(actions->isRunning(move.get())) << "stopped";
}

}  // namespace
