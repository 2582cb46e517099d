// ui::TextBMFont: see UITextBMFont.h for the contract.
#include "platform/UITextBMFont.h"

namespace platform::ui {

// Shows its text through a centred Label child, which init creates and setFntFile replaces.
// Changes of text or font end in fitToLabel, which makes the widget as large as the label and puts
// the label in its middle. The accessors go straight to m_label, so init must have run first.
TextBMFont* TextBMFont::create() {
    return createNode<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* t = create();
    t->setFntFile(fontFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    m_label = Label::createWithBMFont("", "");
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(m_label);
    return true;
}

void TextBMFont::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    // A new label, so the stand-in font size follows the font's name.
    std::string text = m_label->getString();
    // Text and colour are read before the old label is dropped, or the new one would lose them.
    Color3B color = m_label->getColor();
    m_label->removeFromParent();
    m_label = Label::createWithBMFont(fontFile, text, TextHAlignment::CENTER);
    m_label->setColor(color);
    m_label->setVerticalAlignment(TextVAlignment::CENTER);
    addChild(m_label);
    fitToLabel();
}

void TextBMFont::fitToLabel() {
    // The size is set first, because the position below is computed from the updated
    // m_contentSize.
    setContentSize(m_label->getContentSize());
    m_label->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
}

}  // namespace platform::ui
