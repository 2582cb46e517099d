/*
 * Scans SVG text tag by tag and accepts it only if all it finds can be drawn as flat triangles.
 * The main loop dispatches on the tag name: the svg tag gives the size, and each path goes through
 * attribute() into the two readers, which fill one triangle between them. The first thing that
 * doesn't fit ends the loop, and the caller gets an emptied result. No state is kept between
 * calls.
 */
#include "platform/SvgTriangles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The value of `name="..."` inside the tag text [tag, end); "" when absent.
std::string attribute(const char* tag, const char* end, const char* name) {
    // The leading space keeps a search for "d" from matching the end of id="...".
    std::string key = std::string(" ") + name + "=\"";
    for (const char* p = tag; p + key.size() <= end; ++p) {
        if (std::strncmp(p, key.c_str(), key.size()) != 0) continue;
        const char* v = p + key.size();
        const char* q = static_cast<const char*>(std::memchr(v, '"', size_t(end - v)));
        return q ? std::string(v, q) : std::string();
    }
    return {};
}

bool readTriangle(const std::string& d, SvgTriangle& t) {
    char z = 0;
    int used = 0;
    // %n stores how many characters were consumed and isn't counted in the result, so 7 means six
    // coordinates and the closing letter. Comparing that count with the length refuses a path that
    // goes on after its Z.
    if (std::sscanf(d.c_str(), " M %f %f L %f %f L %f %f %c %n", &t.x[0], &t.y[0], &t.x[1], &t.y[1], &t.x[2],
                    &t.y[2], &z, &used) != 7)
        return false;
    return (z == 'Z' || z == 'z') && size_t(used) == d.size();
}

bool readFill(const std::string& fill, const std::string& opacity, SvgTriangle& t) {
    if (fill.size() != 7 || fill[0] != '#') return false;
    char* end = nullptr;
    unsigned long rgb = std::strtoul(fill.c_str() + 1, &end, 16);
    if (*end) return false;
    float alpha = 1;
    if (!opacity.empty()) {
        alpha = std::strtof(opacity.c_str(), &end);
        if (*end || alpha < 0 || alpha > 1) return false;
    }
    t.r = (rgb >> 16) & 0xff;
    t.g = (rgb >> 8) & 0xff;
    t.b = rgb & 0xff;
    // Rounds to the nearest step: opacity 0.5 gives 127.5, stored as 128.
    t.a = static_cast<unsigned char>(std::lround(alpha * 255));
    return true;
}

}  // namespace

bool readSvgTriangles(const std::string& svgText, SvgTriangles& out) {
    out = SvgTriangles{};
    const char* text = svgText.c_str();
    const char* end = text + svgText.size();
    bool seenSvg = false;
    for (const char* p = std::strchr(text, '<'); p; p = std::strchr(p, '<')) {
        const char* close = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
        if (!close) break;
        std::string name;
        const char* q = p + 1;
        // With the slash kept, "/path" matches no accepted name, so a path must close itself.
        if (q < close && *q == '/') name += *q++;  // a closing tag keeps its slash
        for (; q < close && *q != ' ' && *q != '/' && *q != '\n'; ++q) name += *q;
        if (name == "svg") {
            seenSvg = true;
            // A missing size reads as 0, which can't pass the check at the closing svg tag.
            out.width = std::strtof(attribute(p, close, "width").c_str(), nullptr);
            out.height = std::strtof(attribute(p, close, "height").c_str(), nullptr);
            std::string box = attribute(p, close, "viewBox");
            float x = 0, y = 0, w = 0, h = 0;
            // The triangles are in the picture's pixels: a view box must be the picture itself.
            if (!box.empty() && (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4 || x != 0 ||
                                 y != 0 || w != out.width || h != out.height))
                break;
        } else if (name == "path") {
            SvgTriangle t{};
            if (!readTriangle(attribute(p, close, "d"), t) ||
                !readFill(attribute(p, close, "fill"), attribute(p, close, "opacity"), t) ||
                !attribute(p, close, "stroke").empty() || !attribute(p, close, "transform").empty())
                break;
            out.triangles.push_back(t);
        } else if (name != "defs" && name != "/defs" && name != "/svg" && name != "?xml") {
            break;  // anything else is more than flat triangles
        }
        if (name == "/svg") {
            if (seenSvg && out.width > 0 && out.height > 0 && !out.triangles.empty()) return true;
            break;
        }
        p = close;
    }
    // Every refusal ends here, dropping triangles already gathered.
    out = SvgTriangles{};
    return false;
}

}  // namespace platform
