// Label: a text in a bitmap font (by font file name). Where the font file is absent the
// renderer draws it with a TrueType stand-in chosen per font name.
#pragma once

#include "platform/Node.h"

namespace platform {

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

// The point size the stand-in font uses for a bitmap-font name.
float fontSizeForBMFont(const std::string& font);

class Label : public Node {
    friend class SceneSnapshot;  // takes and puts back the looks
public:
    static Label* createWithBMFont(const std::string& font, const std::string& text,
                                   TextHAlignment align = TextHAlignment::LEFT, int maxWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size);
    static Label* createWithTTF(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The new font brings its own size, as createWithBMFont gives it.
    void setBMFontFilePath(const std::string& font) {
        m_font = font;
        m_fontSize = fontSizeForBMFont(font);
        m_kept.clear();
        updateSize();
    }
    const std::string& getFont() const { return m_font; }
    float getFontSize() const { return m_fontSize; }
    void setAlignment(TextHAlignment h) { m_hAlign = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        m_hAlign = h;
        m_vAlign = v;
    }
    void setHorizontalAlignment(TextHAlignment h) { m_hAlign = h; }
    void setVerticalAlignment(TextVAlignment v) { m_vAlign = v; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // A fixed text box; 0 by 0 sizes the label to its text.
    void setDimensions(float width, float height);
    void setTextColor(Color4B c) { setColor({c.r, c.g, c.b}); }

    void draw(Canvas& canvas, const DrawState& state) override;
    Label() { m_anchor = {0.5f, 0.5f}; }

private:
    void updateSize();

    std::string m_text, m_font;
    float m_fontSize = 24;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    KeptText m_kept;  // the text as the canvas last rendered it
};

// Estimated size of a text in a font; used for layout when no font metrics are loaded.
Size estimateTextSize(const std::string& text, float fontSize);

}  // namespace platform
