// SdlShapes: filled shapes and textured quads given in node space, drawn through a node's
// world transform (node -> design, y up) and the viewport (design -> pixels, y down). Rotated
// and scaled quads are one SDL_RenderGeometry call each; no shape is ever axis-snapped.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DesignViewport.h"
#include "platform/SvgTriangles.h"

namespace platform {

class SdlShapes {
public:
    SdlShapes(SDL_Renderer* renderer, const DesignViewport* viewport)
        : m_renderer(renderer), m_viewport(viewport) {}

    // A texture over `rect` (node space); u0..u1, v0..v1 pick the part of the texture, v0
    // being the picture's top row. `tint` multiplies the texture (alpha included).
    void texturedQuad(SDL_Texture* texture, const Rect& rect, float u0, float v0, float u1, float v1,
                      SDL_Color tint, const Transform& world);
    void filledRect(const Rect& rect, SDL_Color color, const Transform& world);
    // A texture copied pixel for pixel onto `pixels` (target pixels, y down), `tint`
    // multiplying it; without blending when `opaque` and the tint is too.
    void copiedTexture(SDL_Texture* texture, const SDL_Rect& pixels, SDL_Color tint, bool opaque);
    // A picture of flat triangles over `rect` (node space), `tint` multiplying their colours.
    void flatTriangles(const SvgTriangles& picture, const Rect& rect, SDL_Color tint, const Transform& world);
    // A convex polygon, points in node space.
    void filledPolygon(std::span<const Vec2> points, SDL_Color color, const Transform& world);
    void filledCircle(Vec2 centre, float radius, SDL_Color color, const Transform& world, int segments = 24);
    // A ring between two radii; `fadeOuter` makes the outer edge transparent (a glow).
    void ring(Vec2 centre, float inner, float outer, SDL_Color color, const Transform& world,
              bool fadeOuter = false, int segments = 32);

    // A textured fan from the rectangle's centre over its outline, clockwise from 12 o'clock
    // for `fraction` of a turn (counter-clockwise when `reverse`): a radial progress bar.
    void texturedSweep(SDL_Texture* texture, const Rect& rect, float fraction, bool reverse, SDL_Color tint,
                       const Transform& world);
    // The pixel box drawing is clipped to (none: the whole target); shapes wholly outside it
    // are skipped before they reach the renderer.
    // Whether a node-space rectangle lands wholly outside the clip (nothing of it would show).
    bool isClippedAway(const Rect& rect, const Transform& world) const;
    void setClip(const SDL_Rect* clip) {
        m_hasClip = clip != nullptr;
        if (clip) m_clip = *clip;
    }

    SDL_Renderer* renderer() const { return m_renderer; }
    const DesignViewport& viewport() const { return *m_viewport; }
    SDL_FPoint toPixels(const Transform& world, Vec2 nodePoint) const;

private:
    bool outsideClip(const SDL_Vertex* v, int count) const;

    SDL_Renderer* m_renderer;
    const DesignViewport* m_viewport;
    std::vector<SDL_Vertex> m_vertices;  // reused so a frame does not allocate per shape
    std::vector<int> m_indices;
    std::vector<Vec2> m_points;  // a circle's outline, reused likewise
    SDL_Rect m_clip{};
    bool m_hasClip = false;
};

// `color` with its alpha scaled by a node's cascaded opacity and its rgb by the node colour.
SDL_Color modulate(SDL_Color color, const DrawState& state);

}  // namespace platform
