// TextStyle: how a label whose bitmap font is absent is drawn with the system TrueType font.
// Each of the game's fonts gets a size and colour that read well on the board (score popups
// warm yellow with a dark edge, counters white); an unknown name gets a plain default.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct TextStyle {
    float pointSize = 24;  // design units
    bool bold = true;
    uint8_t r = 255, g = 255, b = 255;  // fill
    uint8_t outlineR = 60, outlineG = 30, outlineB = 20;
    int outline = 2;  // edge width in design units; 0: none
};

// The style for a font name; `boxHeight` (the label's own height, design units) sizes a
// system-font label, whose name carries no size.
TextStyle textStyleForFont(const std::string& font, float boxHeight);

}  // namespace platform
