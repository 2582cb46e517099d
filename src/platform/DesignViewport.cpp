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
}

Vec2 DesignViewport::toDesign(float pixelX, float pixelY) const {
    return {pixelX / scaleX(), m_design.height - pixelY / scaleY()};
}

Vec2 DesignViewport::toPixels(Vec2 design) const {
    return {design.x * scaleX(), (m_design.height - design.y) * scaleY()};
}

}  // namespace platform
