// Shared set-up for engine tests: a fresh director with a running scene on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"

namespace enginetest {

// One frame at 60 frames a second, so frames(120) moves the virtual clock by 2 s.
constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Director::reset();
        // Virtual time is on before the scene is created and run, so nothing the scene does at its
        // start sees real time.
        platform::Clock::useVirtual(1000);
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The reverse of SetUp: the director is reset while the clock is still virtual, and only
        // then does real time come back.
        platform::Director::reset();
        platform::Clock::useReal();
    }
    void frames(int n) { platform::Director::getInstance()->stepFrames(n, kFrame); }

    // A plain pointer that the fixture never releases; each SetUp fills it with a new scene.
    platform::Scene* scene = nullptr;
};

// Points the resource root (and search paths) somewhere else while alive, then puts the
// game's own back.
class ResourceRootOverride {
public:
    ResourceRootOverride(const std::string& root, const std::vector<std::string>& searchPaths) {
        platform::FileUtils* files = platform::FileUtils::getInstance();
        // Both old values are read before either is changed, so the destructor puts back the state
        // from before the override.
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        files->setResourceRoot(root);
        files->setSearchPaths(searchPaths);
    }
    ~ResourceRootOverride() {
        platform::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        platform::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }
    // A copy would put the saved values back a second time, at its own end.
    ResourceRootOverride(const ResourceRootOverride&) = delete;
    ResourceRootOverride& operator=(const ResourceRootOverride&) = delete;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

inline std::string readTextFile(const std::string& path) {
    // Binary mode hands back the bytes as stored, line endings included. A file that can't be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void writeTextFile(const std::string& path, const std::string& text) {
    // Old contents are dropped, and the stream closes on return, so a caller can read the file
    // straight away.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace enginetest
