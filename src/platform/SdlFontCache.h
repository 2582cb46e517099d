// SdlFontCache: DejaVu Sans (regular and bold) read once per file into memory and opened
// from there at each pixel size (and outline width) a text asks for, so every size shares
// the one copy of the file; a file is read the first time a text needs it. Rendered texts
// are kept as textures, found by their style and text without building a key, so a label
// that does not change costs one quad per frame. Without the font files texts are simply
// not drawn (logged once).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SdlDrawList.h"
#include "platform/TextStyle.h"

namespace platform {

struct SdlText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    std::string text;           // what it says
};

class SdlFontCache {
public:
    // Textures that may be in a queued frame are handed to `list` to destroy.
    SdlFontCache(SDL_Renderer* renderer, SdlDrawList* list);
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // A white-and-outline text texture rendered at `pixelSize`; none when no font is usable.
    // Valid until `generation()` changes.
    const SdlText* get(const std::string& text, const TextStyle& style, int pixelSize);
    // Goes up each time the kept texts are thrown away (and their textures with them).
    unsigned generation() const { return m_generation; }

    // Bytes of font files this process has read, all caches together.
    static size_t fontBytesRead();

private:
    TTF_Font* font(bool bold, int pixelSize, int outline);
    const std::vector<char>* fontFile(bool bold);
    void dropTexts();

    SDL_Renderer* m_renderer;
    SdlDrawList* m_list;
    std::map<std::tuple<bool, int, int>, TTF_Font*> m_fonts;
    // Texts by everything about their look packed in one number, then by the text itself.
    std::unordered_map<uint64_t, std::unordered_map<std::string, SdlText>> m_texts;
    size_t m_textCount = 0;
    unsigned m_generation = 1;
    bool m_warned = false;
};

}  // namespace platform
