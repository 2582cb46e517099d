// What a renderer backend draws with. The scene graph walks itself (`Node::visit`) and asks
// the canvas to draw each node's content; the headless canvas draws nothing, the SDL2 one
// draws into a window or an offscreen surface.
#pragma once

#include <string>

#include "platform/Geometry.h"

namespace platform {

struct DrawState {
    Transform world;        // node space to design space
    uint8_t opacity = 255;  // combined with every ancestor's (cascaded)
    Color3B color;          // the node's own colour multiplier
};

// What a canvas keeps with one label between frames: the text as it rendered it, and what for.
// The label empties it whenever its text, font or size changes; the canvas checks the rest.
struct KeptText {
    const void* canvas = nullptr;    // the canvas that filled it; none: empty
    const void* rendered = nullptr;  // that canvas's rendered text
    unsigned generation = 0;         // of the canvas's text store when it was rendered
    int pixelSize = 0;               // the size it was rendered at
    int lastPixelSize = 0;           // the size it was last drawn at
    int heldFrames = 0;              // frames drawn at that size since it changed
    float pointSize = 0;             // its style's size in node units
    std::string text;                // the label's text it was rendered for
    void clear() { canvas = nullptr; }
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // A picture by resolved file path or frame name, filling `rect` in node space; `source`
    // is a sub-rectangle of the picture in its own pixels (empty: the whole picture).
    virtual void drawImage(const std::string& picture, const Rect& rect, const Rect& source,
                           const DrawState& state, bool flipX, bool flipY) {}
    virtual void drawRect(const Rect& rect, Color4B color, const DrawState& state) {}
    // A text; `font` is the bitmap-font name (a TrueType stand-in is chosen per name).
    virtual void drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign,
                          int vAlign, const DrawState& state) {}
    // The same for a label that keeps what the canvas made of its text in `kept`, so an
    // unchanged label is drawn without looking its text up again.
    virtual void drawText(const std::string& text, const std::string& font, const Rect& box, int hAlign,
                          int vAlign, const DrawState& state, KeptText& kept) {
        (void)kept;
        drawText(text, font, box, hAlign, vAlign, state);
    }
    // A procedural effect (armature or particle stand-in): `kind` names it, `progress` is 0..1
    // through its run (looping ones wrap), `size` its extent in node space.
    virtual void drawEffect(const std::string& kind, int variant, float progress, Size size,
                            const DrawState& state) {}
    // Clipping to rectangles given in node space of `state.world`; nested clips intersect.
    virtual void pushClip(const Rect& rect, const DrawState& state) {}
    virtual void popClip() {}
    // While preparing, a visit makes the pictures and texts of what it would draw ready at
    // the sizes they would be drawn at and draws nothing (a screen about to show).
    virtual void setPreparing(bool preparing) { (void)preparing; }
};

}  // namespace platform
