// The tutorial overlay: steps found by level and number (a gap ends the tutorial), the cells
// left clear, the hand, both forms of the arrow, the next button, the picture mask and the
// booster unlock mode's target cell.
#include <gtest/gtest.h>

#include "PlayHarness.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "play/HelpLayer.h"
#include "play/InGameBoosters.h"
#include "shell/DataFiles.h"

namespace {

using playtest::PlayHarness;

// Builds the smallest usable step: its index is also its text, so a test can tell from text()
// which step is showing. The next button's x is positive, which keeps the button visible unless a
// test overrides it, and fields not set here keep their defaults.
HELP_ITEM step(int level, int index) {
    HELP_ITEM item;
    item.level = level;
    item.HelpIndex = index;
    item.Content = "step " + std::to_string(index);
    item.LabelSpPos = {196, 700};
    item.NextSpPos = {256, 572};
    item.NextSpScaleX = item.NextSpScaleY = 1;
    return item;
}

// Takes two opposite corners to the screen and sorts them, so a node flipped by a negative scale
// still gives a positive width and height. Two corners do not bound a node turned by an odd angle,
// so use it on upright nodes.
platform::Rect screenBox(platform::Node* n) {
    platform::Size size = n->getContentSize();
    platform::Vec2 a = n->convertToWorldSpace({0, 0});
    platform::Vec2 b = n->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Touching edges count as inside.
bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class TutorialTest : public ::testing::Test {
protected:
    // The overlay under test is created here and added as a plain child; the screen's own
    // m_pHelpLayer is not set to it. If the start fails, the fatal assertion keeps gtest from
    // running the test body, so help is not used while null.
    void SetUp() override {
        ASSERT_TRUE(h.startPlaying("play_win.tmx", 10));
        help = HelpLayer::create(h.board());
        h.screen()->addChild(help, HelpLayer::kZOrder);
    }
    // The step list is global and outlives the fixture, so steps left in it would be there when
    // the next test starts its screen.
    void TearDown() override { m_helpItems.clear(); }
    // A cell is 87 board units wide before the board's scale. The lower right corner of cell (c,
    // r) is corner(c + 1, r), which is how the arrow and hand tests use it.
    platform::Vec2 corner(int col, int row) const {  // a cell's lower left corner on the screen
        GameBoard* b = h.board();
        return {b->getPositionX() + col * 87 * b->getScaleX(), b->getPositionY() + row * 87 * b->getScaleY()};
    }

    PlayHarness h;
    HelpLayer* help = nullptr;
};

TEST_F(TutorialTest, StepsFollowTheirNumbersAndAGapEndsTheTutorial) {
    // Level 10 has steps 1, 2 and 4, while number 3 exists just on level 11. A lookup by number
    // alone would go on to that one.
    m_helpItems = {step(10, 1), step(10, 2), step(10, 4), step(11, 3)};
    help->configure_layers(10, 1, false);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->text(), "step 1");
    help->showNext(10);
    EXPECT_EQ(help->currentStep(), 2);
    help->onNext(nullptr);  // no step 3 on level 10 (level 11's does not count)
    EXPECT_FALSE(help->isActive());
    EXPECT_FALSE(help->isVisible());
    // Step 4 of level 10 is still in the list, so this also shows that a later call does not jump
    // over the gap.
    help->showNext(10);
    EXPECT_FALSE(help->isVisible()) << "an ended tutorial stays ended";
}

// Every step the game ships, the longest texts too: its lines stay in the text box, the box in
// the target frame and clear of the next button below it.
TEST_F(TutorialTest, EveryShippedStepKeepsItsTextInsideItsBox) {
    ASSERT_TRUE(readHelpItems());
    ASSERT_FALSE(m_helpItems.empty());
    // The loop walks a copy, so whatever the overlay does to the global list cannot disturb the
    // iteration.
    const std::vector<HELP_ITEM> items = m_helpItems;
    for (const HELP_ITEM& item : items) {
        SCOPED_TRACE("level " + std::to_string(item.level) + " step " + std::to_string(item.HelpIndex));
        // The play stays on level 10 throughout; the overlay finds a step by the level and number
        // passed here, so one play can show the steps of other levels.
        help->configure_layers(item.level, item.HelpIndex, false);
        ASSERT_TRUE(help->isVisible());
        platform::Rect box = screenBox(help->textBox());
        EXPECT_TRUE(inside(box, screenBox(help->targetFrame()))) << "the text box sits in the frame";
        // With no lines the loop below would check nothing and pass.
        ASSERT_FALSE(help->textBox()->getChildren().empty()) << item.Content;
        for (platform::Node* line : help->textBox()->getChildren())
            EXPECT_TRUE(inside(screenBox(line), box)) << static_cast<platform::Label*>(line)->getString();
        if (help->nextButton()->isVisible()) {
            // Screen y grows upwards, so below means that the button's top edge is not above the
            // box's bottom edge.
            EXPECT_LE(screenBox(help->nextButton()).getMaxY(), box.getMinY()) << "the next button is below";
        }
    }
}

TEST_F(TutorialTest, ALevelWithoutStepsHidesTheOverlayAtOnce) {
    m_helpItems = {step(3, 1)};
    help->configure_layers(10, 1, false);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(help->isActive());
}

TEST_F(TutorialTest, ANextButtonWithANegativeXIsHidden) {
    HELP_ITEM hidden = step(10, 1), shown = step(10, 2);
    // The y stays an ordinary 500: the negative x alone hides the button. The second step then
    // shows that the same overlay brings it back, with its own place and scale.
    hidden.NextSpPos = {-1, 500};
    shown.NextSpPos = {300, 520};
    shown.NextSpScaleX = 0.8f;
    m_helpItems = {hidden, shown};
    help->configure_layers(10, 1, false);
    EXPECT_FALSE(help->nextButton()->isVisible());
    help->configure_layers(10, 2, false);
    EXPECT_TRUE(help->nextButton()->isVisible());
    EXPECT_EQ(help->nextButton()->getPosition(), platform::Vec2(300, 520));
    EXPECT_FLOAT_EQ(help->nextButton()->getScaleX(), 0.8f);
}

// The same text form has two meanings: "3,4" names a cell, while "300,450" is taken as a screen
// position. For the cell, corner(4, 4) is the right edge of column 3 at the bottom of row 4, and
// the arrow stands 13 right and 23 up from it. The two shown cases run first, so the empty and the
// single-number text must also hide an arrow left visible.
TEST_F(TutorialTest, TheArrowTakesACellPairOrAScreenPosition) {
    struct Case {
        const char* items;
        bool shown;
        platform::Vec2 at;
    } cases[] = {
        {"300,450", true, {300, 450}},
        {"3,4", true, corner(4, 4) + platform::Vec2(13, 23)},  // the cell's lower right corner
        {"", false, {}},
        {"7", false, {}},
    };
    for (const Case& c : cases) {
        HELP_ITEM item = step(10, 1);
        item.ShowArrowItems = c.items;
        item.ShowArrowRotate = 45;
        m_helpItems = {item};
        help->configure_layers(10, 1, false);
        EXPECT_EQ(help->arrow()->isVisible(), c.shown) << c.items;
        if (!c.shown) continue;
        EXPECT_NEAR(help->arrow()->getPositionX(), c.at.x, 0.01f) << c.items;
        EXPECT_NEAR(help->arrow()->getPositionY(), c.at.y, 0.01f) << c.items;
        EXPECT_FLOAT_EQ(help->arrow()->getRotation(), 45) << c.items;
    }
}

TEST_F(TutorialTest, NamedCellsStayClearAndTheHandDemonstratesTheSwapBetweenThem) {
    HELP_ITEM item = step(10, 1);
    item.ShowItems = "|4,5|5,5|6,5|5,4|";
    item.ShowHandItems = "|5,4|5,5|";
    m_helpItems = {item};
    help->configure_layers(10, 1, false);
    for (int c = 0; c < 11; ++c)
        for (int r = 0; r < 11; ++r) {
            // The four cells of ShowItems: columns 4 to 6 of row 5, and column 5 of row 4 beneath
            // them.
            const bool clear = (r == 5 && c >= 4 && c <= 6) || (c == 5 && r == 4);
            EXPECT_EQ(help->cellMask(c, r)->isVisible(), !clear) << c << "," << r;
        }
    EXPECT_EQ(help->getStrItemsWithHand(), "|5,4|5,5|");
    EXPECT_TRUE(help->isHandVisible());
    EXPECT_TRUE(help->m_bWaiting) << "the step waits for the demonstrated move";
    h.play().stepFrame();
    // The hand is placed by a cell's lower right corner, so for cell (5,4) the x comes from column
    // 6. The swap goes straight up, from row 4 to row 5, so the x is checked at the start and the
    // y at the end.
    EXPECT_NEAR(help->hand()->getPositionX(), corner(6, 4).x, 1.f) << "the hand starts at the first cell";
    // At 60 frames a second, 66 frames are the 1.1 s of fade and slide; the frame stepped above
    // starts them.
    for (int f = 0; f < 66; ++f) h.play().stepFrame();  // 0.1 s fade in, 1 s slide
    EXPECT_NEAR(help->hand()->getPositionY(), corner(6, 5).y, 1.f) << "and slides to the second";
}

TEST_F(TutorialTest, APictureMaskReplacesTheCellMasks) {
    HELP_ITEM item = step(10, 1);
    item.MaskSpPos = {256, 455};
    item.MaskSpScaleX = item.MaskSpScaleY = 1;
    // The second step has no mask fields set, so moving to it must bring the cell masks back as
    // well as hide the picture.
    m_helpItems = {item, step(10, 2)};
    help->configure_layers(10, 1, false);
    ASSERT_NE(help->pictureMask(), nullptr);
    EXPECT_TRUE(help->pictureMask()->isVisible());
    EXPECT_FALSE(help->cellMask(0, 0)->isVisible());
    EXPECT_FALSE(help->cellMask(10, 10)->isVisible());
    help->showNext(10);
    EXPECT_FALSE(help->pictureMask()->isVisible()) << "a later step without it hides it";
    EXPECT_TRUE(help->cellMask(0, 0)->isVisible());
}

TEST_F(TutorialTest, TheBoosterModeMarksTheMiddleCellAndFramesTheNewBooster) {
    HELP_ITEM item = step(10, 1);
    item.ShowItems = "|2,3|3,3|4,3|";
    item.ShowArrowItems = "4,3";
    m_helpItems = {item};
    // Set before configure_layers, which places the picture frame by this number.
    help->m_nBoosterNumber = 5;
    help->configure_layers(10, 1, true);
    // The middle of the three listed cells is (3,3), packed as column + row * 11 = 36.
    EXPECT_EQ(help->targetCell(), 3 + 3 * 11);
    EXPECT_EQ(help->arrowPosition(), help->arrow()->getPosition());
    // Row 0 is not among the listed cells, yet booster mode leaves it clear too.
    for (int c = 0; c < 11; ++c) EXPECT_FALSE(help->cellMask(c, 0)->isVisible()) << "the booster bar row";
    ASSERT_NE(help->pictureMask(), nullptr);
    // Booster 5 is framed two steps of 79 to the right of x 256, at 414.
    EXPECT_NEAR(help->pictureMask()->getPositionX(), 256 + 2 * 79.f, 0.01f);
}

}  // namespace

namespace {

TEST(TutorialOnTheBoard, OnlyTheDemonstratedSwapIsTakenAndItsTurnLeadsToTheNextStep) {
    PlayHarness h;
    ASSERT_TRUE(h.startPlaying("play_last_move.tmx", 10));
    HelpLayer* help = HelpLayer::create(h.board());
    h.screen()->addChild(help, HelpLayer::kZOrder);
    // The play asks the screen's overlay whether a swap may pass, so here, unlike in the fixture,
    // the overlay has to be registered with the screen.
    h.screen()->m_pHelpLayer = help;
    HELP_ITEM first = step(10, 1);
    first.ShowItems = first.ShowHandItems = "|2,1|2,0|";
    first.NextSpPos = {-1, 0};  // only the demonstrated move leaves this step
    m_helpItems = {first, step(10, 2)};
    help->configure_layers(10, 1, false);
    ASSERT_TRUE(help->isHandVisible());

    EXPECT_FALSE(h.play().swap(5, 5, 4)) << "a swap away from the demonstrated cells";
    EXPECT_TRUE(help->isVisible());
    // Direction 2 is down, from (2,1) to (2,0), the same pair in the same order as the hand's
    // text.
    EXPECT_TRUE(h.play().swap(2, 1, 2)) << "the demonstrated swap, with the hand showing it";
    EXPECT_FALSE(help->isVisible()) << "the swap hides the overlay until its turn ends";
    // The next step opens when the turn ends, not at the swap. The frame limit, 10 s of play,
    // makes a step that never opens fail the test instead of hanging it.
    for (int f = 0; f < 60 * 10 && !help->isVisible(); ++f) h.play().stepFrame();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentStep(), 2);
    // The pointer set by hand above is taken out again before h is destroyed at the end of the
    // test.
    h.screen()->m_pHelpLayer = nullptr;
    m_helpItems.clear();
}

}  // namespace

namespace {

TEST(TutorialOnTheBoard, TheHammersUnlockTutorialTakesOnlyTheCellsItsOverlayLeavesClear) {
    HELP_ITEM first = step(12, 1);
    first.ShowItems = "|3,3|4,3|5,3|";
    // Filled before the start, because this time the screen opens its own overlay while starting
    // and reads the step from this list.
    m_helpItems = {first};
    PlayHarness h;
    ASSERT_TRUE(h.start("boosters_unlock.tmx", 12, 1, 12));
    ScreenPlay::State state;
    ASSERT_TRUE(h.play().waitUntilIdle(30, &state));
    HelpLayer* help = h.screen()->m_pHelpLayer;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(help->targetCell(), 4 + 3 * 11) << "the middle of the cells left clear";
    EXPECT_EQ(help->pictureMask() != nullptr && help->pictureMask()->isVisible(), true)
        << "the booster is framed";
    // The refused try comes first: the accepted one below ends the tutorial, after which the
    // overlay no longer restricts the cells.
    EXPECT_FALSE(h.play().useBooster(BOOSTER_HAMMER, 8, 8)) << "a darkened cell";
    EXPECT_TRUE(h.play().useBooster(BOOSTER_HAMMER, 4, 3));
    EXPECT_FALSE(h.screen()->m_bUnlockTutorial);
    EXPECT_FALSE(help->isVisible()) << "using the booster moves past the last step";
    m_helpItems.clear();
}

}  // namespace
