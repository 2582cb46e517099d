#include "platform/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/BitmapFontWords.h"
#include "platform/SdlEffectPainter.h"
#include "platform/TextStyle.h"

namespace platform {

namespace {
constexpr int kHeldTextFrames = 12;  // a label's size held this long is its size at rest
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const DesignViewport* viewport)
    : m_renderer(renderer),
      m_viewport(viewport),
      m_list(renderer),
      m_shapes(renderer, viewport, &m_list),
      m_textures(renderer, &m_list),
      m_fonts(renderer, &m_list) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::beginFrame(Color4B background) {
    m_list.begin();
    m_textures.beginFrame(std::sqrt(m_viewport->scaleX() * m_viewport->scaleY()));
    m_clips.clear();
    m_list.setClip(nullptr);
    m_shapes.setClip(nullptr);
    if (m_viewport->hasBars()) {
        // The bars around a design screen that keeps its shape are black; the screen itself
        // gets the background.
        m_list.clear({0, 0, 0, 255});
        m_list.fill(screenClip(), {background.r, background.g, background.b, 255});
        applyClip();
        return;
    }
    m_list.clear({background.r, background.g, background.b, 255});
}

void SdlCanvas::finishFrame() {
    m_list.finish();
}

// Rounds the edges, not the size, so the screen meets the bars without a gap: 10.4 to 20.6 becomes
// 10 to 21, 11 pixels wide, where rounding the width of 10.2 would give 10.
SDL_Rect SdlCanvas::screenClip() const {
    Rect screen = m_viewport->screenPixels();
    int x0 = int(std::lround(screen.getMinX())), y0 = int(std::lround(screen.getMinY()));
    int x1 = int(std::lround(screen.getMaxX())), y1 = int(std::lround(screen.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlCanvas::setPreparing(bool preparing) {
    m_preparing = preparing;
    m_textures.setPreparing(preparing);
}

void SdlCanvas::drawImage(const std::string& picture, const Rect& rect, const Rect& source,
                          const DrawState& state, bool flipX, bool flipY) {
    // Inside a clipped area (the board's cells) most draws fall outside the current clip
    // rectangle: skip them before the picture is even looked up. A screen being prepared
    // readies what is clipped away too: it may scroll into view.
    if (state.opacity == 0 || (!m_preparing && m_shapes.isClippedAway(rect, state.world))) return;
    const bool whole = source.size.width <= 0 || source.size.height <= 0;
    if (!whole) {
        // A part of the picture is given in the picture's own pixels.
        const SdlPicture& pic = m_textures.get(picture);
        if (m_preparing || !pic.texture) return;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (!pic.missing && pic.width > 0 && pic.height > 0) {
            u0 = source.getMinX() / pic.width;
            u1 = source.getMaxX() / pic.width;
            v0 = source.getMinY() / pic.height;
            v1 = source.getMaxY() / pic.height;
        }
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        m_shapes.texturedQuad(pic.texture, rect, u0, v0, u1, v1,
                              modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
        return;
    }
    const bool upright = state.world.b == 0 && state.world.c == 0 && state.world.a > 0 && state.world.d > 0;
    if (!upright) {
        // A turning picture of flat triangles (light rays) is drawn as its triangles.
        if (const SvgTriangles* triangles = m_textures.triangles(picture)) {
            if (m_preparing) return;
            Rect shown = rect;
            if (flipX) shown = Rect(rect.getMaxX(), rect.getMinY(), -rect.size.width, rect.size.height);
            if (flipY) shown = Rect(shown.getMinX(), rect.getMaxY(), shown.size.width, -rect.size.height);
            m_shapes.flatTriangles(*triangles, shown, modulate(SDL_Color{255, 255, 255, 255}, state),
                                   state.world);
            return;
        }
    }
    // The picture at the size its rectangle covers on screen.
    SDL_FPoint origin = m_shapes.toPixels(state.world, {rect.getMinX(), rect.getMinY()});
    SDL_FPoint across = m_shapes.toPixels(state.world, {rect.getMaxX(), rect.getMinY()});
    SDL_FPoint up = m_shapes.toPixels(state.world, {rect.getMinX(), rect.getMaxY()});
    float width = std::hypot(across.x - origin.x, across.y - origin.y);
    float height = std::hypot(up.x - origin.x, up.y - origin.y);
    bool exact = false;
    const SdlPicture& pic =
        m_textures.getSized(picture, int(std::lround(width)), int(std::lround(height)), exact);
    if (m_preparing || !pic.texture) return;
    SDL_Color tint = modulate(SDL_Color{255, 255, 255, 255}, state);
    if (exact && upright && !flipX && !flipY) {
        // Copied pixel for pixel, on whole pixels around the rectangle's centre.
        float cx = (origin.x + across.x) / 2, cy = (origin.y + up.y) / 2;
        SDL_Rect at{int(std::lround(cx - pic.width / 2.f)), int(std::lround(cy - pic.height / 2.f)),
                    pic.width, pic.height};
        m_shapes.copiedTexture(pic.texture, at, tint, pic.opaque);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    m_shapes.texturedQuad(pic.texture, rect, u0, v0, u1, v1, tint, state.world);
}

void SdlCanvas::drawRect(const Rect& rect, Color4B color, const DrawState& state) {
    if (m_preparing) return;
    m_shapes.filledRect(rect, modulate(SDL_Color{color.r, color.g, color.b, color.a}, state), state.world);
}

float SdlCanvas::pixelsPerUnit(const Transform& w) const {
    float worldScale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
    return worldScale * std::sqrt(m_viewport->scaleX() * m_viewport->scaleY());
}

void SdlCanvas::drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign,
                         int vAlign, const DrawState& state) {
    KeptText none;
    drawText(text, font, box, hAlign, vAlign, state, none);
}

void SdlCanvas::drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign,
                         int vAlign, const DrawState& state, KeptText& kept) {
    if (text.empty() || state.opacity == 0) return;
    // Rendered at the size it covers on screen, so small windows keep crisp text.
    float perUnit = pixelsPerUnit(state.world);
    if (perUnit <= 0) return;
    if (kept.canvas == this && kept.generation == m_fonts.generation()) {
        // The style follows the font and the box, which have not changed since the text was
        // kept; only the size on screen may have (a scale, the window).
        int pixelSize = std::max(4, int(std::lround(kept.pointSize * perUnit)));
        const auto* rendered = static_cast<const SdlText*>(kept.rendered);
        // A label that pulses or pops in passes through many sizes: near the size it was
        // rendered at, the kept text is drawn scaled instead of being rendered at each one.
        // Held at one size for a few frames, it is rendered at that size (a pulse passes).
        kept.heldFrames = pixelSize == kept.lastPixelSize ? kept.heldFrames + 1 : 0;
        kept.lastPixelSize = pixelSize;
        const bool held = kept.heldFrames >= kHeldTextFrames;
        const bool near = pixelSize == kept.pixelSize ||
                          (!held && std::abs(pixelSize - kept.pixelSize) <= std::max(1, kept.pixelSize / 8));
        if (near && kept.text == text) {
            if (m_preparing) return;
            placeText(*rendered, perUnit * float(kept.pixelSize) / float(pixelSize), box, hAlign, vAlign,
                      state);
            return;
        }
    }
    TextStyle style = textStyleForFont(font, box.size.height);
    int pixelSize = std::max(4, int(std::lround(style.pointSize * perUnit)));
    // A glyph that pictures a word (the map timer's "M" reads "Full") is drawn as the word.
    std::string pictured;
    const std::string& shown = fontHasGlyphWords(font) ? (pictured = withGlyphWords(font, text)) : text;
    const SdlText* t = m_fonts.get(shown, style, pixelSize);
    if (!t || m_preparing) return;
    kept.canvas = this;
    kept.text = text;
    kept.rendered = t;
    kept.generation = m_fonts.generation();
    kept.pixelSize = kept.lastPixelSize = pixelSize;
    kept.heldFrames = 0;
    kept.pointSize = style.pointSize;
    placeText(*t, perUnit, box, hAlign, vAlign, state);
}

void SdlCanvas::placeText(const SdlText& t, float perUnit, const Rect& box, int hAlign, int vAlign,
                          const DrawState& state) {
    float width = t.width / perUnit, height = t.height / perUnit;
    float x = box.getMinX(), y = box.getMaxY() - height;
    if (hAlign == 1) x = box.getMidX() - width / 2;
    if (hAlign == 2) x = box.getMaxX() - width;
    if (vAlign == 1) y = box.getMidY() - height / 2;
    if (vAlign == 2) y = box.getMinY();
    m_shapes.texturedQuad(t.texture, {x, y, width, height}, 0, 0, 1, 1,
                          modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
}

void SdlCanvas::drawEffect(const std::string& kind, int variant, float progress, Size size,
                           const DrawState& state) {
    if (m_preparing) return;
    const EffectPicture& look = effectPicture(kind);
    if (look.radial) {
        const SdlPicture& pic = m_textures.get(look.picture);
        if (pic.texture) {
            m_shapes.texturedSweep(pic.texture, {0, 0, size.width, size.height}, progress, variant != 0,
                                   modulate(SDL_Color{255, 255, 255, 255}, state), state.world);
        }
        return;
    }
    const std::string& character = look.picture;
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
    paintEffect(m_shapes, look.look, variant, progress, size, state);
}

const SdlCanvas::EffectPicture& SdlCanvas::effectPicture(const std::string& kind) {
    auto it = m_effectPictures.find(kind);
    if (it != m_effectPictures.end()) return it->second;
    static const std::string kRadial = "radial:";
    EffectPicture look;
    look.radial = kind.compare(0, kRadial.size(), kRadial) == 0;
    look.picture = look.radial ? kind.substr(kRadial.size()) : characterPictureFor(kind);
    if (!look.radial && look.picture.empty()) look.look = effectLookFor(kind);
    return m_effectPictures.emplace(kind, std::move(look)).first->second;
}

void SdlCanvas::pushClip(const Rect& rect, const DrawState& state) {
    // SDL clips to upright rectangles only, so a rotated clip becomes the box around its four
    // corners, which is larger than the shape itself.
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
    // Rounded outwards so that no partly covered pixel is lost: 10.2 to 20.7 becomes x 10, width
    // 11.
    SDL_Rect box{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)),
                 int(std::ceil(y1) - std::floor(y0))};
    // Nothing is drawn into the bars, whatever a node's clip says.
    SDL_Rect outer = m_clips.empty() ? screenClip() : m_clips.back();
    SDL_Rect inner;
    // Without overlap an empty rectangle is still pushed, so the matching popClip() stays in step
    // and clips nested inside come out empty too.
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
        m_list.setClip(nullptr);
        m_shapes.setClip(nullptr);
        return;
    }
    SDL_Rect box = m_clips.empty() ? screenClip() : m_clips.back();
    // An empty clip must hide everything; SDL treats a 0-size rect as "no clip".
    if (box.w <= 0 || box.h <= 0) box = {-10, -10, 1, 1};
    m_list.setClip(&box);
    m_shapes.setClip(&box);
}

}  // namespace platform
