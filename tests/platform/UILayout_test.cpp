// UI layouts: a small dialog file loads into the expected tree, its buttons click through
// the touch dispatcher, broken files give none, and its timeline plays in stepped frames.
#include "platform/UILayout.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"

using namespace platform;

namespace {

class UILayoutTest : public enginetest::EngineTest {
protected:
    // The test dialog, shown in the running scene.
    Node* showDialog() {
        // A fatal ASSERT needs a void function, so a failed load is only recorded here and null is
        // returned. Callers check the pointer before they use it where they want to stop cleanly.
        // The scene holds the dialog once it is added.
        Node* root = CSLoader::createNode("testDialog.csb");
        EXPECT_NE(root, nullptr);
        if (root) scene->addChild(root);
        return root;
    }
    // Lookups go one level at a time, so the path is walked by hand. Both names must exist, since
    // the result of the first lookup is used unchecked.
    static Node* imageBg(Node* root) {
        return root->getChildByName("Panel_test")->getChildByName("Image_bg");
    }
    template <class T>
    static T* part(Node* root, const std::string& name) {
        return imageBg(root)->getChildByName<T>(name);
    }

    // One touch from `from` to `to` (design space), as the front end sends it.
    void tap(Vec2 from, Vec2 to) {
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(from);
        events->dispatchTouchMoved(to);
        events->dispatchTouchEnded(to);
    }
    void tap(Vec2 at) { tap(at, at); }
    // Takes the middle in the node's own space and converts it, so position, anchor and scale of
    // the node and its parents are counted. Call it again after a scroll or move, as the result is
    // a snapshot.
    static Vec2 centreOf(Node* n) {
        Size s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }

private:
    // The "layouts" entry is what lets the tests name "testDialog.csb" without its folder.
    enginetest::ResourceRootOverride m_root{SUGARY_FIXTURES, {"layouts"}};  // as the game adds "csb_ui_glen"
};

}  // namespace

TEST_F(UILayoutTest, FixtureLoadsIntoTheNamedTreeOneLevelAtATime) {
    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Layer");
    EXPECT_EQ(root->getChildByName("Image_bg"), nullptr) << "names are looked up one level at a time";
    auto* panel = root->getChildByName<ui::Layout>("Panel_test");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(512, 911));
    EXPECT_EQ(panel->getBackGroundColor4B(), (Color4B{0, 0, 0, 150}));
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* bg = panel->getChildByName<ui::ImageView>("Image_bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTextureFile(), "ui/dialog_bg.png");
    EXPECT_EQ(bg->getContentSize(), Size(400, 500)) << "the layout's size wins over the picture's";
    // With a size of 400 x 500 and the anchor in the middle, the lower left corner is 256 - 200 =
    // 56 and 455 - 250 = 205.
    EXPECT_EQ(bg->convertToWorldSpace(Vec2(0, 0)), Vec2(56, 205)) << "centred anchor at (256, 455)";

    auto* close = part<ui::Button>(root, "Button_close");
    auto* get = part<ui::Button>(root, "Button_get");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FALSE(get->isEnabled());
    EXPECT_EQ(get->currentLook(), "disabled");
    EXPECT_EQ(get->getTitleText(), "Collect");
    // Relative to the background's corner at (56, 205) this is (370, 470), which shows that the
    // parents' offsets are added up.
    EXPECT_EQ(centreOf(close), Vec2(426, 675));

    auto* ray = part<Sprite>(root, "Sprite_ray");
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->getPictureName(), "ui/ray.png");
    EXPECT_EQ(ray->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* count = part<ui::TextBMFont>(root, "Bfl_cnt");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x5");
    EXPECT_EQ(count->getFntFile(), "fonts/num.fnt");
    count->setString("x12");
    EXPECT_EQ(count->getString(), "x12");
    ASSERT_NE(part<ui::Text>(root, "Text_tip"), nullptr);
    EXPECT_EQ(part<ui::Text>(root, "Text_tip")->getString(), "Come back tomorrow");

    auto* bar = part<ui::LoadingBar>(root, "LoadingBar_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // A value past the end is clamped to 100, and the renderer that draws the bar must get the
    // clamped value as well.
    bar->setPercent(130);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_FLOAT_EQ(bar->getVirtualRenderer()->getPercentage(), 100);

    auto* star = part<ui::ImageView>(root, "Image_star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getLocalZOrder(), 3);
    EXPECT_EQ(star->getTag(), 7);
    // The two scales differ, so mixing up x and y would show.
    EXPECT_FLOAT_EQ(star->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(star->getScaleY(), 0.5f);
    EXPECT_EQ(star->getOpacity(), 128);
    star->loadTexture("other.png");
    EXPECT_EQ(star->getTextureFile(), "other.png");

    auto* list = part<ui::ListView>(root, "ListView_1");
    ASSERT_NE(list, nullptr);
    // Fatal on purpose: the lines below index up to item 2.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "Button_item1");
    EXPECT_EQ(list->getItem(2)->getName(), "Panel_item3");
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);
}

TEST_F(UILayoutTest, OneTouchOnAnEnabledButtonIsItsClick) {
    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    auto* close = part<ui::Button>(root, "Button_close");
    auto* get = part<ui::Button>(root, "Button_get");
    int closeClicks = 0, getClicks = 0;
    std::vector<ui::Widget::TouchEventType> phases;
    // The listeners capture locals by reference, so touches must be sent while this test body is
    // still running.
    close->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, close);
        ++closeClicks;
    });
    close->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) { phases.push_back(t); });
    get->addClickEventListener([&](Ref*) { ++getClicks; });

    struct Case {
        const char* what;
        Vec2 from, to;
        int clicks;
    };
    // The offsets below assume the button is less than 80 wide: 40 to the right of its centre must
    // already be beside it. A click needs both the start and the end of the touch on the button.
    Vec2 on = centreOf(close);
    for (Case c : {Case{"tap on it", on, on, 1}, Case{"slide off it", on, on + Vec2(100, 0), 0},
                   Case{"tap beside it", on + Vec2(40, 0), on + Vec2(40, 0), 0},
                   Case{"slide onto it", on + Vec2(100, 0), on, 0}}) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so the expected number is that of one gesture. The phases list is
        // not reset and keeps growing.
        closeClicks = 0;
        tap(c.from, c.to);
        EXPECT_EQ(closeClicks, c.clicks);
        EXPECT_FALSE(close->isHighlighted());
    }
    tap(on);
    ASSERT_GE(phases.size(), 3u);
    // tap() sends a move even when the finger stays put, so the last tap leaves three entries:
    // BEGAN, one for the move, ENDED. Counting from the back skips the entries of the cases above.
    EXPECT_EQ(phases[phases.size() - 3], ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(phases.back(), ui::Widget::TouchEventType::ENDED);

    tap(centreOf(get));
    EXPECT_EQ(getClicks, 0) << "a disabled button takes no click";
    // The same button object must come back to life: enabling it changes the look and lets clicks
    // through without a reload. getClicks is not reset, so it stays at 1 once the button is
    // hidden.
    get->setEnabled(true);
    EXPECT_EQ(get->currentLook(), "normal");
    tap(centreOf(get));
    EXPECT_EQ(getClicks, 1);
    get->setVisible(false);
    tap(centreOf(get));
    EXPECT_EQ(getClicks, 1) << "a hidden button takes no click";
}

TEST_F(UILayoutTest, ButtonIsPressedWhileTheTouchStaysOnIt) {
    Node* root = showDialog();
    auto* close = part<ui::Button>(root, "Button_close");
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    Vec2 on = centreOf(close);
    events->dispatchTouchBegan(on);
    EXPECT_EQ(close->currentLook(), "pressed");
    // Sliding off drops the pressed look but not the touch itself: coming back presses the button
    // again, because the touch began on it.
    events->dispatchTouchMoved(on + Vec2(200, 0));
    EXPECT_EQ(close->currentLook(), "normal");
    events->dispatchTouchMoved(on);
    EXPECT_EQ(close->currentLook(), "pressed");
    events->dispatchTouchEnded(on);
    EXPECT_EQ(close->currentLook(), "normal");
}

TEST_F(UILayoutTest, DialogPanelKeepsTouchesFromTheScreenBeneath) {
    int beneath = 0;
    Node* map = Node::create();
    // The order of -1 puts the map behind the dialog, which is added later with the default order,
    // so the dialog is offered the touch first.
    scene->addChild(map, -1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++beneath;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, map);

    Node* root = showDialog();
    ASSERT_NE(root, nullptr);
    // This point is on the panel (512 x 911) but outside the background, which covers x 56 to 456
    // and y 205 to 705, so the panel itself has to stop the touch.
    tap(Vec2(10, 10));
    EXPECT_EQ(beneath, 0) << "the dialog's root panel takes touches anywhere on it";
    // With swallowing off the panel may still take the touch, but it also goes on to the map's
    // listener, which counts it once.
    root->getChildByName<ui::Layout>("Panel_test")->setSwallowTouches(false);
    tap(Vec2(10, 10));
    EXPECT_EQ(beneath, 1);
}

TEST_F(UILayoutTest, ClickHandlerMayCloseTheDialog) {
    Node* root = showDialog();
    auto* close = part<ui::Button>(root, "Button_close");
    // The handler removes the tree that holds the button while that button's own touch is still
    // being delivered, so the dispatcher and the button must survive it.
    close->addClickEventListener([root](Ref*) { root->removeFromParent(); });
    tap(centreOf(close));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(2);
    // The point is where Button_close had its centre. It is written out because the button may be
    // gone by now and must not be asked.
    tap(Vec2(426, 675));  // nothing left to receive it
}

TEST_F(UILayoutTest, ListStacksItemsFromTheTopAndScrollsByDragging) {
    Node* root = showDialog();
    auto* list = part<ui::ListView>(root, "ListView_1");
    auto* first = dynamic_cast<ui::Button*>(list->getItem(0));
    auto* second = dynamic_cast<ui::Button*>(list->getItem(1));
    ASSERT_NE(first, nullptr);
    // The inner height is that of the three items plus the two margins of 10 between them.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 140));
    EXPECT_GT(centreOf(first).y, centreOf(second).y) << "first item on top";
    EXPECT_EQ(centreOf(first), Vec2(256, 375));
    EXPECT_FALSE(list->getItem(2)->hitTest(centreOf(list->getItem(2)))) << "scrolled out of view";

    int clicks = 0;
    first->addClickEventListener([&](Ref*) { ++clicks; });
    // Dragging up by 40 moves the content by the same amount. Both points are worked out before
    // the touch starts, so the scroll does not shift the target.
    tap(centreOf(first), centreOf(first) + Vec2(0, 40));
    EXPECT_EQ(clicks, 0) << "a drag is a scroll, not a click";
    EXPECT_FLOAT_EQ(list->getScrolledDistance(), 40);
    // Another 90 would make 130, but the scroll stops at 50: the content is 140 high, so 90 of it
    // is in view.
    tap(Vec2(256, 310), Vec2(256, 400));
    EXPECT_FLOAT_EQ(list->getScrolledDistance(), 50) << "clamped at the bottom";
    // Brings the first item back into view, since a touch outside the visible part does not reach
    // an item. The click that follows shows that the earlier drags left the button working.
    list->jumpToTop();
    tap(centreOf(first));
    EXPECT_EQ(clicks, 1);

    RefPtr<ui::Layout> top = ui::Layout::create();
    top->setContentSize(Size(280, 30));
    top->setName("Panel_new");
    list->insertCustomItem(top, 0);
    EXPECT_EQ(list->getItem(0)->getName(), "Panel_new");
    EXPECT_EQ(list->getIndex(first), 1u);
    // The new panel adds its own 30 and one more margin of 10: 140 + 30 + 10 = 180.
    EXPECT_EQ(list->getInnerContainerSize().height, 180);
    // Must empty both the item list and the inner container's children. Don't use the item
    // pointers taken above after this call.
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(UILayoutTest, BrokenLayoutsGiveNoneAndOneClearLine) {
    // An empty json means the named file is loaded from the fixtures; otherwise the text is parsed
    // directly and the layout name serves as its label. The message is a part that the error must
    // contain.
    struct Case {
        const char* layout;
        std::string json;
        const char* message;
    };
    std::string deep = R"({"kind": "Node", "name": "leaf"})";
    // Each pass wraps the node so far in a parent, so the leaf ends up below 100 others.
    for (int i = 0; i < 100; ++i) deep = R"({"kind": "Node", "name": "n", "children": [)" + deep + "]}";
    // The node path in a message leaves out the root's name: button B under root A is reported as
    // 'B', and A is named when the root itself is at fault. An opacity of 300 must be refused
    // rather than wrapped to 44, which is what a byte would make of it.
    for (
        const Case& c : {
            Case{"inline.csb", R"({"root": )" + deep + "}", "nodes nested too deeply"},
            Case{"missing.csb", "", "missing.csb.json: layout file not found"},
            Case{"broken.csb", "", "broken.csb.json: JSON error at offset"},
            Case{"unknownKind.csb", "", "node 'Panel_x/Slider_volume': unknown node kind 'Slider'"},
            Case{"inline.csb", R"({"nodes": []})", "with a \"root\" node"},
            Case{
                "inline.csb",
                R"({"root": {"kind": "Node", "name": "A", "children": [{"kind": "Button", "name": "B", "position": "left"}]}})",
                "node 'B': field 'position' must be a pair of numbers"},
            Case{
                "inline.csb",
                R"({"root": {"kind": "ListView", "name": "L", "children": [{"kind": "Node", "name": "N"}]}})",
                "a list item must be a widget"},
            Case{"inline.csb", R"({"root": {"name": "A"}})", "node 'A': field 'kind' is missing"},
            Case{"inline.csb", R"({"root": {"kind": "Layout", "name": "P", "opacity": 300}})",
                 "field 'opacity' must be 0 to 255"},
        }) {
        SCOPED_TRACE(c.layout + std::string(" ") + c.json);
        std::string error;
        Node* node = c.json.empty() ? CSLoader::createNode(c.layout, error)
                                    : CSLoader::createNodeFromJson(c.json, c.layout, error);
        EXPECT_EQ(node, nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // Created after the loop, so the single line counted below comes from this one load. Without
    // an error argument the loader reports through the log.
    LogCapture log;
    EXPECT_EQ(CSLoader::createNode("unknownKind.csb"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("unknownKind.csb.json"));
}

TEST_F(UILayoutTest, OpeningTimelinePlaysToItsEndFrameOnce) {
    Node* root = showDialog();
    ActionTimeline* timeline = CSLoader::createTimeline("testDialog.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 30);
    Node* bg = imageBg(root);
    Node* panel = root->getChildByName("Panel_test");
    Node* close = bg->getChildByName("Button_close");
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    root->runAction(timeline);
    // Applies frame 0 straight away, before any frame is stepped; otherwise the dialog would show
    // at full size for a moment.
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_FLOAT_EQ(bg->getScale(), 0.2f) << "the first frame shows at once";
    EXPECT_FALSE(close->isVisible());

    struct Step {
        int frame;
        float scale;
        uint8_t opacity;
        bool closeVisible;
    };
    int at = 0;
    // The scale grows from 0.2 to 1.0 over 20 frames, 0.04 a frame, so frame 5 gives 0.2 + 5 *
    // 0.04 = 0.4. Opacity reaches 150 at frame 10, hence 75 at frame 5. Visibility switches in one
    // go, somewhere after frame 10 and by frame 15.
    for (Step s : {Step{5, 0.4f, 75, false}, Step{10, 0.6f, 150, false}, Step{15, 0.8f, 150, true},
                   Step{20, 1.0f, 150, true}, Step{29, 1.0f, 150, true}}) {
        SCOPED_TRACE(s.frame);
        // The steps name absolute frames, so just the difference is played: 5, 5, 5, 5 and then 9,
        // which stops one frame short of the end.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(timeline->getCurrentFrame(), s.frame);
        EXPECT_NEAR(bg->getScale(), s.scale, 1e-3);
        EXPECT_NEAR(panel->getOpacity(), s.opacity, 1);
        EXPECT_EQ(close->isVisible(), s.closeVisible);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(timeline->isPlaying());
    }
    frames(1);
    EXPECT_EQ(ends, 1) << "the end frame is reached on the 30th frame";
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(bg->getChildByName("Bfl_cnt")->getPosition(), Vec2(200, 300));
    // Two more durations' worth of frames, enough for a timeline that wrongly looped to report its
    // end again.
    frames(60);
    EXPECT_EQ(ends, 1) << "played once";
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(UILayoutTest, LoopingAndNamedRangesRepeatTheirFrames) {
    Node* root = showDialog();
    ActionTimeline* timeline = CSLoader::createTimeline("testDialog.csb");
    ASSERT_NE(timeline, nullptr);
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    root->runAction(timeline);
    ASSERT_TRUE(timeline->IsAnimationInfoExists("idle"));
    EXPECT_FALSE(timeline->play("nothing", true));
    EXPECT_TRUE(timeline->play("idle", true));
    EXPECT_EQ(timeline->getStartFrame(), 20);
    EXPECT_EQ(timeline->getEndFrame(), 30);
    // The range is 10 frames long, so 35 frames reach the end three times and leave 5 over: 20 + 5
    // = 25. The end wraps to the start without costing a frame of its own.
    frames(35);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    EXPECT_TRUE(timeline->isPlaying());

    timeline->gotoFrameAndPlay(0);  // one argument loops, as the editor's runtime does
    // Twice through the 30 frames adds two ends to the three counted before.
    frames(60);
    EXPECT_EQ(ends, 5);
}

TEST_F(UILayoutTest, LayoutWithoutTimelineGivesAnEmptyOne) {
    ActionTimeline* timeline = CSLoader::createTimeline("noTimeline.csb");
    // A layout that has no timeline gives an empty object, so callers can run it like any other;
    // null is kept for a file that is missing or refused.
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    EXPECT_TRUE(timeline->getTracks().empty());
    EXPECT_EQ(CSLoader::createTimeline("missing.csb"), nullptr);
    std::string error;
    // One track with an unknown property refuses the whole timeline instead of being skipped.
    EXPECT_EQ(
        CSLoader::createTimelineFromJson(
            R"({"root": {"kind": "Node"}, "timeline": {"duration": 10, "tracks": [{"node": "", "property": "colour", "keys": []}]}})",
            "inline.csb", error),
        nullptr);
    EXPECT_NE(error.find("unknown property"), std::string::npos) << error;
}
