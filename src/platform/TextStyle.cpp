#include "platform/TextStyle.h"

#include <algorithm>

#include "platform/Label.h"

namespace platform {

namespace {

struct FontRule {
    const char* fragment;  // part of the font file name
    TextStyle style;
};

// First rule whose fragment the name contains wins.
const FontRule kRules[] = {
    {"score_num", {30, true, 255, 226, 70, 110, 40, 10, 2}},
    {"time_num", {26, true, 255, 255, 255, 150, 20, 20, 2}},
    {"moves", {34, true, 255, 255, 255, 90, 40, 120, 2}},
    {"coin", {24, true, 255, 214, 60, 90, 50, 0, 2}},
    {"num", {26, true, 255, 255, 255, 70, 35, 90, 2}},
};

bool endsWith(const std::string& s, const char* suffix) {
    std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

TextStyle textStyleForFont(const std::string& font, float boxHeight) {
    for (const FontRule& rule : kRules) {
        if (font.find(rule.fragment) != std::string::npos) return rule.style;
    }
    TextStyle style;
    if (endsWith(font, ".fnt")) {
        float size = fontSizeForBMFont(font);
        style.pointSize = size > 0 ? size : 24;
    } else {
        // A system-font label was sized from its point size; recover it from the box.
        style.pointSize = std::clamp(boxHeight > 0 ? boxHeight * 0.8f : 24.f, 8.f, 96.f);
        style.bold = false;
        style.outline = 0;
    }
    return style;
}

}  // namespace platform
