// Scroll views, menus and labels as the level map and the dialogs use them: dragging is
// clamped to the content, a scroll animation dies with its view, a menu item clicks only
// when the touch starts and ends on it, and a label sized for its font.
#include "platform/Widgets.h"

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Label.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

class WidgetsTest : public EngineTest {
protected:
    EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
    // Sends the whole drag as one move straight to the end point, so the scroll a test sees comes
    // from a single delta of to minus from, and the touch ends where it last moved.
    void drag(Vec2 from, Vec2 to) {
        events()->dispatchTouchBegan(from);
        events()->dispatchTouchMoved(to);
        events()->dispatchTouchEnded(to);
    }
};

class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;
};

TEST_F(WidgetsTest, ScrollViewKeepsItsContentSizeWhenTheViewIsResized) {
    // The level map: a 512 × 911 window onto a tall column of pages.
    ScrollView* view = ScrollView::create(Size(512, 911));
    view->setContentSize(Size(512, 911 * 30.3f));
    view->setViewSize(Size(512, 911));
    EXPECT_EQ(view->getViewSize(), Size(512, 911));
    EXPECT_EQ(view->getContainerSize(), Size(512, 911 * 30.3f));
    // The lowest offset is the view height less the content height, here 911 - 27603.3 = -26692.3.
    // It would come out wrong if resizing the view had also reset the content to 911.
    EXPECT_FLOAT_EQ(view->minContainerOffset().y, 911 - 911 * 30.3f);
}

TEST_F(WidgetsTest, VerticalDragsScrollWithinTheContentOnly) {
    ScrollView* view = ScrollView::create(Size(512, 911));
    view->setContentSize(Size(512, 3000));
    view->setDirection(ScrollDirection::VERTICAL);
    scene->addChild(view);
    struct Case {
        Vec2 from, to;
        Vec2 offset;  // after the drag, from an offset of (0, -1000)
    };
    // The offset moves by the drag's vertical distance: 500 to 400 takes -1000 to -1100, and 900
    // to 10 takes it to -1890. All results stay between -2089 (911 - 3000) and 0, so no case here
    // depends on clamping.
    const Case cases[] = {
        {{100, 500}, {300, 400}, {0, -1100}},  // sideways part ignored
        {{100, 500}, {100, 900}, {0, -600}},  {{100, 100}, {100, 900}, {0, -200}},
        {{100, 900}, {100, 10}, {0, -1890}},  {{100, 10}, {100, 900}, {0, -110}},
        {{100, 900}, {100, 100}, {0, -1800}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same offset; otherwise the drags would add up and the
        // expected values would depend on their order.
        view->setContentOffset(Vec2(0, -1000));
        drag(c.from, c.to);
        EXPECT_EQ(view->getContentOffset(), c.offset) << "drag " << c.from.y << " to " << c.to.y;
    }
    // Beyond either end the offset stops at the content's edge.
    view->setContentOffset(Vec2(0, -1000));
    // Each drag asks for 890, so the second one already passes the top: -1000, -110, then 0
    // instead of 780. The remaining drags check that pushing against the edge changes nothing.
    for (int i = 0; i < 5; ++i) drag({100, 10}, {100, 900});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // From 0 the offset goes to -890, -1780 and then stops at -2089, where a third full step would
    // have reached -2670.
    for (int i = 0; i < 5; ++i) drag({100, 900}, {100, 10});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 911 - 3000));
    // Touches outside the window do not scroll it.
    drag({100, 1000}, {100, 1500});
    // The touch began at y 1000, above the 911 high window. Had it been taken, the offset would
    // have risen by 500 to -1589, so the test starts from the bottom end, where upward movement is
    // possible.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 911 - 3000));
}

TEST_F(WidgetsTest, AnimatedScrollEndsQuietlyWhenItsViewIsGone) {
    CountingDelegate delegate;
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(100, 1000));
    view->setDelegate(&delegate);
    scene->addChild(view);
    view->setContentOffsetInDuration(Vec2(0, -500), 0.2f);
    // Lets the scroll get under way, so that the view is removed in the middle of the animation
    // and not before it starts.
    frames(2);
    Node* container = view->getContainer();
    // Holds the container beyond the life of its view, so that its running actions can still be
    // counted after the view has been freed.
    RefPtr<Node> keepContainer(container);
    scene->removeChild(view, false);  // no clean-up: only freeing the view can stop the scroll
    // Gives up the pool's own reference to the view. Without this the view could outlive its
    // removal from the scene, and the test would not reach the case it is about.
    AutoreleasePool::drain();
    // Runs well past the 0.2 s of the scroll, so an animation that was still alive would have
    // ended and reported by now.
    frames(30);
    EXPECT_EQ(delegate.scrolls, 0) << "a view that is gone reports no scroll";
    EXPECT_EQ(container->getNumberOfRunningActions(), 0u);
}

TEST_F(WidgetsTest, AnimatedScrollReportsOnceAtItsEnd) {
    CountingDelegate delegate;
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(100, 1000));
    view->setDelegate(&delegate);
    scene->addChild(view);
    // The target lies far below the lowest offset of 100 - 1000 = -900, so this one call covers
    // both the single report and the clamping of an animated target.
    view->setContentOffset(Vec2(0, -5000), true);
    frames(8);
    // The delegate hears nothing while the scroll is on its way; the one report comes between the
    // eighth and the tenth frame, when the animation ends.
    EXPECT_EQ(delegate.scrolls, 0);
    frames(2);
    EXPECT_EQ(delegate.scrolls, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900)) << "the target is clamped too";
}

TEST_F(WidgetsTest, MenuItemClicksOnlyWhenTheTouchBeginsAndEndsOnIt) {
    std::vector<std::string> clicks;
    auto* a = MenuItemImage::create("a.png", "a_on.png", [&](Ref*) { clicks.push_back("a"); });
    auto* b = MenuItemImage::create("b.png", "b_on.png", [&](Ref*) { clicks.push_back("b"); });
    // The size set here decides the touch area, so it does not depend on the pictures. At 50 by
    // 50, both (100, 100) and (110, 90) lie on a, and b, 100 further right, does not overlap it.
    a->setContentSize(Size(50, 50));
    b->setContentSize(Size(50, 50));
    a->setPosition(100, 100);
    b->setPosition(200, 100);
    Menu* menu = Menu::create(a, b);
    // With the menu at the origin, the items' positions are also the points to touch.
    menu->setPosition(0, 0);
    scene->addChild(menu);
    struct Case {
        Vec2 from, to;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {{100, 100}, {110, 90}, {"a"}},
        {{200, 100}, {200, 100}, {"b"}},
        {{100, 100}, {200, 100}, {}},  // slid from a onto b
        {{300, 300}, {100, 100}, {}},  // began on nothing
    };
    for (const Case& c : cases) {
        clicks.clear();
        drag(c.from, c.to);
        EXPECT_EQ(clicks, c.clicks) << "from " << c.from.x << " to " << c.to.x;
        // Neither item may stay highlighted, whichever way the touch ended, including the slide
        // off a that produced no click.
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
    b->setEnabled(false);
    clicks.clear();
    // The same tap clicked b in the table above, so only the disabling can account for the
    // silence.
    drag({200, 100}, {200, 100});
    EXPECT_TRUE(clicks.empty()) << "a disabled item does not click";
}

TEST_F(WidgetsTest, MenuItemThatClosesItsDialogIsSafe) {
    Node* dialog = Node::create();
    scene->addChild(dialog);
    int clicks = 0;
    auto* close = MenuItemImage::create("x.png", "x_on.png", [&](Ref*) {
        ++clicks;
        // Removes the menu and the item from the scene while the item's own click is still being
        // delivered, so the dispatch must keep alive whatever it still uses after the callback
        // returns.
        dialog->removeFromParent();
    });
    close->setContentSize(Size(40, 40));
    close->setPosition(50, 50);
    dialog->addChild(Menu::create(close));
    // After this the scene's tree alone keeps the dialog alive, so the removal inside the callback
    // drops what may be the last reference to it.
    AutoreleasePool::drain();
    drag({50, 50}, {50, 50});
    AutoreleasePool::drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The callback would use the dialog pointer again if it ran now, after the dialog has gone, so
    // the second touch must not reach it.
    drag({50, 50}, {50, 50});
    EXPECT_EQ(clicks, 1) << "the closed dialog's menu takes no more touches";
}

TEST_F(WidgetsTest, LabelSwitchedToAnotherBitmapFontTakesThatFontsSize) {
    const std::string text = "12345";
    Label* switched = Label::createWithBMFont("fonts/title.fnt", text);
    switched->setBMFontFilePath("fonts/score_num2.fnt");
    Label* direct = Label::createWithBMFont("fonts/score_num2.fnt", text);
    EXPECT_EQ(switched->getFontSize(), direct->getFontSize());
    EXPECT_EQ(switched->getContentSize(), direct->getContentSize());
    // The two fonts must give different sizes for this text; if they did not, the comparisons
    // above would pass even if the switch had kept the old size.
    EXPECT_NE(Label::createWithBMFont("fonts/title.fnt", text)->getContentSize(), direct->getContentSize());
}

}  // namespace

namespace {

// The board clips its pieces to the playable cells, one stencil rectangle per cell; drawing
// merges them, and the merge must keep the union exactly.
TEST(StencilMerge, JoinsExactNeighboursAndKeepsTheUnion) {
    using platform::Rect;
    struct Case {
        const char* name;
        std::vector<Rect> cells;
        size_t expected;
    };
    // Builds cells of 87 by 87 row by row, leaving out the holes, which are numbered column + row
    // * cols. Hole 4 of a 3 by 3 grid is therefore its centre, column 1 of row 1.
    auto grid = [](int cols, int rows, std::vector<int> holes) {
        std::vector<Rect> out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (std::find(holes.begin(), holes.end(), c + r * cols) == holes.end())
                    out.push_back(Rect(c * 87.f, r * 87.f, 87, 87));
        return out;
    };
    // The 121 cells of the full board become one rectangle. The eight cells around a hole need
    // four, for instance two full rows and the single cells left and right of the hole. The last
    // pair has a gap one cell wide and must not be joined across it.
    const Case cases[] = {
        {"full board", grid(11, 11, {}), 1},
        {"one hole in the middle", grid(3, 3, {4}), 4},
        {"two apart", {Rect(0, 0, 87, 87), Rect(174, 0, 87, 87)}, 2},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        auto merged = platform::mergeRectangles(c.cells);
        EXPECT_EQ(merged.size(), c.expected) << c.name;
        // The sums can be compared exactly: the areas are whole numbers, at most 121 * 7569 =
        // 915849, which a float holds without rounding.
        float area = 0, mergedArea = 0;
        for (const Rect& r : c.cells) area += r.size.width * r.size.height;
        for (const Rect& r : merged) mergedArea += r.size.width * r.size.height;
        EXPECT_EQ(mergedArea, area) << c.name << ": merged pieces must not overlap or lose cells";
        // Equal area alone would accept rectangles in the wrong place, so each original cell must
        // also have its centre inside some merged piece.
        for (const Rect& r : c.cells) {
            platform::Vec2 centre(r.getMidX(), r.getMidY());
            EXPECT_TRUE(std::any_of(merged.begin(), merged.end(), [&](const Rect& m) {
                return m.containsPoint(centre);
            })) << c.name;
        }
    }
}

}  // namespace
