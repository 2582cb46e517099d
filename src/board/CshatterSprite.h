// CshatterSprite: the shatter effect. A destroyed block, rock, chocolate, lollipop, basket,
// cover or flower bursts into small square fragments of its own picture that drift outwards
// and shrink; the board runs it for 0.3 s and then removes it. Pure decoration: no rule reads
// it. The sprite's own picture is not drawn, only its fragments.
//
//   CshatterSprite* s = CshatterSprite::create("Sugary_glen/jewels_common/jewel_rock_2.png");
//   board->addChild(s);
//   s->runAction(Sequence::create(shatter::CshatterAction::create(0.3f), RemoveSelf::create()));
#pragma once

#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Sprite.h"

namespace shatter {

// One fragment: a small square of the picture.
class Cfrag : public platform::Sprite {
public:
    static Cfrag* create(const std::string& path);
    int randomNumber = -1;  // drawn at creation; spreads the fragments' reach
};

// Drives a CshatterSprite: resets its fragments when started and moves them every step.
class CshatterAction : public platform::ActionInterval {
public:
    static CshatterAction* create(float duration);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    CshatterAction* clone() const override { return create(m_duration); }
    explicit CshatterAction(float duration) : FiniteTimeAction(duration) {}
};

}  // namespace shatter

class CshatterSprite : public platform::Sprite {
public:
    static constexpr int kFragmentCount = 50;

    // A sprite of the picture file (under the resource root) with its fragments made.
    static CshatterSprite* create(const std::string& path, int sideLen = 4, float fragScale = 2.f);

    // What a shatter of the picture draws from the random generator, drawn without making it:
    // a board that plays unseen leaves the generator as a shown one does, so the pieces
    // that fall after it are the same.
    static void drawLikeShatter(const std::string& path, int sideLen = 4);

    void createShatter();               // fragments at random grid cells, hidden
    void resetShatter();                // every fragment back on its square, full size
    void updateShatterAction(float t);  // one motion step outwards
    void draw(platform::Canvas& canvas, const platform::DrawState& state) override;

    int gridSideLen = 4;                             // side of one fragment in picture pixels
    float initialFragScale = 2.f;                    // starting scale of every fragment
    std::vector<std::vector<shatter::Cfrag*>> grid;  // rows x columns, empty or a fragment
    platform::SpriteBatchNode* fragBatch = nullptr;  // holds the fragments; hidden until started

private:
    struct FragmentDraw {
        size_t row, col;  // the grid cell
        int number;       // its random number
    };
    // The draws of the fragments of a rows x cols grid, in the generator's order.
    static void drawFragments(int rows, int cols, std::vector<FragmentDraw>& out);
};
