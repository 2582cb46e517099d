// Shared set-up for engine tests: a fresh director with a running scene on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Director.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Director::reset();
        platform::Clock::useVirtual(1000);
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        platform::Director::reset();
        platform::Clock::useReal();
    }
    void frames(int n) { platform::Director::getInstance()->stepFrames(n, kFrame); }

    platform::Scene* scene = nullptr;
};

}  // namespace enginetest
