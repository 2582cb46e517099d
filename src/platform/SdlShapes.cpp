/*
 * Turns shapes given in node space into vertices in target pixels and passes them to the draw list
 * in m_list. A shape typically leaves early when its alpha is zero, sends its points through
 * toPixels, is tested against the box last given to setClip, and only then is handed over. Circles
 * are built as polygons, and turned rectangles as quads without a texture. The vertex and index
 * buffers are shared scratch space, cleared by each method that fills them, so their contents last
 * only until the next such shape.
 */
#include "platform/SdlShapes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

// Channels multiply as fractions of 255 and are cut down to whole numbers: 255 leaves a channel as
// it was, while 200 with 128 gives 25600 / 255 = 100.
SDL_Color modulate(SDL_Color color, const DrawState& state) {
    return {Uint8(color.r * state.color.r / 255), Uint8(color.g * state.color.g / 255),
            Uint8(color.b * state.color.b / 255), Uint8(color.a * state.opacity / 255)};
}

SDL_FPoint SdlShapes::toPixels(const Transform& world, Vec2 nodePoint) const {
    Vec2 p = m_viewport->toPixels(world.apply(nodePoint));
    return {p.x, p.y};
}

// Compares only the bounding box, so a slanted shape whose box overlaps the clip is still drawn
// though none of it may show. Touching the edge counts as inside: with a clip from x 10, 20 wide,
// a box starting at 30 is kept and one starting at 30.5 is dropped.
bool SdlShapes::outsideClip(const SDL_Vertex* v, int count) const {
    if (!m_hasClip || count == 0) return false;
    const VertexBox box = vertexBox(v, count);
    return box.x1 < m_clip.x || box.y1 < m_clip.y || box.x0 > m_clip.x + m_clip.w ||
           box.y0 > m_clip.y + m_clip.h;
}

// All four corners are needed, since under a rotation two opposite ones do not bound the
// rectangle.
bool SdlShapes::isClippedAway(const Rect& rect, const Transform& world) const {
    if (!m_hasClip) return false;
    SDL_Vertex v[4] = {};
    v[0].position = toPixels(world, {rect.getMinX(), rect.getMinY()});
    v[1].position = toPixels(world, {rect.getMaxX(), rect.getMinY()});
    v[2].position = toPixels(world, {rect.getMaxX(), rect.getMaxY()});
    v[3].position = toPixels(world, {rect.getMinX(), rect.getMaxY()});
    return outsideClip(v, 4);
}

void SdlShapes::texturedQuad(SDL_Texture* texture, const Rect& rect, float u0, float v0, float u1, float v1,
                             SDL_Color tint, const Transform& world) {
    if (tint.a == 0) return;
    // Node space is y up, so the rectangle's top edge (max y) takes the picture's top row v0.
    SDL_Vertex v[4] = {
        {toPixels(world, {rect.getMinX(), rect.getMaxY()}), tint, {u0, v0}},
        {toPixels(world, {rect.getMaxX(), rect.getMaxY()}), tint, {u1, v0}},
        {toPixels(world, {rect.getMaxX(), rect.getMinY()}), tint, {u1, v1}},
        {toPixels(world, {rect.getMinX(), rect.getMinY()}), tint, {u0, v1}},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (outsideClip(v, 4)) return;
    m_list->geometry(texture, v, 4, idx, 6);
}

void SdlShapes::copiedTexture(SDL_Texture* texture, const SDL_Rect& pixels, SDL_Color tint, bool opaque) {
    if (tint.a == 0) return;
    // The rectangle is already in target pixels, so it meets the clip directly, by the same rule
    // as outsideClip.
    if (m_hasClip && (pixels.x > m_clip.x + m_clip.w || pixels.y > m_clip.y + m_clip.h ||
                      pixels.x + pixels.w < m_clip.x || pixels.y + pixels.h < m_clip.y))
        return;
    m_list->copy(texture, pixels, tint, opaque);
}

void SdlShapes::flatTriangles(const SvgTriangles& picture, const Rect& rect, SDL_Color tint,
                              const Transform& world) {
    if (tint.a == 0 || picture.width <= 0 || picture.height <= 0) return;
    // The picture's rows run down from the rectangle's top edge (node space is y up).
    const float sx = rect.size.width / picture.width, sy = rect.size.height / picture.height;
    m_vertices.clear();
    for (const SvgTriangle& t : picture.triangles) {
        SDL_Color c{Uint8(t.r * tint.r / 255), Uint8(t.g * tint.g / 255), Uint8(t.b * tint.b / 255),
                    Uint8(t.a * tint.a / 255)};
        // The division can bring a faint triangle to nothing: alpha 1 under tint 100 gives 0, and
        // it is left out.
        if (c.a == 0) continue;
        for (int k = 0; k < 3; ++k) {
            Vec2 at(rect.getMinX() + t.x[k] * sx, rect.getMaxY() - t.y[k] * sy);
            m_vertices.push_back({toPixels(world, at), c, {0, 0}});
        }
    }
    if (m_vertices.empty() || outsideClip(m_vertices.data(), int(m_vertices.size()))) return;
    // Without indices, each three vertices in a row form one triangle.
    m_list->geometry(nullptr, m_vertices.data(), int(m_vertices.size()), nullptr, 0);
}

void SdlShapes::filledRect(const Rect& rect, SDL_Color color, const Transform& world) {
    // Non-zero b or c means the axes are turned or skewed, which a whole-pixel fill cannot show.
    if (world.b != 0 || world.c != 0) {
        texturedQuad(nullptr, rect, 0, 0, 0, 0, color, world);
        return;
    }
    if (color.a == 0) return;
    // An upright rectangle covers whole pixels: its edges are rounded, so rectangles laid side
    // by side (the tutorial's cell shades) share their edge exactly, with no unshaded seam
    // where the rasteriser would round each one's fractional edge its own way.
    SDL_FPoint a = toPixels(world, {rect.getMinX(), rect.getMinY()});
    SDL_FPoint b = toPixels(world, {rect.getMaxX(), rect.getMaxY()});
    // The viewport flips y and a scale may mirror, so the corners are sorted before rounding.
    // Neighbours spanning 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30, meeting at
    // 21.
    float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    // Must come before the one-pixel minimum below, which would make an empty rectangle visible.
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    x1 = std::max(x1, x0 + 1);  // a hairline keeps one pixel
    y1 = std::max(y1, y0 + 1);
    SDL_Vertex v[4] = {
        {{x0, y0}, color, {0, 0}},
        {{x1, y0}, color, {0, 0}},
        {{x1, y1}, color, {0, 0}},
        {{x0, y1}, color, {0, 0}},
    };
    if (outsideClip(v, 4)) return;
    m_list->fill({int(x0), int(y0), int(x1 - x0), int(y1 - y0)}, color);
}

void SdlShapes::filledPolygon(std::span<const Vec2> points, SDL_Color color, const Transform& world) {
    if (points.size() < 3 || color.a == 0) return;
    m_vertices.clear();
    m_indices.clear();
    for (Vec2 p : points) m_vertices.push_back({toPixels(world, p), color, {0, 0}});
    // A fan around point 0, which fills correctly only when the outline is convex: five points
    // give 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < int(points.size()); ++i) {
        m_indices.insert(m_indices.end(), {0, i, i + 1});
    }
    if (outsideClip(m_vertices.data(), int(m_vertices.size()))) return;
    m_list->geometry(nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                     int(m_indices.size()));
}

void SdlShapes::filledCircle(Vec2 centre, float radius, SDL_Color color, const Transform& world,
                             int segments) {
    if (radius <= 0) return;
    // The outline has its own buffer because filledPolygon clears and refills m_vertices while
    // reading these points. Fewer than three segments draw nothing, as filledPolygon turns them
    // away.
    m_points.clear();
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        m_points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    filledPolygon(m_points, color, world);
}

void SdlShapes::ring(Vec2 centre, float inner, float outer, SDL_Color color, const Transform& world,
                     bool fadeOuter, int segments) {
    if (outer <= inner || color.a == 0) return;
    SDL_Color outerColor = color;
    // Only alpha differs between the edges, so the colour fades outward without changing hue.
    if (fadeOuter) outerColor.a = 0;
    m_vertices.clear();
    m_indices.clear();
    // Runs one step past the last segment, repeating the first angle, so the ring closes without
    // indices that wrap round.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        Vec2 dir{std::cos(a), std::sin(a)};
        m_vertices.push_back({toPixels(world, centre + dir * inner), color, {0, 0}});
        m_vertices.push_back({toPixels(world, centre + dir * outer), outerColor, {0, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        int k = i * 2;
        // Even vertices lie on the inner edge and odd ones on the outer. Segment 0 uses 0 1 2 and
        // 1 3 2, and the next starts two further on.
        m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    if (outsideClip(m_vertices.data(), int(m_vertices.size()))) return;
    m_list->geometry(nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                     int(m_indices.size()));
}

void SdlShapes::texturedSweep(SDL_Texture* texture, const Rect& rect, float fraction, bool reverse,
                              SDL_Color tint, const Transform& world) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0 || tint.a == 0) return;
    constexpr int kSteps = 48;
    // Keeps the steps about equally fine for any fraction: a quarter turn takes 12 steps of 7.5
    // degrees.
    int steps = std::max(1, int(std::ceil(kSteps * fraction)));
    Vec2 c{rect.getMidX(), rect.getMidY()};
    // This is the whole longer side, not half of it. With the factor 1.5 below, each rim point
    // starts outside the rectangle, so the clamp brings it onto the outline.
    float half = std::max(rect.size.width, rect.size.height);
    auto vertexAt = [&](Vec2 p) {
        // Clamp the ray onto the rectangle so the sweep fills it corner to corner.
        p.x = std::clamp(p.x, rect.getMinX(), rect.getMaxX());
        p.y = std::clamp(p.y, rect.getMinY(), rect.getMaxY());
        // A side of zero length would divide by zero, so its texture coordinate stays 0.
        float u = rect.size.width > 0 ? (p.x - rect.getMinX()) / rect.size.width : 0;
        float v = rect.size.height > 0 ? (rect.getMaxY() - p.y) / rect.size.height : 0;
        return SDL_Vertex{toPixels(world, p), tint, {u, v}};
    };
    m_vertices.clear();
    m_indices.clear();
    m_vertices.push_back(vertexAt(c));
    for (int i = 0; i <= steps; ++i) {
        float turn = fraction * float(i) / steps * 2 * kPi;
        float a = kPi / 2 + (reverse ? turn : -turn);  // from 12 o'clock, clockwise on screen
        m_vertices.push_back(vertexAt(c + Vec2(std::cos(a), std::sin(a)) * (half * 1.5f)));
        // The centre is vertex 0 and rim point i is vertex i + 1, so each triangle joins the
        // centre to the previous rim point and this one; the first has no previous one.
        if (i > 0) m_indices.insert(m_indices.end(), {0, i, i + 1});
    }
    if (outsideClip(m_vertices.data(), int(m_vertices.size()))) return;
    m_list->geometry(texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                     int(m_indices.size()));
}

}  // namespace platform
