/*
 * Fits the design area into a pixel target with one scale and two offsets, computed together on
 * each resize and then used by both conversions, which are inverses of each other.
 */
#include "platform/DesignViewport.h"

#include <algorithm>

namespace platform {

DesignViewport::DesignViewport(Size design, int pixelWidth, int pixelHeight) : m_design(design) {
    if (m_design.width <= 0) m_design.width = 1;
    if (m_design.height <= 0) m_design.height = 1;
    setPixelSize(pixelWidth, pixelHeight);
}

void DesignViewport::setPixelSize(int pixelWidth, int pixelHeight) {
    m_pixelWidth = std::max(1, pixelWidth);
    m_pixelHeight = std::max(1, pixelHeight);
    // The smaller ratio fits both ways: 512 by 911 in 1024 by 911 pixels gives min(2, 1) = 1, with
    // offsets 256 and 0.
    m_scale = std::min(m_pixelWidth / m_design.width, m_pixelHeight / m_design.height);
    m_offsetX = (m_pixelWidth - m_design.width * m_scale) / 2;
    m_offsetY = (m_pixelHeight - m_design.height * m_scale) / 2;
}

bool DesignViewport::hasBars() const {
    // Less than half a pixel of bar is no bar: the picture covers the target.
    return m_offsetX >= 0.5f || m_offsetY >= 0.5f;
}

Vec2 DesignViewport::toDesign(float pixelX, float pixelY) const {
    // Subtracting from the design height flips y, so the picture's top row maps to the largest y.
    return {(pixelX - m_offsetX) / m_scale, m_design.height - (pixelY - m_offsetY) / m_scale};
}

Vec2 DesignViewport::toPixels(Vec2 design) const {
    return {m_offsetX + design.x * m_scale, m_offsetY + (m_design.height - design.y) * m_scale};
}

}  // namespace platform
