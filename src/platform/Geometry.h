// Points, sizes, rectangles, colours and the 2D affine transform of the scene graph.
// Coordinates are y-up: (0, 0) is the bottom left of the screen, as on the board.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

// Coordinates are y-up, so origin is the lower left corner and getMaxY() is the top edge. Sizes
// are expected not to be negative: with a negative width the minimum lies above the maximum and
// containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis and negates it. Rectangles that only touch still intersect: x
    // ranges 0..10 and 10..20 have no gap, since 10 < 10 is false.
    bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;
    static const Color3B WHITE, BLACK;
};
// Defined out here because Color3B is incomplete inside its own body; inline lets every file that
// includes the header share one definition.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

// Starts as opaque black, whereas a default Color3B is white.
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    // The defaults are the identity, which leaves points where they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: apply o first, then this.
    Transform operator*(const Transform& o) const {
        // Order matters: a move by (10, 0) times a scale by 2 takes (1, 1) to (12, 2), while the
        // scale times the move gives (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Transform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
        // the caller gets the identity and no sign of failure.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone through the inverted matrix: for scale 2 and tx 10, ia is 0.5 and the
        // new tx is -5, so 12 goes back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace platform
