// How elements look once drawn: a monster or a burrowing monster shows its animation views and
// not its own picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardHarness.h"
#include "platform/Canvas.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// Remembers what was drawn and how opaque it came out.
struct RecordingCanvas : platform::Canvas {
    struct Drawn {
        std::string what;
        int opacity;
    };
    // Pictures and animation views are kept apart, so a test can ask for one to be missing while
    // the other shows.
    std::vector<Drawn> images, effects;

    void drawImage(const std::string& picture, const platform::Rect&, const platform::Rect&,
                   const platform::DrawState& state, bool, bool) override {
        images.push_back({picture, state.opacity});
    }
    void drawEffect(const std::string& kind, int, float, platform::Size,
                    const platform::DrawState& state) override {
        effects.push_back({kind, state.opacity});
    }
    // The most opaque draw whose name contains part, -1 when none was drawn.
    static int opacityOf(const std::vector<Drawn>& list, const std::string& part) {
        // Starting at -1 keeps "not drawn" apart from "drawn fully transparent", which gives 0.
        // Matches at 0 and 255 give 255, so one visible draw is enough.
        int best = -1;
        for (const Drawn& d : list)
            if (d.what.find(part) != std::string::npos && d.opacity > best) best = d.opacity;
        return best;
    }
};

TEST(CellLooks, MonstersShowTheirViewsNotTheirPicture) {
    struct Case {
        const char* what;
        std::vector<std::string> jewels, masks;
        // Tells whether the element under test is the overlay at (1, 2) or the piece in that cell.
        // Plans list the top row first, so that is the middle of the first string.
        bool isMask;
        const char* picture;  // the element's own picture
        const char* view;     // the animation it shows
    } cases[] = {
        {"monster of colour 2", {"1 10 3", "4 3 4", "2 6 2"}, {}, false, "monster_1.png", "guaiwu1/guaiwu1"},
        {"burrowing monster",
         {"2 1 2", "4 3 4", "2 6 2"},
         {". 3 .", ". . .", ". . ."},
         true,
         "mask_monster.png",
         "dishu/dishu_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        BoardPlan plan(c.jewels);
        plan.masks = c.masks;
        ASSERT_TRUE(h.loadPlan("review_a_monster_look", plan)) << h.lastError;
        h.frames(60);  // the monster's spin into view is over
        CandyBlock* element = c.isMask ? h.board()->getMask(1, 2) : h.at(1, 2);
        ASSERT_NE(element, nullptr);
        RecordingCanvas canvas;
        // Only this element is visited, so nothing drawn by its neighbours or the board can
        // satisfy or spoil the checks.
        element->visit(canvas, platform::DrawState{});
        // Stricter than invisible: a picture drawn with opacity 0 would fail too.
        EXPECT_EQ(RecordingCanvas::opacityOf(canvas.images, c.picture), -1) << "own picture is not drawn";
        EXPECT_EQ(RecordingCanvas::opacityOf(canvas.effects, c.view), 255) << "its view shows fully";
    }
}

TEST(CellLooks, AMonsterTurnedIntoAnotherElementShowsThatElementsPicture) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("review_a_monster_turned", BoardPlan({"2 9 3", "4 3 4", "2 6 2"}))) << h.lastError;
    CandyBlock* monster = h.at(1, 2);
    ASSERT_NE(monster, nullptr);
    // The same object becomes another element, and the test runs no frames between loading and
    // this call, so the change must not depend on the monster's entry being over.
    monster->initWithIndex(17, monster->getPos());  // a cake placed over a starting monster
    RecordingCanvas canvas;
    monster->visit(canvas, platform::DrawState{});
    // A result of 255 needs both the picture to be drawn again and no leftover fading from the
    // monster.
    EXPECT_EQ(RecordingCanvas::opacityOf(canvas.images, "cake_0.png"), 255);
}

TEST(CellLooks, ABurrowingMonstersLastHitShowsItsPicture) {
    BoardHarness h;
    BoardPlan plan({"2 1 2", "4 3 4", "2 6 2"});
    plan.masks = {". 3 .", ". . .", ". . ."};
    ASSERT_TRUE(h.loadPlan("review_a_burrow_hits", plan)) << h.lastError;
    // The second hit takes the overlay off the board, and this reference keeps it alive for the
    // check after that.
    platform::RefPtr<CandyBlock> burrow(h.board()->getMask(1, 2));
    ASSERT_NE(burrow.get(), nullptr);
    // The hit is aimed at the piece, but the overlay takes it. The piece stays in its cell, so the
    // same lookup serves for the second hit.
    h.board()->deleteCandy(h.at(1, 2), 0);
    EXPECT_TRUE(burrow->isPictureHidden()) << "first hit: it only changes its view";
    h.board()->deleteCandy(h.at(1, 2), 0);
    // Checked with no frame in between: the picture must be back as soon as the last hit lands,
    // although the board has already let go of the overlay.
    EXPECT_FALSE(burrow->isPictureHidden());
    EXPECT_EQ(h.board()->getMask(1, 2), nullptr);
}

}  // namespace
