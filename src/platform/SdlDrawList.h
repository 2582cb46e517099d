// SdlDrawList: a frame's drawing, queued as it is asked for and drawn when the frame ends, so
// that the part of it that has not changed since the last frame need not be drawn again.
//
// The screen beneath a dialog and the dialog's dim layer are several screen-sized layers
// blended one over another, and they stay the same while the dialog is up. Every command of a
// frame (clear, fill, clip, textured geometry, copy) is summed into a running hash of the
// commands before it; when the first commands of a frame are the same as the last frame's and
// cover enough of the screen, what they draw is kept in a picture of the whole target, and
// later frames whose first commands hash the same copy that picture (without blending) and draw
// only the rest. Anything that changes what those commands draw (a node moved, faded, shown
// or hidden, a picture or text changed, an action stepping) changes the commands, so the kept
// picture is drawn again; so does a change of the target's size, and a texture destroyed (its
// address could return with other pixels).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// The smallest upright box around `count` (at least one) vertices, in pixels.
struct VertexBox {
    float x0, y0, x1, y1;
};
VertexBox vertexBox(const SDL_Vertex* vertices, int count);

class SdlDrawList {
public:
    explicit SdlDrawList(SDL_Renderer* renderer);
    ~SdlDrawList();
    SdlDrawList(const SdlDrawList&) = delete;
    SdlDrawList& operator=(const SdlDrawList&) = delete;

    // A frame starts (the last one, if still queued, is drawn first).
    void begin();
    // Draws what the frame queued; does nothing when nothing is queued.
    void finish();

    void clear(SDL_Color color);
    // A rectangle of one colour, blended by its alpha (the renderer's fill, far cheaper in
    // software than the same rectangle as two triangles).
    void fill(const SDL_Rect& rect, SDL_Color color);
    void setClip(const SDL_Rect* clip);  // none: the whole target
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
    // `texture` copied onto `pixels`, `tint` multiplying it; without blending when `opaque`.
    void copy(SDL_Texture* texture, const SDL_Rect& pixels, SDL_Color tint, bool opaque);
    // Destroys a texture once no queued command uses it.
    void retire(SDL_Texture* texture);

    // Whether unchanged first commands may come from a kept picture (on by default where the
    // renderer can draw into a texture of the given pixel format); off, every command is drawn.
    void setKeeping(bool keeping, Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888);
    // How many of the last drawn frame's commands came from the kept picture.
    size_t keptCommands() const { return m_keptUsed; }
    // Frames so far whose kept picture was mended where a few of its commands changed.
    size_t patchedFrames() const { return m_patchedFrames; }

private:
    enum class Kind : uint8_t { Clear, Fill, Clip, NoClip, Geometry, Copy };
    struct Command {
        Kind kind;
        bool opaque = false;
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        SDL_Color color{};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // `own`: the command's own hash; `box`: the pixels it may touch; `cost`: per pixel.
    void push(const Command& command, uint64_t own, const SDL_Rect& box, double cost);
    SDL_Rect clippedBox(float x0, float y0, float x1, float y1) const;
    void run(size_t from, size_t to);
    void runOne(const Command& command);
    bool makePicture(SDL_Texture*& picture, int width, int height);
    size_t stableCommands(size_t same) const;
    bool findPatch();  // whether the kept picture can be mended where it changed
    void drawPatch();
    void blendedFill(const SDL_Rect& rect, SDL_Color color);
    void destroyRetired();

    SDL_Renderer* m_renderer;
    bool m_open = false;
    int m_width = 0, m_height = 0;  // the target's pixels
    std::vector<Command> m_commands;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<uint64_t> m_hashes, m_lastHashes;  // running hash after each command
    std::vector<uint64_t> m_own;                   // each command's own hash
    std::vector<SDL_Rect> m_boxes;                 // the pixels each command may touch
    std::vector<uint64_t> m_lastOwn;               // the same for the last frame
    std::vector<SDL_Rect> m_lastBoxes;
    std::vector<double> m_areas;  // running cost (pixels) after each command
    std::vector<SDL_Texture*> m_retired;
    SDL_Rect m_clip{};
    bool m_hasClip = false;
    uint64_t m_salt = 0, m_lastSalt = 0;  // the target's size and the textures' generation
    unsigned m_textureGeneration = 0;

    bool m_software = false;         // SDL's software renderer
    SDL_Texture* m_shade = nullptr;  // a tile of one colour without alpha, for blended fills
    SDL_Color m_shadeColor{};        // the colour it holds
    bool m_keeping = false;
    Uint32 m_format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* m_kept = nullptr;  // the whole target after the first m_keptCount commands
    size_t m_keptCount = 0;
    uint64_t m_keptHash = 0, m_keptSalt = 0;
    std::vector<uint64_t> m_keptOwn;  // the kept commands' own hashes and boxes
    std::vector<SDL_Rect> m_keptBoxes;
    SDL_Texture* m_base = nullptr;  // the target after the first m_baseCount commands
    size_t m_baseCount = 0;
    uint64_t m_baseHash = 0;
    SDL_Rect m_patch{};  // the part of the kept picture drawn again this frame
    size_t m_keptUsed = 0;
    size_t m_patchedFrames = 0;
};

}  // namespace platform
