// Scene replacement, transitions, node geometry and reference-counted containers.
#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/Sprite.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

// Checks the scene graph against a real Director, advancing it by a counted number of frames and
// looking at what is running, drawn or still ticking afterwards. The scene tests queue a
// replacement, let frames carry it out, and use scheduled counters to show whether a scene that
// was left still gets updates. The node tests need no frames: they attach children to the
// fixture's scene and read back positions or drawing order. Created objects start out owned by the
// autorelease pool, so a test that needs one for longer must have something else hold it.
class SceneTest : public EngineTest {};

TEST_F(SceneTest, ReplaceSceneHandsOverAtTheNextFrame) {
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    // The call only queues the change; the old scene stays current for the rest of this frame.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

TEST_F(SceneTest, TimedTransitionShowsTheNewSceneAfterItsDuration) {
    Node* oldChild = Node::create();
    scene->addChild(oldChild);
    int oldTicks = 0;
    // An interval of 0 ticks on every frame, so the counter keeps rising for as long as the old
    // scene is updated.
    oldChild->schedule([&](float) { ++oldTicks; }, 0.f, "t");
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::FlipX, 0.5f, next));
    frames(1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), next) << "the transition runs first";
    // With the frame above and the one below this makes 31 frames, one more than the 30 that 0.5 s
    // takes at 60 frames a second.
    frames(29);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // The old scene may tick while the transition runs, so the test compares with this count
    // instead of expecting zero.
    int ticksAtEnd = oldTicks;
    frames(10);
    EXPECT_EQ(oldTicks, ticksAtEnd) << "the outgoing scene is cleaned up";
}

TEST_F(SceneTest, ConvertsBetweenNodeAndWorldSpace) {
    Node* board = Node::create();
    board->setContentSize({957, 957});
    board->setAnchorPoint({0.5f, 0.5f});
    board->setScale(0.5f);
    board->setPosition(256, 455);
    scene->addChild(board);
    Vec2 world = board->convertToWorldSpace({43, 43});
    // The anchor is 957 * 0.5 = 478.5 units into the board, or 239.25 after scaling, and the point
    // 43 becomes 21.5. So x is 256 - 239.25 + 21.5 = 38.25, and y is 237.25 in the same way.
    EXPECT_NEAR(world.x, 256 - 478.5f * 0.5f + 21.5f, 1e-3);
    EXPECT_NEAR(world.y, 455 - 478.5f * 0.5f + 21.5f, 1e-3);
    Vec2 back = board->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 43, 1e-3);
    EXPECT_NEAR(back.y, 43, 1e-3);

    Node* turned = Node::create();
    turned->setRotation(90);  // clockwise on screen
    scene->addChild(turned);
    // The y axis points up, so a clockwise quarter turn takes a point on the right to one below:
    // (10, 0) becomes (0, -10).
    Vec2 p = turned->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(SceneTest, ChildrenDrawInZOrderThenArrival) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    scene->addChild(c, 2);
    auto sorted = scene->sortedChildren();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], b);
    EXPECT_EQ(sorted[1], a);
    EXPECT_EQ(sorted[2], c);
    // None of the children was given a tag, so all three match. The answer is a, although b draws
    // first: the lookup goes by arrival, and sorting for drawing has not reordered the children
    // themselves.
    EXPECT_EQ(scene->getChildByTag(Node::INVALID_TAG), a);
}

// The drawing order is kept between frames; every way the children can change puts it in
// order again: a new child, a removed one, a changed z-order, and a list put back directly
// (as a snapshot of the scene does) by a replacement at the same size.
TEST_F(SceneTest, KeptDrawingOrderFollowsEveryChangeOfTheChildren) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 1);
    // Returns a copy of the list, so each comparison sees the order as it was at that call.
    auto order = [&] { return scene->childrenInDrawOrder(); };
    // This first call builds the kept order; without it the later steps would not show that an
    // existing order gets renewed.
    EXPECT_EQ(order(), (std::vector<Node*>{a, b}));
    scene->addChild(c, -1);
    EXPECT_EQ(order(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(5);
    EXPECT_EQ(order(), (std::vector<Node*>{c, b, a}));
    b->setLocalZOrder(5);  // a tie: the later one is drawn last
    EXPECT_EQ(order(), (std::vector<Node*>{c, a, b}));
    // Holds c through its removal, which drops the scene's own reference.
    RefPtr<Node> keep(c);
    scene->removeChild(c);
    EXPECT_EQ(order(), (std::vector<Node*>{a, b}));
    Node* d = Node::create();
    // The order is not read between this removal and the next addition, so the count is two both
    // times. Noticing changes by the number of children alone would still give the old {a, b}.
    scene->removeChild(a);
    scene->addChild(d, 9);
    EXPECT_EQ(order(), (std::vector<Node*>{b, d}));
    EXPECT_EQ(scene->sortedChildren(), order());
}

TEST_F(SceneTest, VectorHoldsReferencesAndAutoreleaseFreesTheRest) {
    Vector<Node> list;
    Node* kept = Node::create();
    list.pushBack(kept);
    AutoreleasePool::drain();
    // The pool has given up its reference, so the one left is the list's.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_TRUE(list.contains(kept));
    EXPECT_EQ(list.getIndex(kept), 0);
    // The pointer must not be used after this, so only the list is looked at below.
    list.eraseObject(kept);  // frees it
    EXPECT_TRUE(list.empty());
}

TEST_F(SceneTest, FileLookupFindsFilesUnderTheRootAndSearchPathsOnly) {
    enginetest::ResourceRootOverride root(SUGARY_FIXTURES, {"engine"});
    FileUtils* files = FileUtils::getInstance();
    EXPECT_NE(files->fullPathForFilename("engine/hello.txt"), "");
    EXPECT_NE(files->fullPathForFilename("hello.txt"), "") << "found through the search path";
    EXPECT_EQ(files->fullPathForFilename("nothing-here.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_FALSE(files->getStringFromFile("nothing-here.txt").has_value());
    // The fallback turns a missing file into a failed comparison instead of reading an empty
    // optional.
    EXPECT_EQ(files->getStringFromFile("hello.txt").value_or(""), "hello\n");
}

TEST_F(SceneTest, MissingPictureKeepsItsNameAndAPlaceholderSize) {
    Sprite* s = Sprite::create("no/such/picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPictureName(), "no/such/picture.png");
    // The empty path is what tells a missing picture apart, since the name is kept either way.
    EXPECT_EQ(s->getPicturePath(), "");
    EXPECT_GT(s->getContentSize().width, 0);
}

TEST_F(SceneTest, SceneReplacedDuringATransitionTakesTouchesAndEndsTheOldScene) {
    // The first screen ticks; a transition towards `middle` is cut short by `last`, either
    // directly or through a second transition. Either way the first screen stops ticking and
    // `last` receives touches once it runs.
    enum class Cut { Plain, ByTransition, PlainOnTheLastFrame };
    for (Cut cut : {Cut::Plain, Cut::ByTransition, Cut::PlainOnTheLastFrame}) {
        SCOPED_TRACE(static_cast<int>(cut));
        // Each pass starts from a fresh Director, so no scene, listener or queued replacement
        // carries over; the fixture's own scene is not used here.
        Director::reset();
        Scene* first = Scene::create();
        Director::getInstance()->runWithScene(first);
        int firstTicks = 0, middleTicks = 0, lastTouches = 0;
        first->schedule([&](float) { ++firstTicks; }, 0.f, "tick");
        Scene* middle = Scene::create();
        middle->schedule([&](float) { ++middleTicks; }, 0.f, "tick");
        Scene* last = Scene::create();
        RefPtr<Scene> keepLast(last);  // replaced in only after some frames
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](Touch*, Event*) {
            ++lastTouches;
            // Declines the touch after counting it, so the listener does not claim the rest of the
            // gesture.
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, last);

        Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::Fade, 0.5f, middle));
        if (cut == Cut::PlainOnTheLastFrame) {
            // Asked for from inside the frame on which the 0.5 s transition ends (frame 30).
            frames(29);
            // Queued after frame 29, the function runs within frame 30, so this replacement meets
            // the one the ending transition makes for `middle`, and `last` must win.
            Director::getInstance()->getScheduler()->performFunctionInCocosThread(
                [last] { Director::getInstance()->replaceScene(last); });
            frames(1);
        } else {
            // Five frames are about 0.08 s, well inside the 0.5 s transition.
            frames(5);
            Director::getInstance()->replaceScene(
                cut == Cut::ByTransition
                    ? static_cast<Scene*>(TransitionScene::create(TransitionKind::SlideInL, 0.2f, last))
                    : last);
        }
        // Enough for the second transition too, whose 0.2 s take 12 frames.
        frames(20);
        ASSERT_EQ(Director::getInstance()->getRunningScene(), last);
        EXPECT_TRUE(last->isRunning());
        int firstAtEnd = firstTicks, middleAtEnd = middleTicks;
        frames(10);
        EXPECT_EQ(firstTicks, firstAtEnd) << "the scene left behind is cleaned up";
        EXPECT_EQ(middleTicks, middleAtEnd) << "the scene that never arrived is cleaned up";
        Director::getInstance()->getEventDispatcher()->dispatchTouchBegan({10, 10});
        Director::getInstance()->getEventDispatcher()->dispatchTouchEnded({10, 10});
        // Exactly one: zero would mean touches are still blocked, two that the listener was called
        // twice.
        EXPECT_EQ(lastTouches, 1) << "touches come back after the cut-short transition";
    }
}

}  // namespace
