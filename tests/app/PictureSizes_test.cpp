// Pictures at the size they are drawn, and fonts read once: an SVG drawn at some size on
// screen is rasterised at that size (and copied unscaled), a size passed through for one frame
// only is drawn scaled from a kept one, a new window scale makes them all again, an opaque
// picture is known to be one, and texts of every size share one read of each font file.
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenFixture.h"
#include "platform/Label.h"
#include "platform/SdlFontCache.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

const char* const kRay = "Sugary_glen/ui/ray.png";  // a 600 by 600 placeholder SVG

class PictureSizesTest : public apptest::OffscreenTest {
protected:
    SdlTextureCache& textures() { return target->canvas().textures(); }
};

TEST_F(PictureSizesTest, AnSvgIsRasterisedAtTheSizeItIsFirstDrawnAndAtSizesItRestsAt) {
    bool exact = false;
    target->beginFrame(kBackground);
    const SdlPicture& first = textures().getSized(kRay, 150, 150, exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(first.width, 150);
    EXPECT_EQ(first.height, 150);
    // Within a pixel of a kept size is that size.
    EXPECT_EQ(textures().getSized(kRay, 151, 149, exact).width, 150);
    EXPECT_TRUE(exact);
    // Another size asked for once is drawn scaled from the one kept...
    const SdlPicture& passing = textures().getSized(kRay, 300, 300, exact);
    EXPECT_FALSE(exact);
    EXPECT_EQ(passing.width, 150);
    // ...and rasterised once it is asked for again in the next frame.
    target->beginFrame(kBackground);
    const SdlPicture& resting = textures().getSized(kRay, 300, 300, exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(resting.width, 300);
    EXPECT_EQ(textures().sizedCount(), 2u);
}

TEST_F(PictureSizesTest, AnAnimationPassingThroughSizesLeavesOnlyTheSizesItHeld) {
    bool exact = false;
    for (int frame = 0; frame < 60; ++frame) {
        target->beginFrame(kBackground);
        textures().getSized(kRay, 100 + frame * 3, 100 + frame * 3, exact);  // growing every frame
    }
    EXPECT_EQ(textures().sizedCount(), 1u);  // the first size only
}

// Four sizes held by a scene change's animation fill the picture's places; the size it then
// rests at takes the place of one of them within half a second, not two.
TEST_F(PictureSizesTest, ASizeRestedAtReplacesTheSizesAnAnimationHeld) {
    bool exact = false;
    for (int size : {40, 80, 120, 160}) {
        for (int frame = 0; frame < 2; ++frame) {
            target->beginFrame(kBackground);
            textures().getSized(kRay, size, 200, exact);
        }
    }
    ASSERT_EQ(textures().sizedCount(), 4u);
    int firstExact = -1;
    for (int frame = 0; frame < 60 && firstExact < 0; ++frame) {
        target->beginFrame(kBackground);
        textures().getSized(kRay, 200, 200, exact);
        if (exact) firstExact = frame;
    }
    EXPECT_GE(firstExact, 20) << "an animation's sizes are kept a while";
    EXPECT_LE(firstExact, 40) << "the resting size is made within about half a second";
    EXPECT_EQ(textures().rasterisedCount(), 5u) << "no size made and thrown away while waiting";
    EXPECT_EQ(textures().sizedCount(), 4u);
}

// Four sprites of one picture rest at four kept sizes and a fifth at another size: the kept
// sizes stay (each is drawn every frame), the fifth is drawn scaled, and no frame makes and
// throws away a picture for it.
TEST_F(PictureSizesTest, ASizeRestedAtNeverTakesThePlaceOfOneInUse) {
    bool exact = false;
    const int kept[] = {40, 80, 120, 160};
    for (int size : kept) {
        for (int frame = 0; frame < 2; ++frame) {
            target->beginFrame(kBackground);
            textures().getSized(kRay, size, size, exact);
        }
    }
    ASSERT_EQ(textures().sizedCount(), 4u);
    for (int frame = 0; frame < 200; ++frame) {
        target->beginFrame(kBackground);
        for (int size : kept) textures().getSized(kRay, size, size, exact);
        textures().getSized(kRay, 200, 200, exact);
    }
    EXPECT_FALSE(exact);
    for (int size : kept) {
        textures().getSized(kRay, size, size, exact);
        EXPECT_TRUE(exact) << size;
    }
    EXPECT_EQ(textures().rasterisedCount(), 4u);
}

TEST_F(PictureSizesTest, ANewWindowScaleMakesThePicturesAgain) {
    bool exact = false;
    target->beginFrame(kBackground);
    textures().getSized(kRay, 200, 200, exact);
    ASSERT_EQ(textures().sizedCount(), 1u);
    textures().beginFrame(2.5f);  // the window was resized
    EXPECT_EQ(textures().sizedCount(), 0u);
    textures().getSized(kRay, 500, 500, exact);
    EXPECT_TRUE(exact);
}

TEST_F(PictureSizesTest, OnlyAPictureWithoutTransparentPixelsIsOpaque) {
    bool exact = false;
    target->beginFrame(kBackground);
    EXPECT_TRUE(textures().getSized("Sugary_glen/map/level_list_map_1.jpg", 512, 911, exact).opaque);
    EXPECT_FALSE(textures().getSized(kRay, 256, 256, exact).opaque);
}

// A sprite at half its size on screen draws the picture made at that size: the same look as
// the scaled picture, pixel for pixel within the filter's blur.
TEST_F(PictureSizesTest, ASpriteAtHalfSizeLooksAsItsScaledPictureDid) {
    Sprite* ray = Sprite::create(kRay);
    ray->setPosition(256, 455);
    ray->setScale(0.5f);
    root->addChild(ray);
    render();
    bool exact = false;
    EXPECT_EQ(textures().getSized(kRay, 300, 300, exact).width, 300);
    EXPECT_TRUE(exact);
    // A ray points right from the centre (pale yellow over the background), none below-right.
    EXPECT_TRUE(apptest::near(at(256 + 120, 455 - 10), {116, 114, 62}, 40))
        << apptest::describe(at(256 + 120, 455 - 10));
    EXPECT_TRUE(apptest::near(at(256 + 105, 455 - 45), {10, 10, 10}, 10));
}

TEST_F(PictureSizesTest, TextsOfEverySizeShareOneReadOfEachFontFile) {
    for (int i = 0; i < 12; ++i) {
        Label* bold = Label::createWithBMFont("font/title_white.fnt", "Level " + std::to_string(i));
        bold->setScale(0.5f + 0.25f * float(i));
        bold->setPosition(256, 60.f * float(i) + 30);
        root->addChild(bold);
        Label* plain =
            Label::createWithSystemFont("Plain " + std::to_string(i), "Arial", 10.f + 4.f * float(i));
        plain->setPosition(100, 60.f * float(i) + 30);
        root->addChild(plain);
    }
    render();
    render();
    namespace fs = std::filesystem;
    const size_t bothFiles = fs::file_size("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") +
                             fs::file_size("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_GT(SdlFontCache::fontBytesRead(), 0u);
    EXPECT_LE(SdlFontCache::fontBytesRead(), bothFiles);  // for the whole process, however many sizes
}

}  // namespace

namespace {

// Copied pixel for pixel, a piece keeps its colour: its fill is opaque over any background.
TEST_F(PictureSizesTest, AnUnscaledPieceKeepsItsOwnColour) {
    Sprite* piece = Sprite::create("Sugary_glen/jewels_common/jewel_1.png");
    piece->setPosition(100, 100);
    root->addChild(piece);
    Sprite* half = Sprite::create("Sugary_glen/jewels_common/jewel_1.png");
    half->setPosition(300, 100);
    half->setScale(0.5f);
    root->addChild(half);
    render();
    render();  // the half size is kept from its second frame
    // Away from its highlight the orange piece is its fill colour, #f78c1a.
    EXPECT_TRUE(apptest::near(at(115, 85), {247, 140, 26}, 12)) << apptest::describe(at(115, 85));
    EXPECT_TRUE(apptest::near(at(307, 93), {247, 140, 26}, 12)) << apptest::describe(at(307, 93));
}

// A turning ray picture is drawn as its flat triangles, with no picture rasterised for it:
// a ray is its pale yellow at its opacity over the background, the gaps between rays are not.
TEST_F(PictureSizesTest, ATurningRayPictureIsDrawnAsItsTriangles) {
    Sprite* ray = Sprite::create(kRay);
    ray->setPosition(256, 455);
    ray->setRotation(90);  // clockwise on screen: the ray pointing right now points down
    root->addChild(ray);
    render();
    EXPECT_EQ(textures().sizedCount(), 0u);
    // 0.35 of #fff6a0 over (10,10,10).
    EXPECT_TRUE(apptest::near(at(256 - 20, 455 - 200), {96, 93, 62}, 6))
        << apptest::describe(at(256 - 20, 455 - 200));
    EXPECT_TRUE(apptest::near(at(256 + 45, 455 - 200), {10, 10, 10}, 2))
        << apptest::describe(at(256 + 45, 455 - 200));
    // Turned half a ray further, the first place falls between rays.
    ray->setRotation(105);
    render();
    EXPECT_TRUE(apptest::near(at(256 - 20, 455 - 200), {10, 10, 10}, 2))
        << apptest::describe(at(256 - 20, 455 - 200));
}

// A piece faded and scaled in one frame (drawn through a quad from its picture) is copied at
// its full colour in the next: the fade's modulation does not stay with the picture.
TEST_F(PictureSizesTest, AFadeDrawnScaledDoesNotStayWithThePicture) {
    Sprite* piece = Sprite::create("Sugary_glen/jewels_common/jewel_1.png");
    piece->setPosition(100, 100);
    root->addChild(piece);
    render();
    piece->setOpacity(128);
    piece->setScale(1.2f);  // a size passing by: drawn scaled from the kept picture
    render();
    piece->setOpacity(255);
    piece->setScale(1);
    render();
    EXPECT_TRUE(apptest::near(at(115, 85), {247, 140, 26}, 3)) << apptest::describe(at(115, 85));
}

}  // namespace
