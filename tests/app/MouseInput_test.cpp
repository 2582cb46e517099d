// The mouse is the game's one touch: window pixels become design points (y up) through the
// viewport, which keeps the design screen's shape in any window, and a press-drag-release
// reaches the board as one slide, which swaps only when it is longer than 10 board units.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/DesignViewport.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/MouseTouchBridge.h"

using namespace platform;

namespace {

const Size kDesign{512, 911};

// The design screen keeps its shape in any window: one scale, as large as fits, centred,
// with bars at the sides of a wider window and at the top and bottom of a taller one.
TEST(DesignViewport, KeepsTheDesignShapeCentredWithBarsAndYUp) {
    struct Probe {
        float px, py;  // window pixel, origin top left
        Vec2 design;   // design point, origin bottom left
    };
    struct Case {
        int w, h;
        float scale;
        bool bars;
        Rect screen;  // the pixels the design screen covers
        std::vector<Probe> probes;
    };
    const float s1000 = 1000.f / 911;  // a square window: the height decides
    const float s800 = 800.f / 911;    // the default 450 by 800 window
    const Case cases[] = {
        {512, 911, 1, false, {0, 0, 512, 911}, {{0, 0, {0, 911}}, {0, 911, {0, 0}}, {256, 455.5f, {256, 455.5f}}}},
        {1024, 1822, 2, false, {0, 0, 1024, 1822}, {{1024, 0, {512, 911}}, {512, 911, {256, 455.5f}}}},
        // Twice as wide: 256-pixel bars left and right, one pixel per design unit.
        {1024,
         911,
         1,
         true,
         {256, 0, 512, 911},
         {{256, 0, {0, 911}}, {768, 911, {512, 0}}, {512, 455.5f, {256, 455.5f}}, {100, 455.5f, {-156, 455.5f}}}},
        // Twice as tall: bars of 455.5 pixels above and below.
        {512,
         1822,
         1,
         true,
         {0, 455.5f, 512, 911},
         {{0, 455.5f, {0, 911}}, {512, 1366.5f, {512, 0}}, {256, 911, {256, 455.5f}}, {256, 100, {256, 1266.5f}}}},
        {1000,
         1000,
         s1000,
         true,
         {(1000 - 512 * s1000) / 2, 0, 512 * s1000, 1000},
         {{500, 500, {256, 455.5f}}, {(1000 - 512 * s1000) / 2, 1000, {0, 0}}}},
        // The default window is a hair wider than the design: under half a pixel is no bar.
        {450, 800, s800, false, {(450 - 512 * s800) / 2, 0, 512 * s800, 800}, {{225, 400, {256, 455.5f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        DesignViewport v(kDesign, c.w, c.h);
        EXPECT_NEAR(v.scaleX(), c.scale, 1e-4);
        EXPECT_EQ(v.scaleX(), v.scaleY()) << "a gem stays round";
        EXPECT_EQ(v.hasBars(), c.bars);
        Rect screen = v.screenPixels();
        EXPECT_NEAR(screen.origin.x, c.screen.origin.x, 0.01);
        EXPECT_NEAR(screen.origin.y, c.screen.origin.y, 0.01);
        EXPECT_NEAR(screen.size.width, c.screen.size.width, 0.01);
        EXPECT_NEAR(screen.size.height, c.screen.size.height, 0.01);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE("pixel " + std::to_string(p.px) + "," + std::to_string(p.py));
            Vec2 d = v.toDesign(p.px, p.py);
            EXPECT_NEAR(d.x, p.design.x, 0.01);
            EXPECT_NEAR(d.y, p.design.y, 0.01);
            Vec2 back = v.toPixels(p.design);
            EXPECT_NEAR(back.x, p.px, 0.01);
            EXPECT_NEAR(back.y, p.py, 0.01);
        }
    }
}

TEST(DesignViewport, ResizeChangesTheMappingAndANullSizeDoesNotDivideByZero) {
    DesignViewport v(kDesign, 512, 911);
    v.setPixelSize(1024, 1822);
    EXPECT_NEAR(v.toDesign(1024, 0).x, 512, 0.01);
    v.setPixelSize(2048, 1822);  // wider again: the screen stays where the bars leave it
    EXPECT_TRUE(v.hasBars());
    EXPECT_NEAR(v.toDesign(512, 0).x, 0, 0.01);
    EXPECT_NEAR(v.toDesign(1536, 1822).x, 512, 0.01);
    v.setPixelSize(0, 0);
    Vec2 d = v.toDesign(0, 0);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

// Records what the touch listeners see.
struct TouchLog {
    std::vector<std::pair<char, Vec2>> events;
    RefPtr<EventListenerTouchOneByOne> listener;

    TouchLog() {
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            events.push_back({'b', t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { events.push_back({'m', t->getLocation()}); };
        listener->onTouchEnded = [this](Touch* t, Event*) { events.push_back({'e', t->getLocation()}); };
        listener->onTouchCancelled = [this](Touch*, Event*) { events.push_back({'c', {}}); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    std::string kinds() const {
        std::string s;
        for (auto& e : events) s += e.first;
        return s;
    }
};

class MouseTouchBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
};

TEST_F(MouseTouchBridgeTest, PressDragReleaseIsOneTouchInDesignPoints) {
    TouchLog log;
    DesignViewport viewport(kDesign, 256, 455);  // half size: one pixel is two design units
    MouseTouchBridge mouse(Director::getInstance()->getEventDispatcher(), &viewport);
    mouse.motion(10, 10);  // hovering is no touch
    mouse.buttonDown(100, 400);
    mouse.buttonDown(120, 400);  // a second button while held is ignored
    mouse.motion(110, 395);
    mouse.buttonUp(120, 390);
    mouse.buttonUp(120, 390);  // and so is a second release
    ASSERT_EQ(log.kinds(), "bme");
    EXPECT_NEAR(log.events[0].second.x, 200, 0.5);
    EXPECT_NEAR(log.events[0].second.y, 911 - 400 * 911.f / 455, 0.5);
    EXPECT_GT(log.events[2].second.y, log.events[0].second.y) << "dragging up the window moves up";
}

TEST_F(MouseTouchBridgeTest, LosingTheWindowCancelsAHeldTouchOnly) {
    TouchLog log;
    DesignViewport viewport(kDesign, 512, 911);
    MouseTouchBridge mouse(Director::getInstance()->getEventDispatcher(), &viewport);
    mouse.cancel();
    mouse.buttonDown(10, 10);
    mouse.cancel();
    mouse.buttonUp(10, 10);
    EXPECT_EQ(log.kinds(), "bc");
}

// drag_line.tmx: the bottom row is 1 1 2 1 3, so moving the 2 at (2, 0) right makes a line.
class BoardDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        FileUtils::getInstance()->setResourceRoot(SUGARY_SOURCE_ASSETS);
        BoardSession::seed(7);
        BoardSession::setLevelNumber(10);
        std::string error;
        session = std::make_unique<BoardSession>();
        ASSERT_TRUE(
            session->load(std::string(SUGARY_FIXTURES) + "/../app/fixtures/drag_line.tmx", 10, &error))
            << error;
        ASSERT_TRUE(session->waitUntilTouchable());
    }
    void TearDown() override {
        session.reset();
        Director::reset();
    }
    std::unique_ptr<BoardSession> session;
};

TEST_F(BoardDragTest, OnlyASlideOfMoreThanTenBoardUnitsSwaps) {
    struct Case {
        int windowW, windowH;
        int dragPixels;  // to the right
        bool swaps;
    };
    // The board is drawn at 0.633 of its size: 10 board units are 6.3 design units.
    const Case cases[] = {
        {512, 911, 6, false},     // 9.5 board units
        {512, 911, 7, true},      // 11.1
        {1024, 1822, 13, false},  // 10.3: truncated to 10, not more than 10
        {1024, 1822, 14, true},   // 11.1
        {450, 800, 6, false},     // 10.8: truncated to 10
        {450, 800, 7, true},      // 12.6
        {1024, 911, 6, false},    // a wider window: bars at the sides, one pixel a design unit
        {1024, 911, 7, true},
        {512, 1400, 7, true},     // a taller one: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " drag " +
                     std::to_string(c.dragPixels));
        SetUp();
        DesignViewport viewport(kDesign, c.windowW, c.windowH);
        MouseTouchBridge mouse(Director::getInstance()->getEventDispatcher(), &viewport);
        Vec2 start = viewport.toPixels(session->toWorld(GameBoard::cellCentre(2)));
        int x = int(start.x), y = int(start.y);
        mouse.buttonDown(x, y);
        mouse.motion(x + c.dragPixels / 2, y);
        mouse.buttonUp(x + c.dragPixels, y);
        GameBoard* board = session->board();
        EXPECT_EQ(board->movesMade, c.swaps ? 1 : 0);
        EXPECT_EQ(board->turnActive, c.swaps ? 1 : 0);
        if (c.swaps) {
            session->waitUntilSettled();
            CandyBlock* moved = board->getCandy(3);
            // The three 1s cleared and their columns fell; nothing refills this board, so
            // the top of column 0 stays empty.
            EXPECT_EQ(board->getCandy(0, 4), nullptr);
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(moved->getIndex(), 2) << "the dragged piece landed one cell right";
        } else {
            EXPECT_EQ(board->getCandy(2)->getIndex(), 2) << "nothing moved";
        }
    }
}

}  // namespace
