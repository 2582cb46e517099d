/*
 * Swaps single characters of a text for the words their glyphs picture, as declared in the font's
 * .fnt file. Both lookups go through wordsOf, which parses a font on first request and then
 * answers from the shared g_fonts map until forgetGlyphWords empties it.
 */
#include "platform/BitmapFontWords.h"

#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/FileUtils.h"

namespace platform {

namespace {

using GlyphWords = std::map<unsigned char, std::string>;

std::mutex g_mutex;
std::unordered_map<std::string, GlyphWords> g_fonts;  // font name -> its glyph words

// The value of `key="..."` or `key=...` on one line of a .fnt file; "" when absent.
std::string valueOf(const std::string& line, const std::string& key) {
    // The leading space keeps a key from matching the tail of a longer one: "id" is not found in
    // `xid=5`.
    size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    if (at < line.size() && line[at] == '"') {
        size_t end = line.find('"', at + 1);
        return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
    }
    size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

GlyphWords readWords(const std::string& font) {
    GlyphWords words;
    auto text = FileUtils::getInstance()->getStringFromFile(font);
    if (!text) return words;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 5, "char ") != 0) continue;
        const std::string word = valueOf(line, "word"), id = valueOf(line, "id");
        if (word.empty() || id.empty()) continue;
        char* end = nullptr;
        long code = std::strtol(id.c_str(), &end, 10);
        // Codes stop at 127, so bytes of a multi-byte UTF-8 character are never replaced; an id
        // such as "77x" is dropped.
        if (*end == '\0' && code > 0 && code < 128) words[static_cast<unsigned char>(code)] = word;
    }
    return words;
}

// The reference outlives the lock because an unordered_map does not move its elements on
// insertion; forgetGlyphWords ends it, so that must not run while a caller still reads one. An
// unreadable font is stored too, with no words, and not retried.
const GlyphWords& wordsOf(const std::string& font) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_fonts.find(font);
    if (it == g_fonts.end()) it = g_fonts.emplace(font, readWords(font)).first;
    return it->second;
}

}  // namespace

bool fontHasGlyphWords(const std::string& font) {
    return !font.empty() && !wordsOf(font).empty();
}

std::string withGlyphWords(const std::string& font, const std::string& text) {
    const GlyphWords& words = wordsOf(font);
    std::string shown;
    for (char c : text) {
        auto it = words.find(static_cast<unsigned char>(c));
        if (it == words.end())
            shown += c;
        else
            shown += it->second;
    }
    return shown;
}

void forgetGlyphWords() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fonts.clear();
}

}  // namespace platform
