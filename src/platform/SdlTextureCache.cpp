#include "platform/SdlTextureCache.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Sprite.h"

namespace platform {

namespace {
constexpr size_t kSizesPerPicture = 4;
constexpr unsigned kSizeKeptFrames = 120;  // unused this long, a size may make room
// Asked for this many frames running, a size is where the picture rests: then a size unused
// as long makes room (the sizes a scene change's animation held no longer hold the new
// screen's pictures at their scaled look for kSizeKeptFrames).
constexpr unsigned kRestFrames = 30;
constexpr int kSmallest = 8, kLargest = 4096;

bool endsWithSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

// A size within about 2 % (at least a pixel) is drawn as the size it was made for.
bool closeEnough(int have, int want) {
    return std::abs(have - want) <= std::max(1, want / 50);
}

bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

SdlPicture textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    SdlPicture picture;
    picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.opaque = surface->format->BytesPerPixel == 4 && fullyOpaque(surface);
    if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture;
}
}  // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [name, e] : m_pictures) {
        if (e.own.texture && e.own.texture != m_magenta) SDL_DestroyTexture(e.own.texture);
        for (Sized& s : e.sized) SDL_DestroyTexture(s.picture.texture);
    }
    if (m_magenta) SDL_DestroyTexture(m_magenta);
}

size_t SdlTextureCache::sizedCount() const {
    size_t n = 0;
    for (const auto& [name, e] : m_pictures) n += e.sized.size();
    return n;
}

void SdlTextureCache::beginFrame(float pixelsPerUnit) {
    ++m_frame;
    if (pixelsPerUnit != m_pixelsPerUnit) {
        if (m_pixelsPerUnit != 0) dropSized();
        m_pixelsPerUnit = pixelsPerUnit;
    }
}

void SdlTextureCache::dropSized() {
    for (auto& [name, e] : m_pictures) {
        for (Sized& s : e.sized) SDL_DestroyTexture(s.picture.texture);
        e.sized.clear();
    }
}

SdlTextureCache::Entry& SdlTextureCache::entry(const std::string& nameOrPath) {
    auto it = m_pictures.find(nameOrPath);
    if (it != m_pictures.end()) return it->second;
    Entry e;
    e.path = resolvePicture(nameOrPath);
    if (e.path.empty()) e.path = SpriteFrameCache::getInstance()->pathForFrame(nameOrPath);
    e.svg = endsWithSvg(e.path);
    if (e.svg) e.sized.reserve(kSizesPerPicture);  // a new size later allocates no list
    return m_pictures.emplace(nameOrPath, std::move(e)).first->second;
}

const SdlPicture& SdlTextureCache::get(const std::string& nameOrPath) {
    return own(entry(nameOrPath), nameOrPath);
}

const SdlPicture& SdlTextureCache::own(Entry& e, const std::string& nameOrPath) {
    if (e.ownLoaded) return e.own;
    e.ownLoaded = true;
    SDL_Surface* surface = e.path.empty() ? nullptr : IMG_Load(e.path.c_str());
    if (surface) {
        e.own = textureFrom(m_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (!e.own.texture) {
        // Logged once: the cache remembers the stand-in under this name.
        logWarning("picture missing: %s%s%s", nameOrPath.c_str(), e.path.empty() ? "" : " (",
                   e.path.empty() ? "" : (std::string("cannot decode ") + e.path + ")").c_str());
        e.own = SdlPicture{};
        e.own.texture = magenta();
        e.own.width = e.own.height = 16;
        e.own.missing = true;
        e.svg = false;  // nothing to rasterise
    }
    return e.own;
}

bool SdlTextureCache::rasterise(Entry& e, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(e.path.c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
    if (file) SDL_RWclose(file);
    if (!surface) {
        e.svg = false;  // drawn from its own size from now on
        return false;
    }
    ++m_rasterised;
    Sized made;
    made.picture = textureFrom(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (!made.picture.texture) return false;
    made.askedWidth = width;
    made.askedHeight = height;
    made.lastUsed = m_frame;
    if (e.sized.size() >= kSizesPerPicture) {
        // The size unused the longest makes room, if it has been unused for a while.
        size_t oldest = 0;
        for (size_t i = 1; i < e.sized.size(); ++i)
            if (e.sized[i].lastUsed < e.sized[oldest].lastUsed) oldest = i;
        if (!mayReplace(e, e.sized[oldest])) {
            SDL_DestroyTexture(made.picture.texture);
            return false;
        }
        SDL_DestroyTexture(e.sized[oldest].picture.texture);
        e.sized[oldest] = made;
        return true;
    }
    e.sized.push_back(made);
    return true;
}

bool SdlTextureCache::mayReplace(const Entry& e, const Sized& kept) const {
    const unsigned unused = m_frame - kept.lastUsed;
    const bool resting = m_frame - e.wantedSince >= kRestFrames;
    return m_preparing || unused >= kSizeKeptFrames || (resting && unused >= kRestFrames);
}

bool SdlTextureCache::roomForSize(const Entry& e) const {
    if (e.sized.size() < kSizesPerPicture) return true;
    const Sized* oldest = &e.sized[0];
    for (const Sized& s : e.sized)
        if (s.lastUsed < oldest->lastUsed) oldest = &s;
    return mayReplace(e, *oldest);
}

const SdlPicture& SdlTextureCache::getSized(const std::string& nameOrPath, int width, int height,
                                            bool& exact) {
    exact = false;
    Entry& e = entry(nameOrPath);
    if (!e.svg || width < kSmallest || height < kSmallest || width > kLargest || height > kLargest) {
        const SdlPicture& picture = own(e, nameOrPath);
        exact = picture.width == width && picture.height == height;
        return picture;
    }
    for (Sized& s : e.sized) {
        if (closeEnough(s.askedWidth, width) && closeEnough(s.askedHeight, height)) {
            s.lastUsed = m_frame;
            exact = closeEnough(s.picture.width, width) && closeEnough(s.picture.height, height);
            return s.picture;
        }
    }
    // A size held from one frame to the next (or asked for twice in one, by two sprites) is
    // one the picture rests at; one that changes every frame is an animation passing by.
    const bool held = e.wantedWidth == width && e.wantedHeight == height && m_frame - e.wantedFrame <= 1;
    if (!held) e.wantedSince = m_frame;
    e.wantedWidth = width;
    e.wantedHeight = height;
    e.wantedFrame = m_frame;
    // Rasterised only when it can be kept: a picture made and thrown away again costs its
    // rasterising and its upload every frame.
    if ((e.sized.empty() || held || m_preparing) && roomForSize(e) && rasterise(e, width, height)) {
        for (Sized& s : e.sized) {
            if (s.askedWidth == width && s.askedHeight == height) {
                exact = closeEnough(s.picture.width, width) && closeEnough(s.picture.height, height);
                return s.picture;
            }
        }
    }
    // Drawn scaled: from the kept size nearest to it, the larger preferred.
    const Sized* best = nullptr;
    long bestCost = 0;
    for (const Sized& s : e.sized) {
        long cost = std::labs(long(s.picture.width) * s.picture.height - long(width) * height);
        if (s.picture.width < width) cost *= 2;
        if (!best || cost < bestCost) {
            best = &s;
            bestCost = cost;
        }
    }
    return best ? best->picture : own(e, nameOrPath);
}

const SvgTriangles* SdlTextureCache::triangles(const std::string& nameOrPath) {
    Entry& e = entry(nameOrPath);
    if (!e.trianglesRead) {
        e.trianglesRead = true;
        std::ifstream file(e.path, std::ios::binary);
        if (e.svg && file) {
            std::ostringstream text;
            text << file.rdbuf();
            readSvgTriangles(text.str(), e.triangles);
        }
    }
    return e.triangles.triangles.empty() ? nullptr : &e.triangles;
}

SDL_Texture* SdlTextureCache::magenta() {
    if (m_magenta) return m_magenta;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    m_magenta = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    return m_magenta;
}

}  // namespace platform
