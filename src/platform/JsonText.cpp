/*
 * Builds the JSON string in one pass over the bytes; those from 0x80 up are copied unchanged, so
 * UTF-8 text survives.
 */
#include "platform/JsonText.h"

#include <cstdio>

namespace platform {

std::string jsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        // A signed char would make UTF-8 bytes negative, and they would pass the control-character
        // test below.
        unsigned char c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace platform
