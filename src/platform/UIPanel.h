// ui::Layout: a panel of a UI layout, a sized area with an optional colour fill and a
// background picture stretched over it. With clipping on, its children are drawn and
// touchable only inside it (list views use this). A dialog's root panel takes touches so
// that nothing reaches the screen beneath while the dialog is open.
#pragma once

#include "platform/UIWidget.h"

namespace platform::ui {

class Layout : public Widget {
public:
    static Layout* create();

    void setBackGroundColor(Color3B color) {
        m_fillColor = color;
        m_fill = true;
    }
    void setBackGroundColorOpacity(uint8_t opacity) { m_fillOpacity = opacity; }
    void setBackGroundColorEnabled(bool fill) { m_fill = fill; }
    bool isBackGroundColorEnabled() const { return m_fill; }
    Color4B getBackGroundColor4B() const {
        return {m_fillColor.r, m_fillColor.g, m_fillColor.b, m_fillOpacity};
    }
    void setBackGroundImage(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    Sprite* getBackGroundImage() const { return m_background; }
    void setClippingEnabled(bool clip) { m_clipping = clip; }
    bool isClippingEnabled() const { return m_clipping; }

    void setContentSize(Size size) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;
    void draw(Canvas& canvas, const DrawState& state) override;

    Layout() {
        m_anchor = {0, 0};
        m_ignoreSize = false;
    }

protected:
    RefPtr<Sprite> m_background;
    bool m_fill = false;
    Color3B m_fillColor;
    uint8_t m_fillOpacity = 255;
    bool m_clipping = false;
};

}  // namespace platform::ui
