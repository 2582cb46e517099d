// ui::Layout: see UIPanel.h for the contract.
#include "platform/UIPanel.h"

#include <climits>

namespace platform::ui {

// Adds a background picture, a colour fill and clipping to Widget. The picture is a child sprite,
// stretched again when the size changes; the fill is painted in draw, and visit wraps the whole
// subtree in a clip when clipping is on.
Layout* Layout::create() {
    return createNode<Layout>();
}

void Layout::setBackGroundImage(const std::string& picture, TextureResType type) {
    if (m_background) m_background->removeFromParent();
    // Cleared before the empty check, so an empty name simply removes the picture.
    m_background = nullptr;
    if (picture.empty()) return;
    m_background = makeWidgetPicture(picture, type);
    stretchPicture(m_background, m_contentSize);
    addChild(m_background, INT_MIN);  // beneath every child
}

void Layout::setContentSize(Size size) {
    Widget::setContentSize(size);
    stretchPicture(m_background, size);
}

void Layout::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_clipping) {
        Widget::visit(canvas, parentState);
        return;
    }
    if (!m_visible) return;
    DrawState state;
    // The clip rectangle is in the panel's own space and needs the panel's world transform.
    // Widget::visit still gets the parent's state; passing this one would apply the transform
    // twice.
    state.world = parentState.world * getNodeToParentTransform();
    state.opacity = parentState.opacity;
    canvas.pushClip(Rect(0, 0, m_contentSize.width, m_contentSize.height), state);
    Widget::visit(canvas, parentState);
    canvas.popClip();
}

void Layout::draw(Canvas& canvas, const DrawState& state) {
    if (m_fill)
        canvas.drawRect(Rect(0, 0, m_contentSize.width, m_contentSize.height), getBackGroundColor4B(), state);
}

}  // namespace platform::ui
