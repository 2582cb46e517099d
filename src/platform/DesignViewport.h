// DesignViewport: the one mapping between the 512 by 911 design screen (y up) and the pixels
// of a window or picture (y down). The design area keeps its shape: it is scaled by one
// factor as large as fits and centred, so a window of another shape shows bars at its sides
// (wider) or at its top and bottom (taller). Nothing is cropped and a gem stays round.
#pragma once

#include "platform/Geometry.h"

namespace platform {

class DesignViewport {
public:
    DesignViewport(Size design, int pixelWidth, int pixelHeight);

    // The target was resized; sizes below one pixel are taken as one so nothing divides by 0.
    void setPixelSize(int pixelWidth, int pixelHeight);
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    Size designSize() const { return m_design; }

    // Window pixels (origin top left) to design units (origin bottom left); a pixel in a bar
    // gives a point outside 0..512 or 0..911.
    Vec2 toDesign(float pixelX, float pixelY) const;
    // Design units to window pixels.
    Vec2 toPixels(Vec2 design) const;
    float scaleX() const { return m_scale; }  // pixels per design unit, the same both ways
    float scaleY() const { return m_scale; }
    // The pixels the design screen covers (origin top left); the rest of the target is bars.
    Rect screenPixels() const {
        return {m_offsetX, m_offsetY, m_design.width * m_scale, m_design.height * m_scale};
    }
    bool hasBars() const;

private:
    Size m_design;
    int m_pixelWidth = 1, m_pixelHeight = 1;
    float m_scale = 1, m_offsetX = 0, m_offsetY = 0;  // design to pixels: scale, then offset
};

}  // namespace platform
