#include "platform/SdlTextureCache.h"

#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Sprite.h"

namespace platform {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [name, picture] : m_pictures) {
        if (picture.texture && picture.texture != m_magenta) SDL_DestroyTexture(picture.texture);
    }
    if (m_magenta) SDL_DestroyTexture(m_magenta);
}

const SdlPicture& SdlTextureCache::get(const std::string& nameOrPath) {
    auto it = m_pictures.find(nameOrPath);
    if (it != m_pictures.end()) return it->second;
    return m_pictures.emplace(nameOrPath, load(nameOrPath)).first->second;
}

SdlPicture SdlTextureCache::load(const std::string& nameOrPath) {
    SdlPicture picture;
    std::string path = resolvePicture(nameOrPath);
    if (path.empty()) path = SpriteFrameCache::getInstance()->pathForFrame(nameOrPath);
    SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (surface) {
        picture.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!picture.texture) {
        // Logged once: the cache remembers the stand-in under this name.
        logWarning("picture missing: %s%s%s", nameOrPath.c_str(), path.empty() ? "" : " (",
                   path.empty() ? "" : (std::string("cannot decode ") + path + ")").c_str());
        picture.texture = magenta();
        picture.width = picture.height = 16;
        picture.missing = true;
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture;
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
