// The screen beneath a dialog is kept in a picture while it stays the same: a frame drawn with
// the kept picture has the very pixels of the same frame drawn in full, a piece that moves in
// every frame is drawn again over the kept picture with the same pixels, and a change beneath
// the dialog (a piece moved, hidden, faded, re-coloured, re-texted, added, removed or put in
// front) shows in the next frame.
#include <cstring>
#include <functional>

#include "OffscreenFixture.h"
#include "platform/ClippingNode.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

class KeptPictureTest : public apptest::OffscreenTest {
protected:
    void SetUp() override {
        apptest::OffscreenTest::SetUp();
        std::string error;
        plain = SdlOffscreen::create(512, 911, error);
        ASSERT_TRUE(plain) << error;
        plain->canvas().drawList().setKeeping(false);
        buildScreenUnderDialog();
    }
    void TearDown() override {
        plain.reset();
        apptest::OffscreenTest::TearDown();
    }

    // A play screen of sorts (a backdrop, pieces, a score), the dialog's dim over all of it,
    // and the dialog: turning rays, its panel and a title.
    void buildScreenUnderDialog() {
        beneath = Node::create();
        root->addChild(beneath);
        beneath->addChild(LayerColor::create({40, 120, 60, 255}, 512, 911));
        for (int i = 0; i < 12; ++i) {
            Sprite* piece = Sprite::create(apptest::fixture(i % 2 ? "quarters_40x40.svg" : "red_40x40.svg"));
            piece->setPosition(60 + 35 * float(i), 300 + 25 * float(i % 5));
            piece->setScale(i % 3 ? 1.f : 1.5f);
            beneath->addChild(piece);
            pieces.push_back(piece);
        }
        // The board's cells: pieces in a clip.
        board = ClippingNode::create();
        board->addStencilRect({100, 500, 200, 120});
        for (int i = 0; i < 4; ++i) {
            Sprite* piece = Sprite::create(apptest::fixture("red_40x40.svg"));
            piece->setPosition(110 + 50 * float(i), 540);
            board->addChild(piece);
        }
        beneath->addChild(board);
        score = Label::createWithBMFont("Sugary_glen/game/score_num2.fnt", "1200");
        score->setPosition(256, 850);
        beneath->addChild(score);
        root->addChild(LayerColor::create({20, 8, 30, 160}, 512, 911));
        rays = Sprite::create("Sugary_glen/ui/ray.png");
        rays->setPosition(256, 455);
        root->addChild(rays);
        Sprite* panel = Sprite::create(apptest::fixture("split_40x20.svg"));
        panel->setPosition(256, 455);
        panel->setScale(8);
        root->addChild(panel);
    }

    // One frame on both pictures: the kept one and the one always drawn in full.
    void frame() {
        target->beginFrame(kBackground);
        root->visit(target->canvas(), DrawState{});
        plain->beginFrame(kBackground);
        root->visit(plain->canvas(), DrawState{});
    }
    static bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
        if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
        for (int y = 0; y < a.h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                            static_cast<const Uint8*>(b.pixels) + y * b.pitch, size_t(a.w) * 4) != 0)
                return false;
        return true;
    }
    size_t keptCommands() { return target->canvas().drawList().keptCommands(); }
    std::vector<Uint8> copyOf(const SDL_Surface& s) {
        const auto* p = static_cast<const Uint8*>(s.pixels);
        return std::vector<Uint8>(p, p + size_t(s.pitch) * size_t(s.h));
    }

public:  // the changes below reach into the screen
    std::unique_ptr<SdlOffscreen> plain;
    Node* beneath = nullptr;
    std::vector<Sprite*> pieces;
    ClippingNode* board = nullptr;
    Label* score = nullptr;
    Sprite* rays = nullptr;
};

TEST_F(KeptPictureTest, AStillScreenUnderATurningDialogComesFromTheKeptPictureWithTheSamePixels) {
    for (int f = 0; f < 8; ++f) {
        rays->setRotation(float(f) * 7);  // the dialog's rays turn every frame
        frame();
        ASSERT_TRUE(samePixels(target->picture(), plain->picture())) << "frame " << f;
        // The first frame has no last frame to match; from the third the kept picture is in use.
        if (f >= 2) {
            EXPECT_GT(keptCommands(), 10u) << "frame " << f;
        }
    }
    EXPECT_EQ(plain->canvas().drawList().keptCommands(), 0u);
}

TEST_F(KeptPictureTest, APieceBobbingBeneathEveryFrameIsMendedInTheKeptPictureWithTheSamePixels) {
    // A character beneath a dialog bobs in every frame: the rest stays kept and only its part
    // of the screen is drawn again.
    for (int f = 0; f < 12; ++f) {
        rays->setRotation(float(f) * 7);
        pieces[2]->setPosition(130, 300 + 3 * float(f % 4));
        pieces[2]->setScale(1 + 0.05f * float(f % 3));
        frame();
        ASSERT_TRUE(samePixels(target->picture(), plain->picture())) << "frame " << f;
    }
    EXPECT_GT(target->canvas().drawList().patchedFrames(), 5u);
    EXPECT_GT(keptCommands(), 10u);
}

struct Change {
    const char* name;
    std::function<void(KeptPictureTest&)> apply;
};

TEST_F(KeptPictureTest, AChangeBeneathTheDialogShowsInTheNextFrame) {
    const Change changes[] = {
        {"a piece moved",
         [](KeptPictureTest& t) { t.pieces[3]->setPosition(t.pieces[3]->getPosition() + Vec2(9, 4)); }},
        {"a piece hidden", [](KeptPictureTest& t) { t.pieces[5]->setVisible(false); }},
        {"a piece faded", [](KeptPictureTest& t) { t.pieces[6]->setOpacity(90); }},
        {"a piece tinted",
         [](KeptPictureTest& t) {
             t.pieces[7]->setColor({60, 60, 255});
         }},
        {"a piece scaled", [](KeptPictureTest& t) { t.pieces[8]->setScale(2.2f); }},
        {"a piece turned", [](KeptPictureTest& t) { t.pieces[9]->setRotation(30); }},
        {"the score counted up", [](KeptPictureTest& t) { t.score->setString("1350"); }},
        {"a piece put in front",
         [](KeptPictureTest& t) {
             t.pieces[0]->setLocalZOrder(5);
             t.pieces[0]->setPosition(95, 300);
         }},
        {"a piece removed", [](KeptPictureTest& t) { t.pieces[10]->removeFromParent(); }},
        {"a piece added",
         [](KeptPictureTest& t) {
             Sprite* more = Sprite::create(apptest::fixture("quarters_40x40.svg"));
             more->setPosition(250, 600);
             t.beneath->addChild(more);
         }},
        {"the board's clip widened",
         [](KeptPictureTest& t) {
             t.board->addStencilRect({60, 500, 60, 120});
         }},
        {"the board hidden", [](KeptPictureTest& t) { t.board->setVisible(false); }},
        {"the whole screen beneath hidden", [](KeptPictureTest& t) { t.beneath->setVisible(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        for (int f = 0; f < 5; ++f) frame();  // pictures rasterised at their size, then kept
        ASSERT_GT(keptCommands(), 10u);
        std::vector<Uint8> before = copyOf(target->picture());
        change.apply(*this);
        frame();
        EXPECT_TRUE(samePixels(target->picture(), plain->picture()));
        std::vector<Uint8> after = copyOf(target->picture());
        EXPECT_NE(before, after) << "the change does not show";
    }
}

}  // namespace
