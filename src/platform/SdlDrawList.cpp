#include "platform/SdlDrawList.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// The first commands are kept once what they draw costs at least this many screens' pixels:
// below that, copying the kept picture costs about what it saves.
constexpr double kWorthScreens = 1.0;
// What a pixel costs by kind of command, a blended one being 1.
constexpr double kClearCost = 0.25, kOpaqueCost = 0.5;
constexpr int kShadeTile = 128;
constexpr size_t kRoomCommands = 4096,
                 kRoomVertices = 16384;  // the side of the tile a large blended fill is copied from

uint64_t mix(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

uint64_t mixBytes(uint64_t hash, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        hash = mix(hash, word);
    }
    if (bytes > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        hash = mix(hash, word);
    }
    return hash;
}

uint64_t mixCommandFields(uint64_t hash, int kind, bool opaque, const void* texture, const SDL_Rect& rect,
                          SDL_Color color) {
    hash = mix(hash, uint64_t(kind) | uint64_t(opaque) << 8 | uint64_t(color.r) << 16 |
                         uint64_t(color.g) << 24 | uint64_t(color.b) << 32 | uint64_t(color.a) << 40);
    hash = mix(hash, reinterpret_cast<uintptr_t>(texture));
    hash = mix(hash, uint64_t(uint32_t(rect.x)) | uint64_t(uint32_t(rect.y)) << 32);
    return mix(hash, uint64_t(uint32_t(rect.w)) | uint64_t(uint32_t(rect.h)) << 32);
}
}  // namespace

SdlDrawList::SdlDrawList(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Room for a busy screen from the start, so a frame that draws more than any before it
    // does not allocate.
    m_commands.reserve(kRoomCommands);
    m_hashes.reserve(kRoomCommands);
    m_lastHashes.reserve(kRoomCommands);
    m_areas.reserve(kRoomCommands);
    m_vertices.reserve(kRoomVertices);
    m_indices.reserve(kRoomVertices);
    m_retired.reserve(64);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlDrawList::~SdlDrawList() {
    destroyRetired();
    if (m_kept) SDL_DestroyTexture(m_kept);
    if (m_shade) SDL_DestroyTexture(m_shade);
}

void SdlDrawList::setKeeping(bool keeping, Uint32 pixelFormat) {
    SDL_RendererInfo info{};
    const bool canTarget =
        SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    m_keeping = keeping && canTarget;
    if (pixelFormat != m_format && m_kept) {
        SDL_DestroyTexture(m_kept);
        m_kept = nullptr;
    }
    m_format = pixelFormat;
    m_keptCount = 0;
}

void SdlDrawList::begin() {
    finish();
    m_open = true;
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_hashes.clear();
    m_areas.clear();
    m_hasClip = false;
    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0) m_width = m_height = 0;
}

void SdlDrawList::push(const Command& command, uint64_t hash, double area) {
    m_commands.push_back(command);
    m_hashes.push_back(hash);
    m_areas.push_back((m_areas.empty() ? 0 : m_areas.back()) + area);
}

double SdlDrawList::clippedArea(float x0, float y0, float x1, float y1) const {
    float cx0 = 0, cy0 = 0, cx1 = float(m_width), cy1 = float(m_height);
    if (m_hasClip) {
        cx0 = std::max(cx0, float(m_clip.x));
        cy0 = std::max(cy0, float(m_clip.y));
        cx1 = std::min(cx1, float(m_clip.x + m_clip.w));
        cy1 = std::min(cy1, float(m_clip.y + m_clip.h));
    }
    float w = std::min(x1, cx1) - std::max(x0, cx0), h = std::min(y1, cy1) - std::max(y0, cy0);
    return w > 0 && h > 0 ? double(w) * double(h) : 0;
}

void SdlDrawList::clear(SDL_Color color) {
    if (!m_open) begin();
    Command c{Kind::Clear};
    c.color = color;
    uint64_t h =
        mixCommandFields(m_hashes.empty() ? 0 : m_hashes.back(), int(c.kind), false, nullptr, c.rect, color);
    push(c, h, kClearCost * double(m_width) * double(m_height));
}

void SdlDrawList::fill(const SDL_Rect& rect, SDL_Color color) {
    if (!m_open) begin();
    Command c{Kind::Fill};
    c.rect = rect;
    c.color = color;
    uint64_t h =
        mixCommandFields(m_hashes.empty() ? 0 : m_hashes.back(), int(c.kind), false, nullptr, rect, color);
    double area = clippedArea(float(rect.x), float(rect.y), float(rect.x + rect.w), float(rect.y + rect.h));
    push(c, h, color.a == 255 ? kClearCost * area : area);
}

void SdlDrawList::setClip(const SDL_Rect* clip) {
    if (!m_open) begin();
    Command c{clip ? Kind::Clip : Kind::NoClip};
    if (clip) c.rect = *clip;
    m_hasClip = clip != nullptr;
    if (clip) m_clip = *clip;
    uint64_t h = mixCommandFields(m_hashes.empty() ? 0 : m_hashes.back(), int(c.kind), false, nullptr, c.rect,
                                  c.color);
    push(c, h, 0);
}

void SdlDrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    if (!m_open) begin();
    Command c{Kind::Geometry};
    c.texture = texture;
    c.firstVertex = int(m_vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(m_indices.size());
    c.indexCount = indices ? indexCount : 0;
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    if (indices) m_indices.insert(m_indices.end(), indices, indices + indexCount);
    uint64_t h = mixCommandFields(m_hashes.empty() ? 0 : m_hashes.back(), int(c.kind), false, texture, c.rect,
                                  c.color);
    h = mixBytes(h, vertices, sizeof(SDL_Vertex) * size_t(vertexCount));
    if (indices) h = mixBytes(h, indices, sizeof(int) * size_t(indexCount));
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    push(c, h, clippedArea(x0, y0, x1, y1));
}

void SdlDrawList::copy(SDL_Texture* texture, const SDL_Rect& pixels, SDL_Color tint, bool opaque) {
    if (!m_open) begin();
    Command c{Kind::Copy};
    c.texture = texture;
    c.rect = pixels;
    c.color = tint;
    c.opaque = opaque && tint.a == 255;
    uint64_t h = mixCommandFields(m_hashes.empty() ? 0 : m_hashes.back(), int(c.kind), c.opaque, texture,
                                  pixels, tint);
    double area =
        clippedArea(float(pixels.x), float(pixels.y), float(pixels.x + pixels.w), float(pixels.y + pixels.h));
    push(c, h, c.opaque ? kOpaqueCost * area : area);
}

void SdlDrawList::retire(SDL_Texture* texture) {
    if (!texture) return;
    ++m_textureGeneration;
    if (m_open)
        m_retired.push_back(texture);
    else
        SDL_DestroyTexture(texture);
}

void SdlDrawList::destroyRetired() {
    for (SDL_Texture* t : m_retired) SDL_DestroyTexture(t);
    m_retired.clear();
}

bool SdlDrawList::makeKeptPicture(int width, int height) {
    if (m_kept && m_keptWidth == width && m_keptHeight == height) return true;
    if (m_kept) SDL_DestroyTexture(m_kept);
    m_kept = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_kept) {
        m_keeping = false;  // drawn in full from now on
        return false;
    }
    SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
    m_keptWidth = width;
    m_keptHeight = height;
    return true;
}

void SdlDrawList::finish() {
    if (!m_open) return;
    m_open = false;
    const size_t n = m_commands.size();
    // A texture destroyed in this frame may have been in the kept picture's commands.
    m_salt = uint64_t(uint32_t(m_width)) | uint64_t(uint32_t(m_height)) << 20 |
             uint64_t(m_textureGeneration) << 40;
    size_t same = 0;  // the first commands that are the same as the last frame's
    if (m_salt == m_lastSalt) {
        const size_t both = std::min(n, m_lastHashes.size());
        while (same < both && m_hashes[same] == m_lastHashes[same]) ++same;
    }
    size_t from = 0;
    m_keptUsed = 0;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    // A scaled renderer (a high-density window) draws the kept picture's pixels at another
    // size than its commands': drawn in full there.
    if (m_keeping && m_width > 0 && m_height > 0 && scaleX == 1 && scaleY == 1) {
        const bool keptHolds = m_keptCount > 0 && m_keptSalt == m_salt && m_keptCount <= n &&
                               m_hashes[m_keptCount - 1] == m_keptHash;
        if (!keptHolds) m_keptCount = 0;
        if (same > m_keptCount) {
            // Commands unchanged for two frames beyond what is kept: kept too, if worth it.
            double gain = m_areas[same - 1] - (m_keptCount > 0 ? m_areas[m_keptCount - 1] : 0);
            if (gain >= kWorthScreens * double(m_width) * double(m_height) &&
                makeKeptPicture(m_width, m_height) && SDL_SetRenderTarget(m_renderer, m_kept) == 0) {
                run(m_keptCount, same);
                SDL_SetRenderTarget(m_renderer, nullptr);
                m_keptCount = same;
                m_keptHash = m_hashes[same - 1];
                m_keptSalt = m_salt;
            }
        }
        if (m_keptCount > 0) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_SetTextureColorMod(m_kept, 255, 255, 255);
            SDL_SetTextureAlphaMod(m_kept, 255);
            SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
            from = m_keptUsed = m_keptCount;
        }
    }
    run(from, n);
    std::swap(m_hashes, m_lastHashes);
    m_lastSalt = m_salt;
    destroyRetired();
}

void SdlDrawList::blendedFill(const SDL_Rect& rect, SDL_Color color) {
    // SDL's software fill blends each pixel by divisions; a copy of a picture without alpha
    // at one alpha for the whole picture takes its fast blitter, several times quicker (the
    // dim layer under every dialog covers the screen). The two round apart by one step of a
    // channel at most.
    const bool sameColour =
        m_shade && color.r == m_shadeColor.r && color.g == m_shadeColor.g && color.b == m_shadeColor.b;
    if (!m_shade) {
        m_shade = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    kShadeTile, kShadeTile);
        if (!m_shade) {
            m_software = false;  // filled by the renderer from now on
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(m_renderer, &rect);
            return;
        }
        SDL_SetTextureBlendMode(m_shade, SDL_BLENDMODE_BLEND);
    }
    if (!sameColour) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_shade, nullptr, &pixels, &pitch) == 0) {
            const Uint32 value = 0xff000000u | Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
            for (int y = 0; y < kShadeTile; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
                std::fill(row, row + kShadeTile, value);
            }
            SDL_UnlockTexture(m_shade);
            m_shadeColor = color;
        }
    }
    SDL_SetTextureAlphaMod(m_shade, color.a);
    for (int y = rect.y; y < rect.y + rect.h; y += kShadeTile) {
        for (int x = rect.x; x < rect.x + rect.w; x += kShadeTile) {
            SDL_Rect part{x, y, std::min(kShadeTile, rect.x + rect.w - x),
                          std::min(kShadeTile, rect.y + rect.h - y)};
            SDL_Rect from{0, 0, part.w, part.h};
            SDL_RenderCopy(m_renderer, m_shade, &from, &part);
        }
    }
}

void SdlDrawList::run(size_t from, size_t to) {
    // The clip in force where the run starts: the last clip command before it.
    const Command* clip = nullptr;
    for (size_t i = from; i-- > 0;) {
        if (m_commands[i].kind == Kind::Clip || m_commands[i].kind == Kind::NoClip) {
            clip = &m_commands[i];
            break;
        }
    }
    if (clip)
        runOne(*clip);
    else
        SDL_RenderSetClipRect(m_renderer, nullptr);
    for (size_t i = from; i < to; ++i) runOne(m_commands[i]);
}

void SdlDrawList::runOne(const Command& c) {
    switch (c.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(m_renderer);
            break;
        case Kind::Fill:
            if (m_software && c.color.a < 255 && c.rect.w >= kShadeTile && c.rect.h >= kShadeTile) {
                blendedFill(c.rect, c.color);
                break;
            }
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(m_renderer, &c.rect);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(m_renderer, &c.rect);
            break;
        case Kind::NoClip:
            SDL_RenderSetClipRect(m_renderer, nullptr);
            break;
        case Kind::Geometry:
            SDL_RenderGeometry(m_renderer, c.texture, &m_vertices[size_t(c.firstVertex)], c.vertexCount,
                               c.indexCount > 0 ? &m_indices[size_t(c.firstIndex)] : nullptr, c.indexCount);
            break;
        case Kind::Copy: {
            const SDL_Color t = c.color;
            const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
            // Set even when untinted: SDL's software renderer turns an upright textured quad
            // into a copy and leaves the quad's colour on the texture, so a piece faded through
            // a quad in one frame would be copied faded (paler) in every frame after.
            SDL_SetTextureColorMod(c.texture, t.r, t.g, t.b);
            SDL_SetTextureAlphaMod(c.texture, t.a);
            SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(m_renderer, c.texture, nullptr, &c.rect);
            // The renderer took the modulation with the copy; the texture's other draws go
            // untinted.
            if (tinted) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            break;
        }
    }
}

}  // namespace platform
