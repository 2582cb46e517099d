#pragma once

#include <string>
#include <vector>

namespace platform {

// A flat-coloured triangle of an SVG picture, in the picture's own units (y down).
struct SvgTriangle {
    float x[3], y[3];
    unsigned char r, g, b, a;
};

// A picture made only of flat triangles (each path "M x y L x y L x y Z" with a plain fill and
// an opacity), like the light rays behind a dialog. Such a picture turning on screen is drawn
// as its triangles: the software renderer fills them far faster than it maps a texture that
// is mostly transparent over the whole turning square.
struct SvgTriangles {
    float width = 0, height = 0;
    std::vector<SvgTriangle> triangles;
};

// Reads `svgText`; false (and `out` empty) when it holds anything but flat triangles.
bool readSvgTriangles(const std::string& svgText, SvgTriangles& out);

}  // namespace platform
