// ui::Text: a plain label of a UI layout in a system or TrueType font of a given size.
#pragma once

#include "platform/UITextBMFont.h"

namespace platform::ui {

class Text : public TextBMFont {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float size);

    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    void setFontName(const std::string& font);
    void setTextColor(Color4B color) { m_label->setTextColor(color); }
};

}  // namespace platform::ui
