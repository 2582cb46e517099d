// ui::Text: see UIText.h for the contract.
#include "platform/UIText.h"

namespace platform::ui {

// Reuses TextBMFont's label handling but swaps in a system-font label; setFontSize rebuilds that
// label, and setFontName goes through it too.
Text* Text::create() {
    return createNode<Text>();
}

Text* Text::create(const std::string& text, const std::string& font, float size) {
    Text* t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::setFontSize(float size) {
    // Copies taken before the label is replaced, so text, font and colour carry over.
    std::string text = m_label->getString(), font = m_label->getFont();
    Color3B color = m_label->getColor();
    m_label->removeFromParent();
    m_label = Label::createWithSystemFont(text, font, size);
    m_label->setColor(color);
    m_label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(m_label);
    fitToLabel();
}

void Text::setFontName(const std::string& font) {
    float size = m_label->getFontSize();
    // Stores the name on the old label, from which setFontSize reads it for the new one.
    m_label->setBMFontFilePath(font);
    setFontSize(size);
}

}  // namespace platform::ui
