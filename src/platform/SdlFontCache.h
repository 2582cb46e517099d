// SdlFontCache: DejaVu Sans (regular and bold) opened once per pixel size, and rendered texts
// kept as textures so a label that does not change costs one quad per frame. Without the
// font files texts are simply not drawn (logged once).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/TextStyle.h"

namespace platform {

struct SdlText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
};

class SdlFontCache {
public:
    explicit SdlFontCache(SDL_Renderer* renderer);
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // A white-and-outline text texture rendered at `pixelSize`; none when no font is usable.
    const SdlText* get(const std::string& text, const TextStyle& style, int pixelSize);

private:
    TTF_Font* font(bool bold, int pixelSize, int outline);

    SDL_Renderer* m_renderer;
    std::map<std::tuple<bool, int, int>, TTF_Font*> m_fonts;
    std::unordered_map<std::string, SdlText> m_texts;
    bool m_warned = false;
};

}  // namespace platform
