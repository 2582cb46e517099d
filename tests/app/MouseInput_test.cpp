// The mouse is the game's one touch: window pixels become design points (y up) through the
// stretched viewport, and a press-drag-release reaches the board as one slide, which swaps
// only when it is longer than 10 board units.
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

TEST(DesignViewport, StretchesTheDesignScreenOverTheWholeWindowWithYUp) {
    struct Case {
        int w, h;
        float px, py;
        Vec2 design;
    };
    const Case cases[] = {
        {512, 911, 0, 0, {0, 911}},  // top-left pixel is the top of the design screen
        {512, 911, 0, 911, {0, 0}},  // bottom-left pixel is the origin
        {512, 911, 256, 455.5f, {256, 455.5f}},
        {450, 800, 450, 0, {512, 911}},   // a smaller window still covers all of it
        {1024, 911, 512, 911, {256, 0}},  // a wider window stretches x only
        {256, 1822, 128, 911, {256, 455.5f}},
    };
    for (const Case& c : cases) {
        DesignViewport v(kDesign, c.w, c.h);
        Vec2 d = v.toDesign(c.px, c.py);
        EXPECT_NEAR(d.x, c.design.x, 0.01) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        EXPECT_NEAR(d.y, c.design.y, 0.01) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        Vec2 back = v.toPixels(d);
        EXPECT_NEAR(back.x, c.px, 0.01);
        EXPECT_NEAR(back.y, c.py, 0.01);
    }
}

TEST(DesignViewport, ResizeChangesTheMappingAndANullSizeDoesNotDivideByZero) {
    DesignViewport v(kDesign, 512, 911);
    v.setPixelSize(1024, 1822);
    EXPECT_NEAR(v.toDesign(1024, 0).x, 512, 0.01);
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
