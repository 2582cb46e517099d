/*
 * Opens the game's SDL window and renderer, turns SDL's events into touches, key releases and
 * focus calls, and shows finished frames. open() builds both SDL objects and hands them to an
 * SdlWindow, which owns them from then on. Window size reaches drawing and mouse input through one
 * shared DesignViewport, which syncViewport() refreshes at start and on each size change. In a
 * frame, pumpEvents() handles input, beginFrame() starts the canvas and present() finishes and
 * shows it; a screenshot belongs between drawing and present().
 */
#include "platform/SdlWindow.h"

#include "platform/Director.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SdlScreenshot.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int pixelWidth, int pixelHeight,
                                           std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL copies this hint into a texture when the texture is created, so it has to be set before
    // the canvas or its caches make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                         pixelHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    bool vsync = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the game still runs on the software one, which is not asked
    // for vsync.
    if (!renderer) {
        vsync = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        // No SdlWindow exists yet to own the window, so it is destroyed by hand here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // Asking for vsync does not guarantee it, so the flag stays true only if the renderer
        // reports it.
        vsync = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        logDebug("window: %dx%d, renderer %s%s", pixelWidth, pixelHeight, info.name,
                 vsync ? " with vsync" : "");
    }
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, renderer, vsync, Director::getInstance()->getWinSize()));
}

// The canvas and the mouse bridge both get the address of m_viewport, so it must stay declared
// before them. Its 1 by 1 size is a placeholder until syncViewport() runs at the end.
SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, Size design)
    : m_window(window),
      m_renderer(renderer),
      m_vsync(vsync),
      m_viewport(design, 1, 1),
      m_canvas(std::make_unique<SdlCanvas>(renderer, &m_viewport)),
      m_mouse(Director::getInstance()->getEventDispatcher(), &m_viewport) {
    // The software renderer blends every layer pixel by pixel: there the unchanged screen
    // beneath a dialog is kept in a picture (a graphics card blends layers for little).
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        m_canvas->drawList().setKeeping(true, SDL_GetWindowPixelFormat(window));
    syncViewport();
}

SdlWindow::~SdlWindow() {
    m_canvas.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void SdlWindow::syncViewport() {
    // Mouse events come in window points, drawing goes to output pixels; on most desktops
    // they are the same. The viewport works in window points (its bars and its one scale),
    // and the renderer's scale carries them to output pixels.
    int w = 1, h = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    m_viewport.setPixelSize(w, h);
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // For example, a 512 by 911 window with 1024 by 1822 output pixels gets a scale of 2 both
    // ways. The checks skip a zero size, which would divide by zero.
    if (ow > 0 && oh > 0 && w > 0 && h > 0) SDL_RenderSetScale(m_renderer, float(ow) / w, float(oh) / h);
}

bool SdlWindow::pumpEvents() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    SDL_Event e;
    bool open = true;
    // The queue is emptied even after a quit event, so later events are still dispatched before
    // false is returned.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_mouse.cancel();
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncViewport();
                // Minimising can also take the focus away, so the handler may be told false twice
                // in a row.
                if (m_onFocus && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                  e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                    m_onFocus(false);
                if (m_onFocus && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_onFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    m_mouse.cancel();
                    open = false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) m_mouse.buttonDown(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                m_mouse.motion(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) m_mouse.buttonUp(e.button.x, e.button.y);
                break;
            case SDL_KEYUP:
                // Keys act on release, so holding one down does not repeat it.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    events->dispatchKeyReleased(KEY_BACK);
                } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    events->dispatchKeyReleased(KEY_BACKSPACE);
                } else if (m_onKey) {
                    m_onKey(e.key.keysym.sym);
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void SdlWindow::present() {
    m_canvas->finishFrame();
    SDL_RenderPresent(m_renderer);
}

bool SdlWindow::saveScreenshot(const std::string& path) {
    m_canvas->finishFrame();
    // Read back at scale 1 so the picture has the renderer's real pixels.
    float sx = 1, sy = 1;
    // The scale is put back because syncViewport() sets it only at start and on size changes; a
    // scale left altered would carry into the next frames.
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    bool ok = saveRendererPng(m_renderer, path);
    SDL_RenderSetScale(m_renderer, sx, sy);
    return ok;
}

}  // namespace platform
