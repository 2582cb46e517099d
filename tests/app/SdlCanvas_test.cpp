// The SDL canvas draws what the scene graph says: where a sprite stands, how it is turned,
// flipped, cut, faded, stacked and clipped, and what a missing picture looks like.
#include <functional>

#include "OffscreenFixture.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"

using namespace platform;
using apptest::near;
using apptest::Rgb;

namespace {

// kBack repeats the fixture's kBackground, the colour render() clears to, so a probe wanting kBack
// checks that nothing was drawn there.
constexpr Rgb kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBack{10, 10, 10}, kRed{255, 0, 0};

struct Probe {
    float x, y;  // design point
    Rgb want;
};

struct SpriteCase {
    const char* name;
    // Runs after the sprite has been centred on its anchor and added to the root, so a case sets
    // only what it needs to differ.
    std::function<void(Sprite*)> place;
    std::vector<Probe> probes;
};

class SdlCanvasTest : public apptest::OffscreenTest {};

// The split picture is 40 by 20: its left half green, its right half blue.
TEST_F(SdlCanvasTest, SpriteGeometryFollowsTheNode) {
    const SpriteCase cases[] = {
        {"bottom-left anchor",
         [](Sprite* s) {
             // The sprite now covers x 100 to 140 and y 100 to 120, with the colours meeting at x
             // = 120; the last three probes lie just right of, above and below it.
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
         },
         {{110, 110, kGreen}, {130, 110, kBlue}, {150, 110, kBack}, {110, 125, kBack}, {110, 95, kBack}}},
        {"centred anchor",
         [](Sprite* s) { s->setPosition(100, 100); },
         {{90, 100, kGreen}, {110, 100, kBlue}, {75, 100, kBack}}},
        {"scaled twice, wider only",
         [](Sprite* s) {
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
             // Covers x 100 to 180 with the colours meeting at 140. The probe at x = 130 would be
             // blue without the scaling, and the one at y = 125 shows the height did not grow.
             s->setScale(2, 1);
         },
         {{130, 110, kGreen}, {170, 110, kBlue}, {190, 110, kBack}, {130, 125, kBack}}},
        {"turned a quarter clockwise: the left half goes up",
         [](Sprite* s) {
             s->setPosition(100, 100);
             // Positive degrees turn clockwise about the anchor, so the sprite covers x 90 to 110
             // and y 80 to 120.
             s->setRotation(90);
         },
         {{100, 112, kGreen}, {100, 88, kBlue}, {115, 100, kBack}}},
        {"flipped sideways",
         [](Sprite* s) {
             s->setPosition(100, 100);
             // The picture is mirrored within the same rectangle: the two colours change places
             // and the sprite does not move.
             s->setFlippedX(true);
         },
         {{90, 100, kBlue}, {110, 100, kGreen}}},
        {"a sub-rectangle: only the blue half",
         [](Sprite* s) {
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
             // The rectangle also sets the drawn size: the sprite is 20 wide, so x = 125 is
             // already background.
             s->setTextureRect({20, 0, 20, 20});
         },
         {{105, 110, kBlue}, {115, 110, kBlue}, {125, 110, kBack}}},
        {"half faded over the dark background",
         [](Sprite* s) {
             s->setPosition(100, 100);
             // 128/255 is about 0.5, so a full channel gives 128 + 5 = 133 and an empty one keeps
             // 5 of the background's 10.
             s->setOpacity(128);
         },
         {{90, 100, {5, 133, 5}}, {110, 100, {5, 5, 133}}}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The root lives through all the cases, so the previous sprite has to go or it would still
        // be drawn.
        root->removeAllChildren();
        Sprite* s = Sprite::create(apptest::fixture("split_40x20.svg"));
        ASSERT_FALSE(s->getPicturePath().empty());
        // Set before place() runs, so that a case can choose another anchor.
        s->setAnchorPoint({0.5f, 0.5f});
        root->addChild(s);
        c.place(s);
        render();
        for (const Probe& p : c.probes) {
            Color4B got = at(p.x, p.y);
            EXPECT_TRUE(near(got, p.want)) << "at " << p.x << "," << p.y << " got " << apptest::describe(got);
        }
    }
}

// The quarters picture, as a painter sees it: red top-left, green top-right, blue
// bottom-left, white bottom-right. Centred on (200, 200).
TEST_F(SdlCanvasTest, PicturesKeepTheirTopUpUnlessFlippedOrTurned) {
    constexpr Rgb kWhite{255, 255, 255};
    struct Case {
        const char* name;
        bool flipY;
        float rotation;
        // The colours expected on the screen after the flip or turn, not those of the picture
        // file.
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"upright", false, 0, kRed, kGreen, kBlue, kWhite},
        {"upside down", true, 0, kBlue, kWhite, kRed, kGreen},
        {"half a turn", false, 180, kWhite, kBlue, kGreen, kRed},
        {"a quarter clockwise", false, 90, kBlue, kRed, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        Sprite* s = Sprite::create(apptest::fixture("quarters_40x40.svg"));
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(200, 200);
        s->setFlippedY(c.flipY);
        s->setRotation(c.rotation);
        root->addChild(s);
        render();
        // The picture reaches 20 units each way from its centre, so an offset of 10 lands in the
        // middle of a quarter. With y up, 210 is the upper row.
        EXPECT_TRUE(near(at(190, 210), c.topLeft)) << apptest::describe(at(190, 210));
        EXPECT_TRUE(near(at(210, 210), c.topRight)) << apptest::describe(at(210, 210));
        EXPECT_TRUE(near(at(190, 190), c.bottomLeft)) << apptest::describe(at(190, 190));
        EXPECT_TRUE(near(at(210, 190), c.bottomRight)) << apptest::describe(at(210, 190));
    }
}

TEST_F(SdlCanvasTest, HiddenOrTransparentAncestorsHideTheirChildren) {
    const std::pair<const char*, std::function<void(Node*)>> cases[] = {
        {"invisible parent", [](Node* n) { n->setVisible(false); }},
        {"parent fully transparent", [](Node* n) { n->setOpacity(0); }},
    };
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        root->removeAllChildren();
        Node* parent = Node::create();
        Sprite* s = Sprite::create(apptest::fixture("red_40x40.svg"));
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(200, 200);
        parent->addChild(s);
        root->addChild(parent);
        render();
        // Without this check, a sprite that was never drawn would pass the test below.
        ASSERT_TRUE(near(at(200, 200), kRed)) << "shown before it is hidden";
        // Only the parent is changed; the sprite keeps its own visibility and opacity, so the
        // effect has to come down the tree.
        hide(parent);
        render();
        EXPECT_TRUE(near(at(200, 200), kBack)) << apptest::describe(at(200, 200));
    }
}

TEST_F(SdlCanvasTest, HigherZOrderIsDrawnOnTopWhateverTheOrderOfArrival) {
    auto* top = LayerColor::create({255, 0, 0, 255}, 100, 100);
    auto* under = LayerColor::create({0, 0, 255, 255}, 100, 100);
    top->setPosition(50, 50);
    under->setPosition(100, 100);
    // Added first but with the higher order: if arrival decided, blue would cover the overlap,
    // which runs from 100 to 150 both ways.
    root->addChild(top, 2);
    root->addChild(under, 1);
    render();
    EXPECT_TRUE(near(at(120, 120), kRed)) << "overlap";
    EXPECT_TRUE(near(at(180, 180), kBlue)) << "only the lower one";
}

TEST_F(SdlCanvasTest, ClippingShowsTheUnionOfTheStencilRectangles) {
    ClippingNode* clip = ClippingNode::create();
    clip->addStencilRect({0, 0, 100, 100});
    clip->addStencilRect({200, 0, 100, 100});
    clip->addChild(LayerColor::create({0, 0, 255, 255}, 512, 911));
    root->addChild(clip);
    render();
    EXPECT_TRUE(near(at(50, 50), kBlue));
    EXPECT_TRUE(near(at(250, 50), kBlue));
    // A clip to the box around both rectangles would show blue here; only a true union leaves it
    // empty.
    EXPECT_TRUE(near(at(150, 50), kBack)) << "between the two rectangles";
    EXPECT_TRUE(near(at(50, 150), kBack)) << "above them";
}

// A picture of another shape than the design screen shows the screen centred between black
// bars; nothing spills into the bars, not a layer larger than the screen, not one inside a
// clip larger than the screen.
TEST_F(SdlCanvasTest, AnotherShapeShowsTheScreenCentredBetweenBlackBars) {
    struct Case {
        int w, h;
        // Counted in picture pixels from the top left, unlike the design points used elsewhere.
        int barX, barY;  // a pixel in a bar
    };
    const Case cases[] = {
        {1024, 911, 100, 455},  // wider: bars of 256 pixels at the sides
        {900, 911, 900 - 60, 455},
        {512, 1400, 256, 1400 - 50},  // taller: bars of 244.5 pixels above and below
        {512, 1400, 256, 20},
    };
    // Compared exactly, because near() with its tolerance of 40 would take the background of 10,
    // 10, 10 for black.
    const auto black = [](Color4B c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    for (const Case& c : cases) {
        for (bool clipped : {false, true}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (clipped ? " clipped" : ""));
            std::string error;
            // Replaces the fixture's 512 by 911 target, and render() then draws into this one.
            // at() assumes one pixel per design unit with no bars, so the probes below go through
            // the viewport instead.
            target = SdlOffscreen::create(c.w, c.h, error);
            ASSERT_TRUE(target) << error;
            root->removeAllChildren();
            // Blue over all but a 40-unit margin at the left and the bottom of the screen,
            // and far beyond its top and right.
            auto* spill = LayerColor::create({0, 0, 255, 255}, 1200, 1600);
            spill->setPosition(40, 40);
            if (clipped) {
                ClippingNode* clip = ClippingNode::create();
                // This clip reaches from -500 to 1500 both ways, so the bars stay black only if
                // clipping is also held to the screen.
                clip->addStencilRect({-500, -500, 2000, 2000});
                clip->addChild(spill);
                root->addChild(clip);
            } else {
                root->addChild(spill);
            }
            render();
            const DesignViewport& v = target->viewport();
            // For the 1024 by 911 picture the margin point (20, 20) becomes pixel (276, 891): past
            // the 256-pixel bar but short of the blue layer, which starts at 40.
            Vec2 centre = v.toPixels({256, 455.5f}), margin = v.toPixels({20, 20});
            Vec2 topRight = v.toPixels({510, 909});
            EXPECT_TRUE(black(target->pixelAt(c.barX, c.barY)))
                << apptest::describe(target->pixelAt(c.barX, c.barY));
            EXPECT_TRUE(near(target->pixelAt(int(centre.x), int(centre.y)), kBlue));
            EXPECT_TRUE(near(target->pixelAt(int(topRight.x), int(topRight.y)), kBlue));
            Color4B back = target->pixelAt(int(margin.x), int(margin.y));
            // Exact again, since black is within near()'s tolerance of the background.
            EXPECT_TRUE(back.r == kBackground.r && back.g == kBackground.g && back.b == kBackground.b)
                << "the screen's own background, not the bars' black: " << apptest::describe(back);
        }
    }
}

TEST_F(SdlCanvasTest, MissingPictureIsAMagentaSquareLoggedOnce) {
    // Created before the sprite, so a message logged at creation or at drawing is caught either
    // way.
    LogCapture log;
    Sprite* s = Sprite::create("Sugary_glen/no_such_picture.png");
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(300, 300);
    root->addChild(s);
    render();
    // The second drawing shows that the message does not come back with each frame.
    render();
    EXPECT_TRUE(near(at(300, 300), {255, 0, 255}, 10)) << apptest::describe(at(300, 300));
    int mentions = 0;
    // Each line that holds the name adds one.
    for (const std::string& line : log.lines()) mentions += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(SdlCanvasTest, RadialProgressSweepsClockwiseFromTwelve) {
    Sprite* picture = Sprite::create(apptest::fixture("red_40x40.svg"));
    ProgressTimer* bar = ProgressTimer::create(picture);
    bar->setType(ProgressTimerType::RADIAL);
    bar->setPosition(200, 200);
    // A quarter of the sweep runs from twelve to three o'clock. Turning the other way would fill
    // the top left, and starting at three would fill the bottom right.
    bar->setPercentage(25);
    root->addChild(bar);
    render();
    EXPECT_TRUE(near(at(210, 210), kRed)) << "top right quarter";
    EXPECT_TRUE(near(at(190, 210), kBack)) << "top left quarter";
    EXPECT_TRUE(near(at(210, 190), kBack)) << "bottom right quarter";
}

TEST_F(SdlCanvasTest, BarProgressFromTheLeftShowsOnlyItsFilledPart) {
    Sprite* picture = Sprite::create(apptest::fixture("split_40x20.svg"));
    ProgressTimer* bar = ProgressTimer::create(picture);
    bar->setType(ProgressTimerType::BAR);
    // An x of 0 pins the bar's left edge, so it fills towards the right.
    bar->setMidpoint({0, 1});
    // Only the width follows the percentage; the height stays whole.
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    // Half of 40 units fills x 100 to 120. The full picture would show blue at x = 130.
    bar->setPercentage(50);
    root->addChild(bar);
    render();
    EXPECT_TRUE(near(at(110, 110), kGreen)) << "the filled left half";
    EXPECT_TRUE(near(at(130, 110), kBack)) << "the empty right half";
}

TEST_F(SdlCanvasTest, AtlasFrameNamesDrawTheirPlaceholderPicture) {
    // The frames must be in the cache before a sprite can be made from a frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    Sprite* heart = Sprite::createWithSpriteFrameName("jewel_0.png");  // the red piece
    heart->setAnchorPoint({0.5f, 0.5f});
    heart->setPosition(250, 250);
    root->addChild(heart);
    render();
    EXPECT_TRUE(near(at(250, 250), {226, 46, 58})) << apptest::describe(at(250, 250));
}

TEST_F(SdlCanvasTest, ScoreLabelWithoutItsFontIsDrawnInWarmYellow) {
    Label* label = Label::createWithBMFont("Sugary_glen/game/score_num2.fnt", "888");
    label->setPosition(256, 400);
    root->addChild(label);
    render();
    // Pixels are counted over an area because the exact shapes of the digits are not fixed here.
    int yellow = 0;
    for (int x = 200; x < 312; ++x) {
        for (int y = 370; y < 430; ++y) {
            Color4B c = at(float(x), float(y));
            // Each match adds one. The limit on blue keeps white from counting as yellow, and the
            // dark background fails on red.
            yellow += c.r > 200 && c.g > 170 && c.b < 140;
        }
    }
    EXPECT_GT(yellow, 100) << "yellow pixels of the three digits";
}

// A black shade of alpha 150 keeps 105/255 of what is under it; a column of shades laid edge to
// edge at fractional heights (the tutorial's cell masks) darkens every pixel row, with no seam.
TEST_F(SdlCanvasTest, AShadeOf150DarkensEveryPixelOfItsCellsEvenly) {
    // A white ground makes the expected shade easy to read: 255 * 105/255 = 105.
    root->addChild(LayerColor::create({255, 255, 255, 255}, 512, 911));
    // Each cell is 54.897 high, so the first edges fall at 120.37, 175.267 and 230.164, none on a
    // whole pixel. A row shaded twice would come out near 43, and a row missed would stay 255.
    const float cellHeight = 87 * 0.631f, bottom = 120.37f;
    for (int row = 0; row < 11; ++row) {
        LayerColor* shade = LayerColor::create({0, 0, 0, 150}, 60, cellHeight);
        shade->setPosition(100, bottom + row * cellHeight);
        root->addChild(shade);
    }
    render();
    const Rgb shaded{105, 105, 105};
    // Rows 122 to 722 are read; the outer edges of the column are left out because they may cover
    // a pixel row only in part.
    for (int y = int(bottom) + 2; y < int(bottom + 11 * cellHeight) - 1; ++y) {
        SCOPED_TRACE(y);
        // The tolerance is 2 because the default of 40 would hide a faint seam.
        ASSERT_TRUE(near(at(130, float(y)), shaded, 2)) << apptest::describe(at(130, float(y)));
    }
    EXPECT_TRUE(near(at(300, 300), {255, 255, 255}, 2)) << "beside the shades";
}

}  // namespace
