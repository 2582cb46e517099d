// ui::Button: see UIButton.h for the contract.
#include "platform/UIButton.h"

#include <climits>

namespace platform::ui {

// Stacks up to three picture sprites and a caption label in one widget and shows at most one
// picture at a time. The picture loaders all end in loadInto, which refills one sprite slot and
// then runs layoutChildren and updateLook. A change of size runs layoutChildren again, while a
// change of the press, enabled or bright state runs updateLook, which asks currentLook for the
// state and sets visibility from it. The title methods use the caption without a null check, so
// init must have run before them.
Button* Button::create() {
    return createNode<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    m_title = Label::createWithSystemFont("", "", 24);
    // The caption is centred on the button whatever its drawn width turns out to be.
    m_title->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    // The caption gets the highest order and the pictures the lowest, so a picture loaded later
    // still draws behind the caption.
    addChild(m_title, INT_MAX);
    setTouchEnabled(true);
    return true;
}

void Button::loadInto(RefPtr<Sprite>& slot, const std::string& picture, TextureResType type, bool sizes) {
    // The old sprite leaves the tree while the slot still holds it. An empty name stops after
    // this, so it clears the slot.
    if (slot) slot->removeFromParent();
    slot = nullptr;
    if (!picture.empty()) {
        slot = makeWidgetPicture(picture, type);
        addChild(slot, INT_MIN);
        // Only the normal picture passes sizes as true, so a larger pressed picture cannot resize
        // the button.
        if (sizes) onPictureSizeKnown(slot->getContentSize());
    }
    layoutChildren();
    updateLook();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& picture, TextureResType type) {
    loadInto(m_normal, picture, type, true);
}
void Button::loadTexturePressed(const std::string& picture, TextureResType type) {
    loadInto(m_pressed, picture, type, false);
}
void Button::loadTextureDisabled(const std::string& picture, TextureResType type) {
    loadInto(m_disabled, picture, type, false);
}

void Button::setTitleText(const std::string& text) {
    m_title->setString(text);
    layoutChildren();
}

const std::string& Button::getTitleText() const {
    return m_title->getString();
}

void Button::setTitleFontName(const std::string& font) {
    m_title->setBMFontFilePath(font);
    layoutChildren();
}

void Button::setTitleFontSize(float size) {
    // The label keeps its font; a new one of the asked size replaces it.
    std::string text = m_title->getString(), font = m_title->getFont();
    Color3B color = m_title->getColor();
    m_title->removeFromParent();
    m_title = Label::createWithSystemFont(text, font, size);
    m_title->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    m_title->setColor(color);
    addChild(m_title, INT_MAX);
    layoutChildren();
}

void Button::setTitleColor(Color3B color) {
    m_title->setColor(color);
}

std::string Button::currentLook() const {
    // Disabled wins over pressed: a highlighted button that is then disabled reports "disabled".
    if (!m_bright || !m_enabled) return "disabled";
    return m_highlighted ? "pressed" : "normal";
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    layoutChildren();
}

void Button::onPressStateChanged() {
    updateLook();
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateLook();
}

void Button::setBright(bool bright) {
    Widget::setBright(bright);
    updateLook();
}

void Button::layoutChildren() {
    stretchPicture(m_normal, m_contentSize);
    stretchPicture(m_pressed, m_contentSize);
    stretchPicture(m_disabled, m_contentSize);
    // The caption is null until init creates it, and setContentSize can be called before that. A
    // 100 by 40 button puts it at (50, 20).
    if (m_title) m_title->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
}

void Button::updateLook() {
    std::string look = currentLook();
    // A missing picture for a state falls back to the normal one.
    Sprite* shown = look == "pressed" && m_pressed     ? m_pressed.get()
                    : look == "disabled" && m_disabled ? m_disabled.get()
                                                       : m_normal.get();
    // With no normal picture and no picture for the state, shown is null and every loaded sprite
    // is hidden.
    for (Sprite* s : {m_normal.get(), m_pressed.get(), m_disabled.get()})
        if (s) s->setVisible(s == shown);
    // Without a pressed picture the normal one darkens a little while pressed.
    if (m_normal) m_normal->setColor(look == "pressed" && !m_pressed ? Color3B{200, 200, 200} : Color3B{});
}

}  // namespace platform::ui
