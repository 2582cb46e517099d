// The shipped bitmap fonts: the map timer's font pictures its "M" (full lives) as the word
// "Full", and the stand-in text drawing shows that word; other glyphs and fonts stay as they are.
#include "platform/BitmapFontWords.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/FileUtils.h"

namespace {

using platform::fontHasGlyphWords;
using platform::withGlyphWords;

TEST(BitmapFontWords, TheMapTimersFullLivesGlyphReadsFull) {
    enginetest::ResourceRootOverride root(platform::defaultResourceRoot(), {});
    platform::forgetGlyphWords();
    struct Case {
        const char* font;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Sugary_glen/map/map_num.fnt", "M", "Full"},
        {"Sugary_glen/map/map_num.fnt", "29:59", "29:59"},
        {"font/score_white.fnt", "M", "M"},
        {"font/none.fnt", "M", "M"},
    };
    for (const Case& c : cases) EXPECT_EQ(withGlyphWords(c.font, c.text), c.shown) << c.font;
    EXPECT_TRUE(fontHasGlyphWords("Sugary_glen/map/map_num.fnt"));
    EXPECT_FALSE(fontHasGlyphWords("font/num1.fnt"));
    EXPECT_FALSE(fontHasGlyphWords("font/none.fnt"));
    platform::forgetGlyphWords();
}

}  // namespace
