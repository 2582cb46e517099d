/*
 * Reads the renderer's current target back into a temporary surface and saves that as a PNG,
 * giving false if a step fails.
 */
#include "platform/SdlScreenshot.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace platform {

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        logWarning("screenshot: no output size: %s", SDL_GetError());
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // Clipping would limit what is read back.
    SDL_RenderSetClipRect(renderer, nullptr);
    // Surface and read-back share one pixel format, so rows land unconverted, spaced by the
    // surface's own pitch.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) logWarning("screenshot: cannot read pixels: %s", SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        logWarning("screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
        // Falls through instead of returning, so the surface is still freed.
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
