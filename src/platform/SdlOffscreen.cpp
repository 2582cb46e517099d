/*
 * Makes a 32-bit surface with a software renderer on top, and has SdlCanvas draw into it through a
 * viewport that maps the director's design size onto the surface's size. Canvas, renderer and
 * surface depend on one another in that order, so they are built from the surface up and taken
 * down in reverse. Drawing is queued, so readers of the picture finish the frame first.
 */
#include "platform/SdlOffscreen.h"

#include <SDL_image.h>

#include "platform/Director.h"
#include "platform/SdlScreenshot.h"

namespace platform {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(int pixelWidth, int pixelHeight, std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads this process-wide hint when a texture is created, so it is set before the canvas
    // can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        // No SdlOffscreen owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreen>(
        new SdlOffscreen(surface, renderer, Director::getInstance()->getWinSize()));
}

SdlOffscreen::SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer, Size design)
    : m_surface(surface),
      m_renderer(renderer),
      m_viewport(design, surface->w, surface->h),
      m_canvas(std::make_unique<SdlCanvas>(renderer, &m_viewport)) {
    m_canvas->drawList().setKeeping(true, surface->format->format);
}

SdlOffscreen::~SdlOffscreen() {
    m_canvas.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

bool SdlOffscreen::saveScreenshot(const std::string& path) {
    m_canvas->finishFrame();
    return saveRendererPng(m_renderer, path);
}

Color4B SdlOffscreen::pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 255};
    finishFrame();  // queued drawing reaches the surface first
    // The pitch counts bytes and may include padding, so the row is found in bytes before its
    // pixels are read as 32-bit values.
    const Uint8* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Color4B c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace platform
