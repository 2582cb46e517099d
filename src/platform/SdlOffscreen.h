// SdlOffscreen: the game drawn without a display, by SDL's software renderer into a surface
// of the design size (or any size), for screenshots in tests and from the command line.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/DesignViewport.h"
#include "platform/SdlCanvas.h"

namespace platform {

class SdlOffscreen {
public:
    // None (with `error` set) when the surface or renderer cannot be made.
    static std::unique_ptr<SdlOffscreen> create(int pixelWidth, int pixelHeight, std::string& error);
    ~SdlOffscreen();

    SdlCanvas& canvas() { return *m_canvas; }
    const DesignViewport& viewport() const { return m_viewport; }
    // Clears the surface; the director's frame then draws into it.
    void beginFrame(Color4B background) { m_canvas->beginFrame(background); }
    // Carries out the drawing the frame queued (the renderer batches it until asked).
    void finishFrame() {
        m_canvas->finishFrame();
        SDL_RenderFlush(m_renderer);
    }
    bool saveScreenshot(const std::string& path);
    // The colour of one pixel of the picture (top-left origin); black outside it.
    Color4B pixelAt(int x, int y);
    // The picture with everything queued drawn into it.
    const SDL_Surface& picture() {
        finishFrame();
        return *m_surface;
    }

private:
    SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer, Size design);

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    DesignViewport m_viewport;
    std::unique_ptr<SdlCanvas> m_canvas;
};

}  // namespace platform
