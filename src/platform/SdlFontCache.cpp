/*
 * Turns strings into textures and keeps them, so a text drawn again in the same style and pixel
 * size is not rendered again. get looks for a finished texture first; on a miss it asks font for
 * an open font, which in turn reads the font file through fontFile. File bytes are shared by the
 * whole process behind a mutex, while open fonts and textures belong to one cache. Textures are
 * given up through the draw list, which must therefore outlive the cache.
 */
#include "platform/SdlFontCache.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/Log.h"

namespace platform {

namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Counters re-render every tick; past this many texts the cache starts again.
constexpr size_t kMaxTexts = 400;

std::atomic<size_t> g_fontBytesRead{0};

// The font files' bytes, read once for the process: every open font of every size points
// into them (FreeType reads glyphs straight from memory), so they live as long as it does.
struct FontFile {
    bool tried = false;
    std::vector<char> bytes;  // empty: cannot be read
};
std::mutex g_fontFilesMutex;
FontFile g_fontFiles[2];  // regular, bold

// Packs the whole style into 64 bits without overlap: size in bits 0 to 7, bold in bit 8, outline
// in 9 to 15, then six colour bytes. The size fits its eight bits because get limits it to 200
// first.
uint64_t styleKey(const TextStyle& style, int pixelSize, int outline) {
    return uint64_t(uint32_t(pixelSize) & 0xFF) | uint64_t(style.bold ? 1 : 0) << 8 |
           uint64_t(uint32_t(outline) & 0x7F) << 9 | uint64_t(style.r) << 16 | uint64_t(style.g) << 24 |
           uint64_t(style.b) << 32 | uint64_t(style.outlineR) << 40 | uint64_t(style.outlineG) << 48 |
           uint64_t(style.outlineB) << 56;
}
}  // namespace

size_t SdlFontCache::fontBytesRead() {
    return g_fontBytesRead.load();
}

SdlFontCache::SdlFontCache(SDL_Renderer* renderer, SdlDrawList* list) : m_renderer(renderer), m_list(list) {
    if (!TTF_WasInit()) TTF_Init();
}

SdlFontCache::~SdlFontCache() {
    dropTexts();
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

void SdlFontCache::dropTexts() {
    // Commands already queued this frame may still name these textures, so they are retired
    // instead of destroyed on the spot.
    for (auto& [style, texts] : m_texts)
        for (auto& [text, t] : texts) m_list->retire(t.texture);
    m_texts.clear();
    m_textCount = 0;
    ++m_generation;
}

const std::vector<char>* SdlFontCache::fontFile(bool bold) {
    std::lock_guard<std::mutex> lock(g_fontFilesMutex);
    FontFile& file = g_fontFiles[bold ? 1 : 0];
    if (!file.tried) {
        // Set before reading, so a file that cannot be opened is tried once and not again at every
        // text.
        file.tried = true;
        std::ifstream in(bold ? kBold : kRegular, std::ios::binary);
        if (in) file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        g_fontBytesRead += file.bytes.size();
    }
    return file.bytes.empty() ? nullptr : &file.bytes;
}

TTF_Font* SdlFontCache::font(bool bold, int pixelSize, int outline) {
    auto key = std::make_tuple(bold, pixelSize, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const std::vector<char>* file = fontFile(bold);
    // SDL reads these bytes in place without copying them, so the vector must not change while a
    // font is open; fontFile fills it only once. The 1 passed to TTF_OpenFontRW hands over the
    // reader, not the bytes.
    SDL_RWops* bytes = file ? SDL_RWFromConstMem(file->data(), int(file->size())) : nullptr;
    TTF_Font* f = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!f && !m_warned) {
        m_warned = true;
        logWarning("font missing: %s (%s); texts are not drawn", bold ? kBold : kRegular,
                   file ? TTF_GetError() : "cannot read the file");
    }
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    // A failed open is stored as null too, so later calls return at the lookup above instead of
    // trying again.
    m_fonts[key] = f;
    return f;
}

// The result points into the cache and dropTexts empties it, so do not hold it across a later get.
// Null means there is nothing to draw.
const SdlText* SdlFontCache::get(const std::string& text, const TextStyle& style, int pixelSize) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 200);
    // Scales the outline with the text: outline 2 at point size 24 drawn at 48 pixels becomes 4. A
    // wanted outline never rounds down to nothing, and the inner max prevents division by zero.
    int outline =
        style.outline > 0 ? std::max(1, style.outline * pixelSize / int(std::max(1.f, style.pointSize))) : 0;
    const uint64_t key = styleKey(style, pixelSize, outline);
    if (auto texts = m_texts.find(key); texts != m_texts.end()) {
        auto it = texts->second.find(text);
        if (it != texts->second.end()) return &it->second;
    }
    if (m_textCount >= kMaxTexts) dropTexts();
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
            // The outlined surface is larger by the outline width on each side, hence the offset.
            SDL_Rect at{outline, outline, face->w, face->h};
            SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(face, nullptr, edge, &at);
            SDL_FreeSurface(face);
            // From here result is the only surface left to free, with or without an edge. If the
            // edge could not be made, the plain face is used.
            result = edge;
        }
    }
    SdlText made;
    made.texture = SDL_CreateTextureFromSurface(m_renderer, result);
    made.width = result->w;
    made.height = result->h;
    made.text = text;
    SDL_FreeSurface(result);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    ++m_textCount;
    return &m_texts[key].emplace(text, made).first->second;
}

}  // namespace platform
