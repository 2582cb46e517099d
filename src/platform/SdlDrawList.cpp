#include "platform/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
// The first commands are kept once what they draw costs at least this many screens' pixels:
// below that, copying the kept picture costs about what it saves.
constexpr double kWorthScreens = 1.0;
// What a pixel costs by kind of command, a blended one being 1.
constexpr double kClearCost = 0.25, kOpaqueCost = 0.5;
constexpr int kShadeTile = 128;  // the side of the tile a large blended fill is copied from
// Room for the commands and vertices of a busy screen.
constexpr size_t kRoomCommands = 4096, kRoomVertices = 16384;
// A kept picture is mended where at most this many of its commands changed, over at most
// this part of the screen; otherwise it is drawn again once the screen is still.
constexpr size_t kMostPatched = 16;
constexpr double kMostPatchedScreens = 0.25;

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

// `region` grown to take in the two boxes a changed command covers (this frame's and the
// kept one's); empty boxes add nothing.
SDL_Rect grownBy(SDL_Rect region, const SDL_Rect& now, const SDL_Rect& before) {
    for (const SDL_Rect* box : {&now, &before}) {
        if (box->w <= 0 || box->h <= 0) continue;
        if (region.w <= 0)
            region = *box;
        else
            SDL_UnionRect(&region, box, &region);
    }
    return region;
}
}  // namespace

SdlDrawList::SdlDrawList(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Room for a busy screen from the start, so a frame that draws more than any before it
    // does not allocate.
    m_commands.reserve(kRoomCommands);
    m_hashes.reserve(kRoomCommands);
    m_lastHashes.reserve(kRoomCommands);
    m_areas.reserve(kRoomCommands);
    m_own.reserve(kRoomCommands);
    m_boxes.reserve(kRoomCommands);
    m_lastOwn.reserve(kRoomCommands);
    m_lastBoxes.reserve(kRoomCommands);
    m_keptOwn.reserve(kRoomCommands);
    m_keptBoxes.reserve(kRoomCommands);
    m_vertices.reserve(kRoomVertices);
    m_indices.reserve(kRoomVertices);
    m_retired.reserve(64);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlDrawList::~SdlDrawList() {
    destroyRetired();
    if (m_kept) SDL_DestroyTexture(m_kept);
    if (m_base) SDL_DestroyTexture(m_base);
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
    m_own.clear();
    m_boxes.clear();
    m_areas.clear();
    m_hasClip = false;
    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0) m_width = m_height = 0;
}

void SdlDrawList::push(const Command& command, uint64_t own, const SDL_Rect& box, double cost) {
    // The lowest bit tells a command that changes what the commands after it draw on (a clip,
    // a clear), so a changed one is seen in a kept or last frame's list too.
    const bool structural =
        command.kind == Kind::Clip || command.kind == Kind::NoClip || command.kind == Kind::Clear;
    own = (own & ~uint64_t(1)) | uint64_t(structural);
    m_commands.push_back(command);
    m_own.push_back(own);
    m_boxes.push_back(box);
    m_hashes.push_back(mix(m_hashes.empty() ? 0 : m_hashes.back(), own));
    m_areas.push_back((m_areas.empty() ? 0 : m_areas.back()) + cost * double(box.w) * double(box.h));
}

VertexBox vertexBox(const SDL_Vertex* vertices, int count) {
    VertexBox box{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x,
                  vertices[0].position.y};
    for (int i = 1; i < count; ++i) {
        box.x0 = std::min(box.x0, vertices[i].position.x);
        box.x1 = std::max(box.x1, vertices[i].position.x);
        box.y0 = std::min(box.y0, vertices[i].position.y);
        box.y1 = std::max(box.y1, vertices[i].position.y);
    }
    return box;
}

SDL_Rect SdlDrawList::clippedBox(float x0, float y0, float x1, float y1) const {
    float cx0 = 0, cy0 = 0, cx1 = float(m_width), cy1 = float(m_height);
    if (m_hasClip) {
        cx0 = std::max(cx0, float(m_clip.x));
        cy0 = std::max(cy0, float(m_clip.y));
        cx1 = std::min(cx1, float(m_clip.x + m_clip.w));
        cy1 = std::min(cy1, float(m_clip.y + m_clip.h));
    }
    // Whole pixels around it, and two more each side: the renderer rounds a quad it copies
    // (and filters a scaled one) a pixel beyond its corners.
    if (std::min(x1, cx1) <= std::max(x0, cx0) || std::min(y1, cy1) <= std::max(y0, cy0)) return {0, 0, 0, 0};
    int left = int(std::floor(std::max(x0, cx0))) - 2, top = int(std::floor(std::max(y0, cy0))) - 2;
    int right = int(std::ceil(std::min(x1, cx1))) + 2, bottom = int(std::ceil(std::min(y1, cy1))) + 2;
    return {left, top, right - left, bottom - top};
}

void SdlDrawList::clear(SDL_Color color) {
    if (!m_open) begin();
    Command c{Kind::Clear};
    c.color = color;
    push(c, mixCommandFields(0, int(c.kind), false, nullptr, c.rect, color), {0, 0, m_width, m_height},
         kClearCost);
}

void SdlDrawList::fill(const SDL_Rect& rect, SDL_Color color) {
    if (!m_open) begin();
    Command c{Kind::Fill};
    c.rect = rect;
    c.color = color;
    push(c, mixCommandFields(0, int(c.kind), false, nullptr, rect, color),
         clippedBox(float(rect.x), float(rect.y), float(rect.x + rect.w), float(rect.y + rect.h)),
         color.a == 255 ? kClearCost : 1);
}

void SdlDrawList::setClip(const SDL_Rect* clip) {
    if (!m_open) begin();
    Command c{clip ? Kind::Clip : Kind::NoClip};
    if (clip) c.rect = *clip;
    m_hasClip = clip != nullptr;
    if (clip) m_clip = *clip;
    push(c, mixCommandFields(0, int(c.kind), false, nullptr, c.rect, c.color), {0, 0, 0, 0}, 0);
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
    uint64_t h = mixCommandFields(0, int(c.kind), false, texture, c.rect, c.color);
    h = mixBytes(h, vertices, sizeof(SDL_Vertex) * size_t(vertexCount));
    if (indices) h = mixBytes(h, indices, sizeof(int) * size_t(indexCount));
    const VertexBox box = vertexBox(vertices, vertexCount);
    push(c, h, clippedBox(box.x0, box.y0, box.x1, box.y1), 1);
}

void SdlDrawList::copy(SDL_Texture* texture, const SDL_Rect& pixels, SDL_Color tint, bool opaque) {
    if (!m_open) begin();
    Command c{Kind::Copy};
    c.texture = texture;
    c.rect = pixels;
    c.color = tint;
    c.opaque = opaque && tint.a == 255;
    push(c, mixCommandFields(0, int(c.kind), c.opaque, texture, pixels, tint),
         clippedBox(float(pixels.x), float(pixels.y), float(pixels.x + pixels.w), float(pixels.y + pixels.h)),
         c.opaque ? kOpaqueCost : 1);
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

bool SdlDrawList::makePicture(SDL_Texture*& picture, int width, int height) {
    int w = 0, h = 0;
    if (picture && SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) == 0 && w == width && h == height)
        return true;
    if (picture) SDL_DestroyTexture(picture);
    picture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture) {
        m_keeping = false;  // drawn in full from now on
        m_keptCount = m_baseCount = 0;
        return false;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return true;
}

size_t SdlDrawList::stableCommands(size_t same) const {
    // Past the first `same` commands, those of this frame and the last may differ in a few,
    // over a small part of the screen, that a kept picture of them could be mended at.
    if (same == 0 || m_salt != m_lastSalt) return same;
    const size_t both = std::min(m_commands.size(), m_lastOwn.size());
    size_t stable = same, changed = 0;
    SDL_Rect region{0, 0, 0, 0};
    for (size_t i = same; i < both; ++i) {
        if (m_own[i] != m_lastOwn[i]) {
            if (((m_own[i] | m_lastOwn[i]) & 1) || ++changed > kMostPatched) break;
            const SDL_Rect grown = grownBy(region, m_boxes[i], m_lastBoxes[i]);
            if (double(grown.w) * double(grown.h) > kMostPatchedScreens * double(m_width) * double(m_height))
                break;
            region = grown;
        }
        stable = i + 1;
    }
    return stable;
}

bool SdlDrawList::findPatch() {
    // The kept commands changed: if only a few changed, over a small part of the screen (a
    // character bobbing beneath a dialog), the kept picture is drawn and that part drawn
    // again over it, from a picture of the commands before the first change.
    size_t first = m_keptCount, changed = 0;
    SDL_Rect region{0, 0, 0, 0};
    for (size_t i = 0; i < m_keptCount; ++i) {
        if (m_own[i] == m_keptOwn[i]) continue;
        if (((m_own[i] | m_keptOwn[i]) & 1) || ++changed > kMostPatched) return false;
        first = std::min(first, i);
        region = grownBy(region, m_boxes[i], m_keptBoxes[i]);
    }
    if (first == 0 || first >= m_keptCount) return false;
    if (double(region.w) * double(region.h) > kMostPatchedScreens * double(m_width) * double(m_height))
        return false;
    for (size_t i = first; i < m_keptCount; ++i)
        if (m_commands[i].kind == Kind::Clear) return false;  // a clear ignores the clip
    const bool baseHolds = m_baseCount > 0 && m_baseCount <= first && m_hashes[m_baseCount - 1] == m_baseHash;
    if (!baseHolds) {
        if (!makePicture(m_base, m_width, m_height) || SDL_SetRenderTarget(m_renderer, m_base) != 0)
            return false;
        run(0, first);
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_baseCount = first;
        m_baseHash = m_hashes[first - 1];
    }
    m_patch = region;
    return true;
}

void SdlDrawList::drawPatch() {
    SDL_Rect screen{0, 0, m_width, m_height}, region;
    if (!SDL_IntersectRect(&m_patch, &screen, &region)) return;
    SDL_RenderSetClipRect(m_renderer, &region);
    SDL_RenderCopy(m_renderer, m_base, &region, &region);
    bool shut = false;  // a clip that leaves nothing of the region
    for (size_t i = m_baseCount; i-- > 0;) {
        // The clip in force where the commands are taken up again.
        if (m_commands[i].kind == Kind::NoClip) break;
        if (m_commands[i].kind != Kind::Clip) continue;
        SDL_Rect inside;
        shut = !SDL_IntersectRect(&m_commands[i].rect, &region, &inside);
        if (!shut) SDL_RenderSetClipRect(m_renderer, &inside);
        break;
    }
    for (size_t i = m_baseCount; i < m_keptCount; ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) {
            SDL_Rect inside = region;
            shut = c.kind == Kind::Clip && !SDL_IntersectRect(&c.rect, &region, &inside);
            if (!shut) SDL_RenderSetClipRect(m_renderer, &inside);
            continue;
        }
        if (shut || !SDL_HasIntersection(&m_boxes[i], &region)) continue;
        runOne(c);
    }
    ++m_patchedFrames;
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
    bool patched = false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    // A scaled renderer (a high-density window) draws the kept picture's pixels at another
    // size than its commands': drawn in full there.
    if (m_keeping && m_width > 0 && m_height > 0 && scaleX == 1 && scaleY == 1) {
        const bool keptHolds = m_keptCount > 0 && m_keptSalt == m_salt && m_keptCount <= n &&
                               m_hashes[m_keptCount - 1] == m_keptHash;
        patched = !keptHolds && m_keptCount > 0 && m_keptSalt == m_salt && m_keptCount <= n && findPatch();
        if (!keptHolds && !patched) m_keptCount = m_baseCount = 0;
        // Commands unchanged for two frames, but for a few over a small part of the screen,
        // beyond what is kept: kept too, if worth it.
        const size_t stable = stableCommands(same);
        if (!patched && stable > m_keptCount) {
            double gain = m_areas[stable - 1] - (m_keptCount > 0 ? m_areas[m_keptCount - 1] : 0);
            if (gain >= kWorthScreens * double(m_width) * double(m_height) &&
                makePicture(m_kept, m_width, m_height) && SDL_SetRenderTarget(m_renderer, m_kept) == 0) {
                run(m_keptCount, stable);
                SDL_SetRenderTarget(m_renderer, nullptr);
                m_keptCount = stable;
                m_keptHash = m_hashes[stable - 1];
                m_keptSalt = m_salt;
                m_keptOwn.assign(m_own.begin(), m_own.begin() + long(stable));
                m_keptBoxes.assign(m_boxes.begin(), m_boxes.begin() + long(stable));
                m_baseCount = 0;
            }
        }
        if (m_keptCount > 0) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_SetTextureColorMod(m_kept, 255, 255, 255);
            SDL_SetTextureAlphaMod(m_kept, 255);
            SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
            if (patched) drawPatch();
            from = m_keptUsed = m_keptCount;
        }
    }
    run(from, n);
    std::swap(m_hashes, m_lastHashes);
    std::swap(m_own, m_lastOwn);
    std::swap(m_boxes, m_lastBoxes);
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
            if (c.texture) {
                // The vertices carry the tint. SDL's software renderer leaves the tint of a
                // quad it drew as a copy on the texture, which its triangles then take up too:
                // each command starts from an untinted texture, so it draws the same whatever
                // came before it (a kept picture skips what came before).
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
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
