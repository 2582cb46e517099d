#include "platform/SdlOffscreen.h"

#include <SDL_image.h>

#include "platform/Director.h"
#include "platform/SdlScreenshot.h"

namespace platform {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(int pixelWidth, int pixelHeight, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreen>(
        new SdlOffscreen(surface, renderer, Director::getInstance()->getWinSize()));
}

SdlOffscreen::SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer, Size design)
    : m_surface(surface), m_renderer(renderer), m_viewport(design, surface->w, surface->h),
      m_canvas(std::make_unique<SdlCanvas>(renderer, &m_viewport)) {}

SdlOffscreen::~SdlOffscreen() {
    m_canvas.reset();   // its textures belong to the renderer
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

bool SdlOffscreen::saveScreenshot(const std::string& path) { return saveRendererPng(m_renderer, path); }

}  // namespace platform
