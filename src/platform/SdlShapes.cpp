#include "platform/SdlShapes.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265f;
}

SDL_Color modulate(SDL_Color color, const DrawState& state) {
    return {Uint8(color.r * state.color.r / 255), Uint8(color.g * state.color.g / 255),
            Uint8(color.b * state.color.b / 255), Uint8(color.a * state.opacity / 255)};
}

SDL_FPoint SdlShapes::toPixels(const Transform& world, Vec2 nodePoint) const {
    Vec2 p = m_viewport->toPixels(world.apply(nodePoint));
    return {p.x, p.y};
}

void SdlShapes::texturedQuad(SDL_Texture* texture, const Rect& rect, float u0, float v0, float u1,
                             float v1, SDL_Color tint, const Transform& world) {
    if (tint.a == 0) return;
    // Node space is y up, so the rectangle's top edge (max y) takes the picture's top row v0.
    SDL_Vertex v[4] = {
        {toPixels(world, {rect.getMinX(), rect.getMaxY()}), tint, {u0, v0}},
        {toPixels(world, {rect.getMaxX(), rect.getMaxY()}), tint, {u1, v0}},
        {toPixels(world, {rect.getMaxX(), rect.getMinY()}), tint, {u1, v1}},
        {toPixels(world, {rect.getMinX(), rect.getMinY()}), tint, {u0, v1}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, v, 4, idx, 6);
}

void SdlShapes::filledRect(const Rect& rect, SDL_Color color, const Transform& world) {
    texturedQuad(nullptr, rect, 0, 0, 0, 0, color, world);
}

void SdlShapes::filledPolygon(const std::vector<Vec2>& points, SDL_Color color, const Transform& world) {
    if (points.size() < 3 || color.a == 0) return;
    m_vertices.clear();
    m_indices.clear();
    for (Vec2 p : points) m_vertices.push_back({toPixels(world, p), color, {0, 0}});
    for (int i = 1; i + 1 < int(points.size()); ++i) {
        m_indices.insert(m_indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                       int(m_indices.size()));
}

void SdlShapes::filledCircle(Vec2 centre, float radius, SDL_Color color, const Transform& world, int segments) {
    if (radius <= 0) return;
    std::vector<Vec2> pts;
    pts.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    filledPolygon(pts, color, world);
}

void SdlShapes::ring(Vec2 centre, float inner, float outer, SDL_Color color, const Transform& world,
                     bool fadeOuter, int segments) {
    if (outer <= inner || color.a == 0) return;
    SDL_Color outerColor = color;
    if (fadeOuter) outerColor.a = 0;
    m_vertices.clear();
    m_indices.clear();
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        Vec2 dir{std::cos(a), std::sin(a)};
        m_vertices.push_back({toPixels(world, centre + dir * inner), color, {0, 0}});
        m_vertices.push_back({toPixels(world, centre + dir * outer), outerColor, {0, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        int k = i * 2;
        m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                       int(m_indices.size()));
}

}  // namespace platform
