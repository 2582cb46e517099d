// Pictures of flat triangles are told from every other SVG, and read with their colours.
#include "platform/SvgTriangles.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

std::string svg(const std::string& body, const std::string& box = "0 0 600 600") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"" + box +
           "\">\n<defs></defs>\n" + body + "\n</svg>\n";
}

TEST(SvgTriangles, RaysAreReadWithTheirCornersColourAndOpacity) {
    SvgTriangles read;
    ASSERT_TRUE(
        readSvgTriangles(svg("<path d=\"M300 300 L600 300 L593 362 Z\" fill=\"#fff6a0\" opacity=\"0.35\"/>"
                             "<path d=\"M 1 2 L 3 4 L 5 6 z\" fill=\"#102030\"/>"),
                         read));
    EXPECT_EQ(read.width, 600);
    EXPECT_EQ(read.height, 600);
    ASSERT_EQ(read.triangles.size(), 2u);
    const SvgTriangle& ray = read.triangles[0];
    EXPECT_EQ(ray.x[1], 600);
    EXPECT_EQ(ray.y[2], 362);
    EXPECT_EQ(ray.r, 0xff);
    EXPECT_EQ(ray.g, 0xf6);
    EXPECT_EQ(ray.b, 0xa0);
    EXPECT_EQ(ray.a, 89);  // 0.35 of 255
    EXPECT_EQ(read.triangles[1].a, 255);
    EXPECT_EQ(read.triangles[1].x[2], 5);
}

TEST(SvgTriangles, AnythingButFlatTrianglesIsLeftToTheRasteriser) {
    const std::string ray = "<path d=\"M300 300 L600 300 L593 362 Z\" fill=\"#fff6a0\" opacity=\"0.35\"/>";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a gradient fill", svg("<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"url(#g)\"/>")},
        {"a stroke", svg("<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"#ffffff\" stroke=\"#000000\"/>")},
        {"a curve", svg("<path d=\"M0 0 Q1 0 1 1 Z\" fill=\"#ffffff\"/>")},
        {"four corners", svg("<path d=\"M0 0 L1 0 L1 1 L0 1 Z\" fill=\"#ffffff\"/>")},
        {"an open path", svg("<path d=\"M0 0 L1 0 L1 1\" fill=\"#ffffff\"/>")},
        {"a transform", svg("<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"#ffffff\" transform=\"rotate(3)\"/>")},
        {"a rectangle beside the rays",
         svg(ray + "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#fff\"/>")},
        {"a short colour", svg("<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"#fff\"/>")},
        {"an opacity over one", svg("<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"#ffffff\" opacity=\"2\"/>")},
        {"a view box of another size", svg(ray, "0 0 300 300")},
        {"no triangle at all", svg("")},
        {"no end", svg(ray).substr(0, svg(ray).size() - 8)},
    };
    for (const Case& c : cases) {
        SvgTriangles read;
        EXPECT_FALSE(readSvgTriangles(c.text, read)) << c.what;
        EXPECT_TRUE(read.triangles.empty()) << c.what;
    }
}

}  // namespace
