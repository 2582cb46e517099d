// BitmapFontWords: glyphs of a bitmap font that picture a whole word (the map's life timer
// font draws "M" as "Full"). The font file says so on the glyph's line, word="...", which
// bitmap-font readers pass over; the stand-in text drawing shows the word in the glyph's place,
// so a label reads as the font would draw it. Each font is read once: fonts are art, not
// changed while the game runs.
#pragma once

#include <string>

namespace platform {

// Whether the font (a .fnt name under the resource root) has any glyph that pictures a word.
bool fontHasGlyphWords(const std::string& font);

// `text` as the font pictures it: each character whose glyph is a word replaced by the word.
std::string withGlyphWords(const std::string& font, const std::string& text);

// Forgets the fonts read (a test that changes the resource root).
void forgetGlyphWords();

}  // namespace platform
