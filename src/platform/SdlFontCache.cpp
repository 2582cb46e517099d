#include "platform/SdlFontCache.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Counters re-render every tick; past this many texts the cache starts again.
constexpr size_t kMaxTexts = 400;
}  // namespace

SdlFontCache::SdlFontCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

SdlFontCache::~SdlFontCache() {
    for (auto& [key, t] : m_texts) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
}

TTF_Font* SdlFontCache::font(bool bold, int pixelSize, int outline) {
    auto key = std::make_tuple(bold, pixelSize, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!f && !m_warned) {
        m_warned = true;
        logWarning("font missing: %s (%s); texts are not drawn", bold ? kBold : kRegular, TTF_GetError());
    }
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    m_fonts[key] = f;
    return f;
}

const SdlText* SdlFontCache::get(const std::string& text, const TextStyle& style, int pixelSize) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 200);
    int outline =
        style.outline > 0 ? std::max(1, style.outline * pixelSize / int(std::max(1.f, style.pointSize))) : 0;
    std::string key = std::to_string(pixelSize) + (style.bold ? "b" : "r") + std::to_string(outline) + "/" +
                      std::to_string(style.r) + "," + std::to_string(style.g) + "," +
                      std::to_string(style.b) + "/" + std::to_string(style.outlineR) + "," +
                      std::to_string(style.outlineG) + "," + std::to_string(style.outlineB) + "/" + text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) return &it->second;
    if (m_texts.size() >= kMaxTexts) {
        for (auto& [k, t] : m_texts) SDL_DestroyTexture(t.texture);
        m_texts.clear();
    }
    TTF_Font* fill = font(style.bold, pixelSize, 0);
    if (!fill) return nullptr;
    SDL_Surface* face = TTF_RenderUTF8_Blended(fill, text.c_str(), SDL_Color{style.r, style.g, style.b, 255});
    if (!face) return nullptr;
    SDL_Surface* result = face;
    if (outline > 0) {
        // The edge is the same text drawn fatter underneath, the face centred on it.
        TTF_Font* edgeFont = font(style.bold, pixelSize, outline);
        SDL_Surface* edge =
            edgeFont ? TTF_RenderUTF8_Blended(edgeFont, text.c_str(),
                                              SDL_Color{style.outlineR, style.outlineG, style.outlineB, 255})
                     : nullptr;
        if (edge) {
            SDL_Rect at{outline, outline, face->w, face->h};
            SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(face, nullptr, edge, &at);
            SDL_FreeSurface(face);
            result = edge;
        }
    }
    SdlText made;
    made.texture = SDL_CreateTextureFromSurface(m_renderer, result);
    made.width = result->w;
    made.height = result->h;
    SDL_FreeSurface(result);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return &m_texts.emplace(key, made).first->second;
}

}  // namespace platform
