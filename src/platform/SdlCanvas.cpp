#include "platform/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/BitmapFontWords.h"
#include "platform/SdlEffectPainter.h"
#include "platform/TextStyle.h"

namespace platform {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const DesignViewport* viewport)
    : m_renderer(renderer),
      m_viewport(viewport),
      m_shapes(renderer, viewport),
      m_textures(renderer),
      m_fonts(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::beginFrame(Color4B background) {
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_shapes.setClip(nullptr);
    if (m_viewport->hasBars()) {
        // The bars around a design screen that keeps its shape are black; the screen itself
        // gets the background.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_Rect screen = screenClip();
        SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(m_renderer, &screen);
        applyClip();
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(m_renderer);
}

SDL_Rect SdlCanvas::screenClip() const {
    Rect screen = m_viewport->screenPixels();
    int x0 = int(std::lround(screen.getMinX())), y0 = int(std::lround(screen.getMinY()));
    int x1 = int(std::lround(screen.getMaxX())), y1 = int(std::lround(screen.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlCanvas::drawImage(const std::string& picture, const Rect& rect, const Rect& source,
                          const DrawState& state, bool flipX, bool flipY) {
    // Inside a clipped area (the board's cells) most draws fall outside the current clip
    // rectangle: skip them before the picture is even looked up.
    if (state.opacity == 0 || m_shapes.isClippedAway(rect, state.world)) return;
    const SdlPicture& pic = m_textures.get(picture);
    if (!pic.texture) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!pic.missing && source.size.width > 0 && source.size.height > 0 && pic.width > 0 && pic.height > 0) {
        u0 = source.getMinX() / pic.width;
        u1 = source.getMaxX() / pic.width;
        v0 = source.getMinY() / pic.height;
        v1 = source.getMaxY() / pic.height;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    m_shapes.texturedQuad(pic.texture, rect, u0, v0, u1, v1, modulate(SDL_Color{255, 255, 255, 255}, state),
                          state.world);
}

void SdlCanvas::drawRect(const Rect& rect, Color4B color, const DrawState& state) {
    m_shapes.filledRect(rect, modulate(SDL_Color{color.r, color.g, color.b, color.a}, state), state.world);
}

void SdlCanvas::drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign,
                         int vAlign, const DrawState& state) {
    if (text.empty() || state.opacity == 0) return;
    TextStyle style = textStyleForFont(font, box.size.height);
    // A glyph that pictures a word (the map timer's "M" reads "Full") is drawn as the word.
    std::string pictured;
    const std::string& shown = fontHasGlyphWords(font) ? (pictured = withGlyphWords(font, text)) : text;
    // Rendered at the size it covers on screen, so small windows keep crisp text.
    const Transform& w = state.world;
    float worldScale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
    float pixelsPerUnit = worldScale * std::sqrt(m_viewport->scaleX() * m_viewport->scaleY());
    int pixelSize = std::max(4, int(std::lround(style.pointSize * pixelsPerUnit)));
    const SdlText* t = m_fonts.get(shown, style, pixelSize);
    if (!t || pixelsPerUnit <= 0) return;
    float width = t->width / pixelsPerUnit, height = t->height / pixelsPerUnit;
    float x = box.getMinX(), y = box.getMaxY() - height;
    if (hAlign == 1) x = box.getMidX() - width / 2;
    if (hAlign == 2) x = box.getMaxX() - width;
    if (vAlign == 1) y = box.getMidY() - height / 2;
    if (vAlign == 2) y = box.getMinY();
    m_shapes.texturedQuad(t->texture, {x, y, width, height}, 0, 0, 1, 1,
                          modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
}

void SdlCanvas::drawEffect(const std::string& kind, int variant, float progress, Size size,
                           const DrawState& state) {
    static const std::string kRadial = "radial:";
    if (kind.compare(0, kRadial.size(), kRadial) == 0) {
        const SdlPicture& pic = m_textures.get(kind.substr(kRadial.size()));
        if (pic.texture) {
            m_shapes.texturedSweep(pic.texture, {0, 0, size.width, size.height}, progress, variant != 0,
                                   modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
        }
        return;
    }
    std::string character = characterPictureFor(kind);
    if (!character.empty()) {
        // A character stands in its animation's place, bobbing gently while it plays.
        const SdlPicture& pic = m_textures.get(character);
        bool sized = size.width > 1 && size.height > 1;
        Vec2 c = sized ? Vec2(size.width / 2, size.height / 2) : Vec2();
        float bob = 1 + 0.04f * std::sin(progress * 6.2831853f);
        // Board characters stand on a cell; the play screen's figures fill the size they are given.
        bool fills = sized && character.compare(0, 17, "Sugary_glen/game/") == 0;
        float baseW = fills ? size.width : 87, baseH = fills ? size.height : 87;
        float w = baseW * bob, h = baseH / bob;
        if (pic.texture) {
            m_shapes.texturedQuad(pic.texture, {c.x - w / 2, c.y - baseH / 2, w, h}, 0, 0, 1, 1,
                                  modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
        }
        return;
    }
    paintEffect(m_shapes, kind, variant, progress, size, state);
}

void SdlCanvas::pushClip(const Rect& rect, const DrawState& state) {
    SDL_FPoint corners[4] = {
        m_shapes.toPixels(state.world, {rect.getMinX(), rect.getMinY()}),
        m_shapes.toPixels(state.world, {rect.getMaxX(), rect.getMinY()}),
        m_shapes.toPixels(state.world, {rect.getMaxX(), rect.getMaxY()}),
        m_shapes.toPixels(state.world, {rect.getMinX(), rect.getMaxY()}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const SDL_FPoint& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    SDL_Rect box{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)),
                 int(std::ceil(y1) - std::floor(y0))};
    // Nothing is drawn into the bars, whatever a node's clip says.
    SDL_Rect outer = m_clips.empty() ? screenClip() : m_clips.back();
    SDL_Rect inner;
    if (!SDL_IntersectRect(&box, &outer, &inner)) inner = {box.x, box.y, 0, 0};
    box = inner;
    m_clips.push_back(box);
    applyClip();
}

void SdlCanvas::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlCanvas::applyClip() {
    if (m_clips.empty() && !m_viewport->hasBars()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        m_shapes.setClip(nullptr);
        return;
    }
    SDL_Rect box = m_clips.empty() ? screenClip() : m_clips.back();
    // An empty clip must hide everything; SDL treats a 0-size rect as "no clip".
    if (box.w <= 0 || box.h <= 0) box = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &box);
    m_shapes.setClip(&box);
}

}  // namespace platform
