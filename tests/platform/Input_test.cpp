// Touch and key dispatch: the board and the screens share one touch; nobody swallows it.
#include "platform/Input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

class InputTest : public EngineTest {
protected:
    // Asked of the director on each call, so no dispatcher pointer is kept across the reset in
    // SetUp.
    EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that records its name for each phase and claims the touch.
    void listen(Node* node, const std::string& name, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        // With swallowing off, a listener that claims the touch does not keep it from those behind
        // it.
        l->setSwallowTouches(false);
        // The name is captured by value because the handler runs after listen() has returned. The
        // returned claim decides whether this listener hears the touch move and end.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ":ended");
            // Each listener that hears the end overwrites these, so the last one called leaves its
            // values.
            lastEnd = t->getLocation();
            lastStart = t->getStartLocation();
        };
        events()->addEventListenerWithSceneGraphPriority(l, node);
    }

    std::vector<std::string> log;
    Vec2 lastEnd, lastStart;
};

TEST_F(InputTest, TouchesReachEveryListenerTopmostFirstWithoutSwallowing) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    // The node with the higher z-order is added first, and the listeners are registered back to
    // front, so neither order of calls could produce the expected result by chance.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild);
    listen(back, "back");
    listen(front, "front");
    listen(frontChild, "frontChild");

    events()->dispatchTouchBegan({10, 10});
    events()->dispatchTouchEnded({60, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"frontChild:began", "front:began", "back:began",
                                             "frontChild:ended", "front:ended", "back:ended"}));
    // The touch keeps the point where it began, although it ended 50 units to the right.
    EXPECT_EQ(lastStart, Vec2(10, 10));
    EXPECT_EQ(lastEnd, Vec2(60, 10));
}

TEST_F(InputTest, TouchesGoInReverseDrawingOrderThroughNegativeZAndArrival) {
    // Drawn: scene, under, underKid, layer, a, b, top. A node draws after its children of
    // negative z-order, and siblings of one z-order in the order they arrived.
    Node* layer = Node::create();
    Node* under = Node::create();
    Node* underKid = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* top = Node::create();
    scene->addChild(top, 1);
    scene->addChild(layer, 0);
    layer->addChild(b, 2);
    layer->addChild(a, 2);
    layer->addChild(under, -1);
    under->addChild(underKid, 3);
    // b was added before a, both at z-order 2. Setting the same value again still counts as a new
    // arrival, so b is drawn after a and hears the touch before it.
    b->setLocalZOrder(2);  // b now arrives after a
    // Registered in a mixed order, so only the drawing order can explain the log. No listener
    // claims the touch, which leaves just the began entries.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{
             {under, "under"}, {a, "a"}, {scene, "scene"}, {top, "top"},
             {underKid, "underKid"}, {b, "b"}, {layer, "layer"}})
        listen(node, name, false);
    events()->dispatchTouchBegan({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "b:began", "a:began", "layer:began",
                                             "underKid:began", "under:began", "scene:began"}));
    events()->dispatchTouchCancelled();
}

TEST_F(InputTest, OnlyListenersThatClaimedTheTouchSeeItMoveAndEnd) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    listen(a, "a", true);
    listen(b, "b", false);
    events()->dispatchTouchBegan({1, 1});
    events()->dispatchTouchMoved({2, 2});
    events()->dispatchTouchEnded({3, 3});
    // Both nodes have the same z-order, so b, added later, is on top and hears the touch first. It
    // returned false, so the move and the end go to a alone.
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "a:moved", "a:ended"}));
}

TEST_F(InputTest, HiddenPausedOrDetachedNodesGetNoTouches) {
    Node* hidden = Node::create();
    Node* paused = Node::create();
    Node* detached = Node::create();
    // No parent holds this node, so the test takes a reference of its own and gives it up at the
    // end.
    detached->retain();
    scene->addChild(hidden);
    scene->addChild(paused);
    hidden->setVisible(false);
    paused->pause();
    listen(hidden, "hidden");
    listen(paused, "paused");
    listen(detached, "detached");
    events()->dispatchTouchBegan({1, 1});
    events()->dispatchTouchEnded({1, 1});
    EXPECT_TRUE(log.empty());
    detached->release();
}

TEST_F(InputTest, ListenersGoAwayWithTheirNodesCleanup) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n");
    // The test never unregisters the listener itself; taking the node out of its parent has to do
    // it.
    n->removeFromParent();
    events()->dispatchTouchBegan({1, 1});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, RemovingManyListenersKeepsTheRestInTheirOrder) {
    // A screen of many widgets torn down in pieces: by node, by listener, and some of them
    // from inside a touch handler. Whoever is left still hears, topmost first.
    Node* layer = Node::create();
    scene->addChild(layer);
    const int count = 300;
    std::vector<Node*> widgets;
    for (int i = 0; i < count; ++i) {
        Node* w = Node::create();
        // The index is the z-order, so widget 299 is on top and touches run from high numbers to
        // low.
        layer->addChild(w, i);
        widgets.push_back(w);
        listen(w, std::to_string(i));
    }
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int, Event*) { log.push_back("key"); };
    events()->addEventListenerWithSceneGraphPriority(keys, layer);
    std::vector<EventListenerTouchOneByOne*> fixed;
    for (int i = 0; i < 3; ++i) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, i](Touch*, Event*) {
            log.push_back("fixed" + std::to_string(i));
            return false;
        };
        // Priorities are 10, 9 and 8, so fixed2 has the lowest value and runs before the others.
        events()->addEventListenerWithFixedPriority(l, 10 - i);
        fixed.push_back(l);
    }
    // 300 widgets, three fixed listeners and one for keys make 304.
    EXPECT_EQ(events()->listenerCount(), size_t(count + 4));

    // Every widget but each tenth goes, half by cleanup and half by name of listener.
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) continue;
        // Odd widgets leave the scene, while even ones stay in it and lose only their listener.
        // Widgets 0, 10, up to 290 are kept, 30 in all.
        if (i % 2)
            widgets[size_t(i)]->removeFromParent();
        else
            events()->removeEventListenersForTarget(widgets[size_t(i)]);
    }
    events()->removeEventListener(fixed[1]);
    events()->removeEventListener(fixed[1]);  // twice is harmless
    // 30 widgets, fixed0, fixed2 and the key listener make 33.
    EXPECT_EQ(events()->listenerCount(), size_t(count / 10 + 3));

    events()->dispatchTouchBegan({1, 1});
    std::vector<std::string> expected;
    // Starts at 290, the topmost widget left, and steps down to 0. The fixed listeners follow,
    // since their priorities are above zero.
    for (int i = count - 10; i >= 0; i -= 10) expected.push_back(std::to_string(i) + ":began");
    expected.push_back("fixed2");  // lowest priority first
    expected.push_back("fixed0");
    EXPECT_EQ(log, expected);
    // The widgets claimed this touch, so it is ended before the next one begins.
    events()->dispatchTouchEnded({1, 1});

    // A handler that removes a later listener and adds a new one in the middle of a touch.
    log.clear();
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("remover");
        // Widget 0 is the lowest, so its turn has not yet come when this runs, and the removal
        // must take effect within the same touch.
        events()->removeEventListenersForTarget(widgets[0]);
        auto* late = EventListenerTouchOneByOne::create();
        late->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("late");
            return false;
        };
        // Priority 100 puts it behind fixed2 and fixed0, which is why the check on the next touch
        // looks at the end of the log.
        events()->addEventListenerWithFixedPriority(late, 100);
        return false;
    };
    // It shares a node with widget 290's own listener, which was registered earlier and so runs
    // first.
    events()->addEventListenerWithSceneGraphPriority(remover, widgets[290]);
    events()->dispatchTouchBegan({1, 1});
    events()->dispatchTouchCancelled();
    // Stops the test here if the log is too short, as the next lines index into it.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "290:began");
    EXPECT_EQ(log[1], "remover");
    EXPECT_EQ(std::count(log.begin(), log.end(), "0:began"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);  // joins from the next touch
    log.clear();
    // The remover runs again and adds a second late listener, but that one has to wait as well;
    // the entry comes from the first.
    events()->dispatchTouchBegan({1, 1});
    EXPECT_EQ(log.back(), "late");

    // The key listener sits on the layer, so it must have outlived all the removals of touch
    // listeners.
    events()->dispatchKeyReleased(KEY_BACK);
    EXPECT_EQ(log.back(), "key");
    // Also drops the remover, whose handler refers to locals of this test, before those locals go.
    events()->removeAllEventListeners();
    EXPECT_EQ(events()->listenerCount(), 0u);
}

TEST_F(InputTest, BackAndBackspaceKeysReachKeyReleasedListeners) {
    std::vector<int> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](int code, Event*) { keys.push_back(code); };
    Node* n = Node::create();
    scene->addChild(n);
    events()->addEventListenerWithSceneGraphPriority(l, n);
    events()->dispatchKeyReleased(KEY_BACK);
    events()->dispatchKeyReleased(KEY_BACKSPACE);
    // Plain numbers rather than the constants, so a change to the key values fails here.
    EXPECT_EQ(keys, (std::vector<int>{6, 7}));
}

TEST_F(InputTest, HandlersMayReplaceThemselvesWhileTheyRun) {
    // One-shot handlers clear themselves on first use; what they captured must stay valid
    // until they return.
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> seen;
    auto* touch = EventListenerTouchOneByOne::create();
    // A string this long is stored outside the string object, so reading it after its handler was
    // destroyed would touch freed memory instead of bytes that may still look right.
    std::string beganName = "began-with-a-name-long-enough-to-live-on-the-heap";
    std::string endedName = "ended-with-a-name-long-enough-to-live-on-the-heap";
    touch->onTouchBegan = [&seen, touch, beganName](Touch*, Event*) {
        // The handler is cleared before the captured name is read. That order is the point of the
        // test: the dispatcher has to keep the running handler alive until it returns.
        touch->onTouchBegan = nullptr;
        seen.push_back(beganName);
        // Claims the touch, as otherwise the ended handler would not be called.
        return true;
    };
    touch->onTouchEnded = [&seen, touch, endedName](Touch*, Event*) {
        // Puts another handler in place instead of clearing it, so both ways of replacing are
        // covered.
        touch->onTouchEnded = [](Touch*, Event*) {};
        seen.push_back(endedName);
    };
    events()->addEventListenerWithSceneGraphPriority(touch, n);
    auto* keys = EventListenerKeyboard::create();
    std::string keyName = "key-with-a-name-long-enough-to-live-on-the-heap";
    keys->onKeyReleased = [&seen, keys, keyName](int, Event*) {
        keys->onKeyReleased = nullptr;
        seen.push_back(keyName);
    };
    events()->addEventListenerWithSceneGraphPriority(keys, n);
    events()->dispatchTouchBegan({1, 1});
    events()->dispatchTouchEnded({1, 1});
    events()->dispatchKeyReleased(KEY_BACK);
    // The handler is null by now, so the second key must be passed over, and keyName appears only
    // once.
    events()->dispatchKeyReleased(KEY_BACK);
    EXPECT_EQ(seen, (std::vector<std::string>{beganName, endedName, keyName}));
}

}  // namespace
