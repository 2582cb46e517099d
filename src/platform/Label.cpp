#include "platform/Label.h"

#include <algorithm>

namespace platform {

Size estimateTextSize(const std::string& text, float fontSize) {
    // Average glyph of a sans face: about 0.6 em wide; lines 1.2 em apart.
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count UTF-8 characters once
            ++current;
        }
    }
    longest = std::max(longest, current);
    return {0.6f * fontSize * static_cast<float>(longest), 1.2f * fontSize * static_cast<float>(lines)};
}

float fontSizeForBMFont(const std::string& font) {
    // Bitmap fonts of the game are digits and short captions; sizes by the look they stand for.
    if (font.find("score_num2") != std::string::npos) return 30;
    if (font.find("time_num") != std::string::npos) return 26;
    if (font.find("num") != std::string::npos) return 28;
    if (font.find("title") != std::string::npos) return 34;
    // The white score font is always shown shrunk (target counts at a half or less of it).
    if (font.find("score_white") != std::string::npos) return 40;
    return 26;
}

Label* Label::createWithBMFont(const std::string& font, const std::string& text, TextHAlignment align,
                               int maxWidth) {
    Label* l = createNode<Label>();
    l->m_font = font;
    l->m_fontSize = fontSizeForBMFont(font);
    l->m_hAlign = align;
    if (maxWidth > 0) l->m_dimensions = {static_cast<float>(maxWidth), 0};
    l->setString(text);
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    Label* l = createNode<Label>();
    l->m_font = font;
    l->m_fontSize = size;
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& font, float size) {
    return createWithSystemFont(text, font, size);
}

void Label::setString(const std::string& text) {
    if (text == m_text && !m_text.empty()) return;  // counters set the same text every tick
    m_text = text;
    m_kept.clear();
    updateSize();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = {width, height};
    updateSize();
}

void Label::updateSize() {
    m_kept.clear();
    Size text = estimateTextSize(m_text, m_fontSize);
    setContentSize({m_dimensions.width > 0 ? m_dimensions.width : text.width,
                    m_dimensions.height > 0 ? m_dimensions.height : text.height});
}

void Label::draw(Canvas& canvas, const DrawState& state) {
    if (m_text.empty()) return;
    canvas.drawText(m_text, m_font, {0, 0, m_contentSize.width, m_contentSize.height},
                    static_cast<int>(m_hAlign), static_cast<int>(m_vAlign), state, m_kept);
}

}  // namespace platform
