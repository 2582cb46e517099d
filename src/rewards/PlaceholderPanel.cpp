/*
 * Shows a titled panel from a fixed layout, leaving opening, closing and the back key entirely to
 * the base dialog's default behaviour.
 */
#include "rewards/PlaceholderPanel.h"

using namespace platform;

PlaceholderPanel* PlaceholderPanel::create(const std::string& title) {
    return createNode<PlaceholderPanel>(title);
}

bool PlaceholderPanel::init() {
    Layer::init();
    if (!loadLayout("placeholderLayer.csb", "Panel_placeholder")) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    setText(find(bg, "Text_title"), m_title);
    finishOpening();
    return true;
}
