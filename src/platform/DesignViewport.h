// DesignViewport: the one mapping between the 512 by 911 design screen (y up) and the pixels
// of a window or picture (y down). The design area is stretched to fill the whole target, no
// borders and no cropping, so x and y may scale differently on a window of another shape.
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

    // Window pixels (origin top left) to design units (origin bottom left).
    Vec2 toDesign(float pixelX, float pixelY) const;
    // Design units to window pixels.
    Vec2 toPixels(Vec2 design) const;
    float scaleX() const { return m_pixelWidth / m_design.width; }  // pixels per design unit
    float scaleY() const { return m_pixelHeight / m_design.height; }

private:
    Size m_design;
    int m_pixelWidth = 1, m_pixelHeight = 1;
};

}  // namespace platform
