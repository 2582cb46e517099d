// Number and list parsing for level properties.
#include "board/LevelText.h"

#include <cerrno>
#include <cstdlib>

#include "board/LevelsData.h"

// Turns the text of level properties into numbers by splitting, trimming and then converting
// strictly. Lists are cut here at the separator and their pieces go through parseInt or
// parseDecimal; entries are cut at ";" first and then read as integer lists. One bad piece makes
// the whole result none, while empty text gives an empty list, so callers can tell a mistake from
// an absent value.
std::vector<std::string> componentsSeparatedByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) at = text.size();
        if (at > start) pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

namespace leveltext {

namespace {
std::string trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}
}  // namespace

std::optional<long> parseInt(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long v = strtol(t.c_str(), &end, 10);
    // Text left over after the digits, as in "12x", or a value too large for long makes the result
    // none rather than a partial or clamped number.
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<double> parseDecimal(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = strtod(t.c_str(), &end);
    // strtod also accepts "nan" and "inf", so a caller that needs a bounded value must test the
    // range itself.
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<std::vector<long>> parseIntList(const std::string& text) {
    std::vector<long> values;
    for (const auto& piece : componentsSeparatedByString(text, ",")) {
        // A blank piece takes no place: "1, ,2" gives two values, not three.
        if (trimmed(piece).empty()) continue;
        auto v = parseInt(piece);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::optional<std::vector<double>> parseDecimalList(const std::string& text) {
    std::vector<double> values;
    for (const auto& piece : componentsSeparatedByString(text, ",")) {
        if (trimmed(piece).empty()) continue;
        auto v = parseDecimal(piece);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::optional<std::vector<std::vector<long>>> parseEntries(const std::string& text, size_t arity) {
    std::vector<std::vector<long>> entries;
    for (const auto& entry : componentsSeparatedByString(text, ";")) {
        if (trimmed(entry).empty()) continue;
        auto values = parseIntList(entry);
        // With arity 2, "3,4;5,6" gives two entries, but "3,4;5" gives none at all.
        if (!values || values->size() != arity) return std::nullopt;
        entries.push_back(*values);
    }
    return entries;
}

}  // namespace leveltext
