// The running scene drawn into a 512 by 911 offscreen picture (one pixel per design unit),
// for tests of what the player sees. With SUGARY_SHOTS=DIR set, each picture drawn is also
// written to DIR/NAME.png.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Director.h"
#include "platform/SdlOffscreen.h"

namespace playtest {

struct Rgb {
    int r, g, b;
};

class SceneLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        std::string error;
        target = platform::SdlOffscreen::create(512, 911, error);
        ASSERT_TRUE(target) << error;
    }
    void TearDown() override { target.reset(); }

    // Draws the running scene once; writes it out when pictures are asked for.
    void draw(const std::string& name) {
        platform::Director* director = platform::Director::getInstance();
        director->setCanvas(&target->canvas());
        target->beginFrame({10, 10, 10, 255});
        director->render();
        director->setCanvas(nullptr);
        if (const char* dir = std::getenv("SUGARY_SHOTS"))
            target->saveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    // Whether the picture near design point (x, y), y up, has the colour.
    ::testing::AssertionResult shows(float x, float y, Rgb want, const char* what) {
        platform::Color4B c = target->pixelAt(int(x), int(911 - y));
        if (std::abs(c.r - want.r) <= 45 && std::abs(c.g - want.g) <= 45 && std::abs(c.b - want.b) <= 45)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << ": (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") at " << x << "," << y;
    }

    std::unique_ptr<platform::SdlOffscreen> target;
};

}  // namespace playtest
