// SdlCanvas: the scene graph drawn with an SDL2 renderer (a window's or an offscreen
// surface's). Pictures come from the texture cache (painted art or SVG placeholder, magenta
// when missing), texts from the font cache, effects from the procedural painter; every quad
// goes through the node's world transform, so position, anchor, scale, rotation, flips,
// cascaded opacity and colour all apply. Clips are the pixel box of each clip rectangle,
// intersected with the clip around it.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DesignViewport.h"
#include "platform/SdlDrawList.h"
#include "platform/SdlEffectPainter.h"
#include "platform/SdlFontCache.h"
#include "platform/SdlShapes.h"
#include "platform/SdlTextureCache.h"

namespace platform {

class SdlCanvas : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, const DesignViewport* viewport);

    // Clears the target; called once per frame before the scene is visited. What the frame
    // draws is queued until `finishFrame` (or the next frame) draws it.
    void beginFrame(Color4B background);
    void finishFrame();

    void drawImage(const std::string& picture, const Rect& rect, const Rect& source, const DrawState& state,
                   bool flipX, bool flipY) override;
    void drawRect(const Rect& rect, Color4B color, const DrawState& state) override;
    void drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign, int vAlign,
                  const DrawState& state) override;
    void drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign, int vAlign,
                  const DrawState& state, KeptText& kept) override;
    void drawEffect(const std::string& kind, int variant, float progress, Size size,
                    const DrawState& state) override;
    void pushClip(const Rect& rect, const DrawState& state) override;
    void popClip() override;
    void setPreparing(bool preparing) override;

    SdlTextureCache& textures() { return m_textures; }
    SdlShapes& shapes() { return m_shapes; }
    SdlDrawList& drawList() { return m_list; }

private:
    // What an effect kind draws: a radial sweep of a picture, a character's picture, or
    // (no picture) a procedural effect; worked out once per kind.
    struct EffectPicture {
        bool radial = false;
        std::string picture;
        EffectLook look;  // of a procedural effect
    };
    const EffectPicture& effectPicture(const std::string& kind);
    void applyClip();
    // The pixels a unit of node space covers on screen under `world`.
    float pixelsPerUnit(const Transform& world) const;
    void placeText(const SdlText& t, float pixelsPerUnit, const Rect& box, int hAlign, int vAlign,
                   const DrawState& state);
    SDL_Rect screenClip() const;  // the pixels of the design screen, bars excluded

    SDL_Renderer* m_renderer;
    const DesignViewport* m_viewport;
    SdlDrawList m_list;  // first made, last gone: it destroys the textures retired into it
    SdlShapes m_shapes;
    SdlTextureCache m_textures;
    SdlFontCache m_fonts;
    std::vector<SDL_Rect> m_clips;
    std::unordered_map<std::string, EffectPicture> m_effectPictures;
    bool m_preparing = false;  // pictures and texts made ready, nothing drawn
};

}  // namespace platform
