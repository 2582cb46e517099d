// A 512 by 911 offscreen picture (one pixel per design unit) and helpers to draw a node tree
// into it and read back colours at design points (y up, as the game places things).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Node.h"
#include "platform/SdlOffscreen.h"

namespace apptest {

inline std::string fixture(const std::string& name) {
    return std::string(SUGARY_FIXTURES) + "/../app/fixtures/" + name;
}

struct Rgb {
    int r, g, b;
};

// Colours compare within a tolerance: edges and the linear filter blur a pixel or two.
inline bool near(platform::Color4B c, Rgb want, int tolerance = 40) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

inline std::string describe(platform::Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr platform::Color4B kBackground{10, 10, 10, 255};

    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        platform::Director::reset();
        platform::FileUtils::getInstance()->setResourceRoot(SUGARY_SOURCE_ASSETS);
        std::string error;
        target = platform::SdlOffscreen::create(512, 911, error);
        ASSERT_TRUE(target) << error;
        root = platform::Node::create();
    }
    void TearDown() override {
        root = nullptr;
        target.reset();
        platform::Director::reset();  // drains the autorelease pool: no frame ran to do it
    }

    // Draws the tree once onto a cleared picture.
    void render() {
        target->beginFrame(kBackground);
        root->visit(target->canvas(), platform::DrawState{});
    }
    platform::Color4B at(float designX, float designY) {
        return target->pixelAt(int(designX), int(911 - designY));
    }

    std::unique_ptr<platform::SdlOffscreen> target;
    platform::RefPtr<platform::Node> root;
};

}  // namespace apptest
