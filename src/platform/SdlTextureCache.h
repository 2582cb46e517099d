// SdlTextureCache: pictures loaded once per renderer, by picture name or path. A name goes
// through resolvePicture (painted PNG, else SVG placeholder) and the atlas frame folders once;
// a picture that cannot be found or decoded gets a magenta stand-in texture and its name is
// logged once, so a missing file shows up on screen and in the log but never stops the game.
//
// An SVG picture is also rasterised at the size it is drawn on screen, so it is copied
// pixel for pixel instead of being scaled every frame (a scaled, blended copy costs the
// software renderer about three times a plain one). A picture keeps a few such sizes: the
// first it is drawn at, then any size it is drawn at in two frames running (a size passed
// through only by an animation is drawn scaled from the nearest one). Sizes not drawn for a
// while make room for new ones (sooner for a size the picture has rested at for a while),
// and all of them go when the window's scale changes.
// A picture with no transparent pixel is drawn without blending.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SvgTriangles.h"

namespace platform {

struct SdlPicture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the texture's size in pixels
    bool missing = false;       // drawn as the magenta stand-in
    bool opaque = false;        // every pixel fully opaque: may be drawn without blending
};

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The picture at its own size. Never returns one without a texture (unless the renderer
    // itself failed).
    const SdlPicture& get(const std::string& nameOrPath);
    // The picture for drawing over `pixelWidth` by `pixelHeight` pixels: rasterised at that
    // size (`exact`, within a pixel or two) when it can be, else the nearest one it has,
    // to be scaled. Pictures that are not SVG come at their own size.
    const SdlPicture& getSized(const std::string& nameOrPath, int pixelWidth, int pixelHeight, bool& exact);

    // The picture as flat triangles when it is made of nothing else (read once), else null.
    const SvgTriangles* triangles(const std::string& nameOrPath);

    // Called once per frame; `pixelsPerUnit` is the window's scale (design unit to pixels):
    // when it changes the sized pictures are made again at the new sizes.
    void beginFrame(float pixelsPerUnit);
    // While preparing, every size asked for is rasterised at once (a screen being made ready
    // before it shows).
    void setPreparing(bool preparing) { m_preparing = preparing; }

    size_t size() const { return m_pictures.size(); }
    size_t sizedCount() const;                               // rasterised sizes kept, all pictures together
    size_t rasterisedCount() const { return m_rasterised; }  // sizes made, kept or not

private:
    struct Sized {
        SdlPicture picture;
        int askedWidth = 0, askedHeight = 0;  // the size it was made for
        unsigned lastUsed = 0;                // frame
    };
    struct Entry {
        std::string path;  // resolved; "" when not found
        bool svg = false;
        bool ownLoaded = false;
        SdlPicture own;
        std::vector<Sized> sized;
        int wantedWidth = 0, wantedHeight = 0;  // the last size asked for that was not kept
        unsigned wantedFrame = 0;
        unsigned wantedSince = 0;  // the first frame of the run that has asked for that size
        bool trianglesRead = false;
        SvgTriangles triangles;  // empty unless the picture is only flat triangles
    };

    Entry& entry(const std::string& nameOrPath);
    const SdlPicture& own(Entry& e, const std::string& nameOrPath);
    bool rasterise(Entry& e, int width, int height);
    // Whether `kept` may give its place to the size `e` asks for, and whether any may.
    bool mayReplace(const Entry& e, const Sized& kept) const;
    bool roomForSize(const Entry& e) const;
    void dropSized();
    SDL_Texture* magenta();

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_pictures;
    SDL_Texture* m_magenta = nullptr;
    unsigned m_frame = 1;
    float m_pixelsPerUnit = 0;
    bool m_preparing = false;
    size_t m_rasterised = 0;
};

}  // namespace platform
