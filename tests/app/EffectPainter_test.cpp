// The procedural stand-ins for animations: each piece colour bursts in its own colour, an
// effect fades out by the end of its run, and the looping portal keeps turning.
#include <set>

#include "OffscreenFixture.h"
#include "platform/GemPalette.h"
#include "platform/SdlEffectPainter.h"

using namespace platform;

namespace {

// Draws one effect into an offscreen frame and judges it by the pixels that stand out from the
// background.
class EffectPainterTest : public apptest::OffscreenTest {
protected:
    // Pixels in a box around (256, 455) that differ from the background.
    int litPixels() {
        // Counts samples, not every pixel: each second column and row of a 200 by 200 box, so at
        // most 10000. The tolerance of 12 ignores faint remains.
        int lit = 0;
        for (int x = 156; x < 356; x += 2) {
            for (int y = 355; y < 555; y += 2)
                lit += !apptest::near(at(float(x), float(y)), {10, 10, 10}, 12);
        }
        return lit;
    }
    void paint(const std::string& kind, float progress) {
        // Begins a new frame, so that an earlier paint does not add to the next count.
        target->beginFrame(kBackground);
        DrawState state;
        // Half the size of 120 is taken off, so the effect is centred on (256, 455), the middle of
        // the sampled box.
        state.world.tx = 256 - 60;
        state.world.ty = 455 - 60;
        target->canvas().drawEffect(kind, 0, progress, {120, 120}, state);
    }
};

TEST_F(EffectPainterTest, PieceBurstsTakeTheirPieceColour) {
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < 6; ++i) {
        EffectLook look = effectLookFor("jewel_" + std::to_string(i));
        Gem gem = gemColour(i);
        EXPECT_EQ(std::make_tuple(look.r, look.g, look.b), std::make_tuple(gem.r, gem.g, gem.b)) << i;
        colours.insert({look.r, look.g, look.b});
    }
    // The loop alone would pass if two gems shared a colour; the set shows that all six differ.
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(EffectPainterTest, BlastsOfDifferentKindsLookDifferent) {
    const char* kinds[] = {"TeXiao4", "bufxiaoguo2", "icedonghua", "xuanzhuan",
                           "particle:Sugary_glen/particle/water.plist"};
    std::set<EffectShape> shapes;
    for (const char* k : kinds) shapes.insert(effectLookFor(k).shape);
    EXPECT_EQ(shapes.size(), std::size(kinds));
    // Kinds outside the list may share a shape but must differ in colour.
    EffectLook a = effectLookFor("made_up_one"), b = effectLookFor("made_up_two");
    EXPECT_NE(std::make_tuple(a.r, a.g, a.b), std::make_tuple(b.r, b.g, b.b));
}

TEST_F(EffectPainterTest, AnEffectIsBrightEarlyAndGoneAtItsEnd) {
    for (const char* kind : {"jewel_2", "bufxiaoguo2", "icedonghua", "dituguang", "starbaozha", "TeXiao4"}) {
        SCOPED_TRACE(kind);
        paint(kind, 0.15f);
        int early = litPixels();
        paint(kind, 1.0f);
        int late = litPixels();
        EXPECT_GT(early, 50);
        // With 200 samples early, at most 20 may be left at the end.
        EXPECT_LT(late, early / 10 + 1);
    }
}

TEST_F(EffectPainterTest, ThePortalTurns) {
    paint("xuanzhuan", 0.1f);
    // One flag for each of 50 samples along the middle row, true where the background shows.
    std::vector<bool> first;
    for (int x = 156; x < 356; x += 4) first.push_back(apptest::near(at(float(x), 455), {10, 10, 10}, 12));
    paint("xuanzhuan", 0.35f);
    int changed = 0, i = 0;
    // `i` has to advance in step with `x`, so that a sample is compared with the same place in the
    // first frame.
    for (int x = 156; x < 356; x += 4)
        changed += first[size_t(i++)] != apptest::near(at(float(x), 455), {10, 10, 10}, 12);
    EXPECT_GT(changed, 3);
    EXPECT_GT(litPixels(), 50) << "a looping effect never fades";
}

}  // namespace
