// WebScreen: the page's canvas as the game's screen. SDL2 draws through WebGL into the canvas
// "#canvas"; the page sizes the canvas on the screen (the 512 by 911 design fitted into the
// viewport), and each frame the screen keeps the canvas's own pixels at that size times the
// device's pixel ratio, so the picture stays sharp on a phone. Touches arrive from the page
// in those canvas pixels and go through the same viewport as drawing.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/DesignViewport.h"
#include "platform/MouseTouchBridge.h"
#include "platform/SdlCanvas.h"

class WebScreen {
public:
    // None (with `error` set) when the canvas has no WebGL.
    static std::unique_ptr<WebScreen> open(std::string& error);
    ~WebScreen();

    // Follows the canvas's size on the page; call before drawing a frame.
    void syncSize();
    void beginFrame() { m_canvas->beginFrame({20, 12, 32, 255}); }
    void present() {
        m_canvas->finishFrame();
        SDL_RenderPresent(m_renderer);
    }

    platform::SdlCanvas& canvas() { return *m_canvas; }
    platform::MouseTouchBridge& touch() { return m_touch; }
    int pixelWidth() const { return m_viewport.pixelWidth(); }
    int pixelHeight() const { return m_viewport.pixelHeight(); }

private:
    WebScreen(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    platform::DesignViewport m_viewport;
    std::unique_ptr<platform::SdlCanvas> m_canvas;
    platform::MouseTouchBridge m_touch;
};
