// SdlTextureCache: pictures loaded once per renderer, by picture name or path. A name goes
// through resolvePicture (painted PNG, else SVG placeholder) and the atlas frame folders; a
// picture that cannot be found or decoded gets a magenta stand-in texture and its name is
// logged once, so a missing file shows up on screen and in the log but never stops the game.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace platform {

struct SdlPicture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the picture's own size in pixels
    bool missing = false;       // drawn as the magenta stand-in
};

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Never returns a picture without a texture (unless the renderer itself failed).
    const SdlPicture& get(const std::string& nameOrPath);
    size_t size() const { return m_pictures.size(); }

private:
    SdlPicture load(const std::string& nameOrPath);
    SDL_Texture* magenta();

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, SdlPicture> m_pictures;
    SDL_Texture* m_magenta = nullptr;
};

}  // namespace platform
