#include "web/WebScreen.h"

#include <emscripten/html5.h>

#include <cmath>

#include "platform/Director.h"
#include "platform/Log.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's size on the page in device pixels: what it must hold to be sharp.
void wantedPixels(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    w = std::max(1, int(std::lround(cssW * ratio)));
    h = std::max(1, int(std::lround(cssH * ratio)));
}

}  // namespace

std::unique_ptr<WebScreen> WebScreen::open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The 2D renderer needs no depth buffer: the canvas's WebGL context is made without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    int w = 512, h = 911;
    wantedPixels(w, h);
    // Neither resizable nor high-DPI to SDL: the page owns the canvas's place and size, and
    // syncSize() sets its pixels.
    SDL_Window* window = SDL_CreateWindow("Sugary Glen", 0, 0, w, h, 0);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        platform::logDebug("web: renderer %s, %dx%d", info.name, w, h);
    return std::unique_ptr<WebScreen>(new WebScreen(window, renderer));
}

WebScreen::WebScreen(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window),
      m_renderer(renderer),
      m_viewport(platform::Director::getInstance()->getWinSize(), 1, 1),
      m_canvas(std::make_unique<platform::SdlCanvas>(renderer, &m_viewport)),
      m_touch(platform::Director::getInstance()->getEventDispatcher(), &m_viewport) {
    // A phone's browser may draw WebGL without a graphics card (software GL fills every pixel
    // of every layer): the unchanged screen beneath a dialog is kept in a picture there too.
    m_canvas->drawList().setKeeping(true, SDL_PIXELFORMAT_ABGR8888);
    syncSize();
}

WebScreen::~WebScreen() {
    m_canvas.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void WebScreen::syncSize() {
    int w = 1, h = 1;
    wantedPixels(w, h);
    int now = 0, nowH = 0;
    SDL_GetWindowSize(m_window, &now, &nowH);
    if (w != now || h != nowH) SDL_SetWindowSize(m_window, w, h);
    m_viewport.setPixelSize(w, h);
}
