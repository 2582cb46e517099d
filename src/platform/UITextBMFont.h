// ui::TextBMFont: a bitmap-font label of a UI layout (a count, a level number). The font is
// a .fnt name; where the file is absent the renderer draws a stand-in font. Its size
// follows its text, centred on its position.
#pragma once

#include "platform/Label.h"
#include "platform/UIWidget.h"

namespace platform::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return m_label->getFont(); }
    Label* getVirtualRenderer() const { return m_label; }
    // A label's colour is its text's: colour does not pass from a node to its children.
    void setColor(Color3B c) override {
        Widget::setColor(c);
        if (m_label) m_label->setColor(c);
    }
    bool init() override;

protected:
    void fitToLabel();
    RefPtr<Label> m_label;
};

}  // namespace platform::ui
