// SdlWindow: the desktop game's window. The 512 by 911 design screen is scaled to the window
// (which the player may resize) keeping its shape, with black bars where the window is wider
// or taller (DesignViewport); the mouse is the one touch, Escape and
// Backspace are the back keys (6 and 7), and closing the window asks the game to quit.
// Frames are presented with vsync when the driver offers it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/DesignViewport.h"
#include "platform/MouseTouchBridge.h"
#include "platform/SdlCanvas.h"

namespace platform {

class SdlWindow {
public:
    // None (with `error` set) when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int pixelWidth, int pixelHeight,
                                           std::string& error);
    ~SdlWindow();

    // Handles every pending event; false once the window was closed.
    bool pumpEvents();
    void beginFrame(Color4B background) { m_canvas->beginFrame(background); }
    void present();
    bool saveScreenshot(const std::string& path);
    bool hasVsync() const { return m_vsync; }

    SdlCanvas& canvas() { return *m_canvas; }
    const DesignViewport& viewport() const { return m_viewport; }
    // Keys other than the back keys go here (the game's debug view uses F1).
    void setKeyHandler(std::function<void(SDL_Keycode)> handler) { m_onKey = std::move(handler); }
    // Told false when the window is minimised or loses the focus, true when it has it again.
    void setFocusHandler(std::function<void(bool focused)> handler) { m_onFocus = std::move(handler); }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, Size design);
    void syncViewport();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    bool m_vsync;
    DesignViewport m_viewport;
    std::unique_ptr<SdlCanvas> m_canvas;
    MouseTouchBridge m_mouse;
    std::function<void(SDL_Keycode)> m_onKey;
    std::function<void(bool)> m_onFocus;
};

}  // namespace platform
