// Writes what a renderer shows as a PNG file (IMG_SavePNG). Works for window and software
// renderers alike; returns false (and logs why) when the pixels or the file cannot be had.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace platform
