// CshatterSprite: fragments of a picture flying outwards and shrinking.
#include "board/CshatterSprite.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

using namespace platform;

namespace shatter {

// The fragment starts with the whole picture as its texture. Its own square is cut out only in
// resetShatter, which therefore has to run before the fragments are shown.
Cfrag* Cfrag::create(const std::string& path) {
    Cfrag* f = createNode<Cfrag>();
    f->setTexture(path);
    return f;
}

CshatterAction* CshatterAction::create(float duration) {
    auto* a = new CshatterAction(duration);
    a->autorelease();
    return a;
}

// The reset comes before the batch is made visible, so no fragment appears uncut or where an
// earlier run left it. A target of another type is left alone.
void CshatterAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* s = dynamic_cast<CshatterSprite*>(target)) {
        s->resetShatter();
        if (s->fragBatch) s->fragBatch->setVisible(true);
    }
}

// The progress t has no effect on the motion: each call is one step, so how far fragments travel
// depends on the number of updates.
void CshatterAction::update(float t) {
    if (auto* s = dynamic_cast<CshatterSprite*>(m_target)) s->updateShatterAction(t);
}

}  // namespace shatter

CshatterSprite* CshatterSprite::create(const std::string& path, int sideLen, float fragScale) {
    if (path.empty() || sideLen < 1) return nullptr;
    CshatterSprite* s = createNode<CshatterSprite>();
    // Picture and side length must be set before createShatter, which derives the grid from both.
    s->setTexture(path);
    s->gridSideLen = sideLen;
    s->initialFragScale = fragScale;
    s->createShatter();
    return s;
}

// Both createShatter and drawLikeShatter go through here, so they use up the same random numbers.
// Changing the number or order of the draws changes everything drawn afterwards.
void CshatterSprite::drawFragments(int rows, int cols, std::vector<FragmentDraw>& out) {
    out.clear();
    if (rows <= 0 || cols <= 0) return;
    std::vector<bool> taken(static_cast<size_t>(rows * cols), false);
    // Never more fragments than grid cells, so the search for a free cell always ends.
    int count = std::min(kFragmentCount, rows * cols);
    for (int n = 0; n < count; ++n) {
        size_t i, j;
        // Each retry on a taken cell uses two more draws.
        do {
            i = static_cast<size_t>(lrand48() % rows);
            j = static_cast<size_t>(lrand48() % cols);
        } while (taken[i * static_cast<size_t>(cols) + j]);
        taken[i * static_cast<size_t>(cols) + j] = true;
        // The mask keeps the number non-negative, so the remainder taken in updateShatterAction is
        // too.
        out.push_back({i, j, static_cast<int>(lrand48() & 0x7fffffff)});
    }
}

void CshatterSprite::drawLikeShatter(const std::string& path, int sideLen) {
    if (path.empty() || sideLen < 1) return;
    // The picture's size, learnt once per picture from a sprite of it.
    static std::unordered_map<std::string, Size> sizes;
    auto it = sizes.find(path);
    if (it == sizes.end()) {
        RefPtr<Sprite> probe(Sprite::create(path));
        it = sizes.emplace(path, probe ? probe->getContentSize() : Size{}).first;
    }
    static std::vector<FragmentDraw> draws;
    // The rows and columns must be computed as in createShatter; the drawn list itself is not
    // used.
    drawFragments(static_cast<int>(it->second.height) / sideLen, static_cast<int>(it->second.width) / sideLen,
                  draws);
}

void CshatterSprite::createShatter() {
    const Size size = getContentSize();
    // Whole squares only: an 87 x 87 picture with side 4 gives 21 x 21 cells, and the last 3
    // pixels are left out.
    int rows = static_cast<int>(size.height) / gridSideLen;
    int cols = static_cast<int>(size.width) / gridSideLen;
    if (fragBatch) fragBatch->removeFromParent();
    fragBatch = SpriteBatchNode::create(getPictureName());
    fragBatch->setVisible(false);
    addChild(fragBatch);
    // The grid's plain pointers refer to children of fragBatch, so it is rebuilt whenever the
    // batch is replaced.
    grid.assign(static_cast<size_t>(std::max(rows, 0)),
                std::vector<shatter::Cfrag*>(static_cast<size_t>(std::max(cols, 0)), nullptr));
    std::vector<FragmentDraw> draws;
    drawFragments(rows, cols, draws);
    for (const FragmentDraw& d : draws) {
        shatter::Cfrag* f = shatter::Cfrag::create(getPictureName());
        f->randomNumber = d.number;
        fragBatch->addChild(f);
        grid[d.row][d.col] = f;
    }
}

void CshatterSprite::resetShatter() {
    const float L = static_cast<float>(gridSideLen);
    const float h = getContentSize().height;
    for (size_t i = 0; i < grid.size(); ++i) {
        for (size_t j = 0; j < grid[i].size(); ++j) {
            shatter::Cfrag* f = grid[i][j];
            if (!f) continue;
            // Texture squares count from the picture's top; the node's y grows upwards.
            f->setTextureRect(Rect(j * L, i * L, L, L));
            // With L = 4 and h = 80, row 1, column 2 lands at (10, 74).
            f->setPosition(j * L + L / 2, h - (i * L + L / 2));
            f->setScale(initialFragScale);
            f->setOpacity(255);
            f->setVisible(true);
        }
    }
}

// Each fragment moves away from the middle by a step that shrinks as it nears a ring of radius
// R (plus its own random reach), and shrinks with its distance.
void CshatterSprite::updateShatterAction(float) {
    const Size size = getContentSize();
    const Vec2 c(size.width / 2, size.height / 2);
    const float R = std::sqrt(size.width * size.width + size.height * size.height) / 1.5f;
    // At least 1, as it is a divisor below.
    const int reach = std::max(1, static_cast<int>(R));
    for (auto& row : grid) {
        for (shatter::Cfrag* f : row) {
            if (!f) continue;
            // A fragment shrunk to nothing stays hidden until the next resetShatter.
            if (!f->isVisible() || f->getScale() == 0) {
                f->setVisible(false);
                continue;
            }
            Vec2 p = f->getPosition();
            float d = p.distance(c);
            // A fragment exactly in the middle has no direction and stays put, which also avoids
            // dividing by zero.
            Vec2 u = d > 0 ? (p - c) / d : Vec2();
            // The sum comes to R / 2 + random reach - d. For a 60 x 80 picture R is about 66.7;
            // with reach 20 and d = 10 the step is about 1.44. Beyond that radius it turns
            // negative and pulls back inwards.
            float step = 0.0333f * (R - d + static_cast<float>(f->randomNumber % reach) - R / 2);
            f->setPosition(p + u * step);
            f->setOpacity(255);
            // Uses the distance before this step: scale 2 becomes 1 at d = R / 2 and 0 from d = R
            // on.
            f->setScale(std::max(0.f, initialFragScale - initialFragScale * d / R));
        }
    }
}

void CshatterSprite::draw(Canvas&, const DrawState&) {
    // Only the fragments (children) show the picture.
}
