// Shared set-up for the screen tests: the game's assets, an empty in-memory store, the
// virtual clock at noon, an application object (settings, sound) without its timer thread,
// a recording audio backend and the player's globals at their start values. Screens are
// put on the director and time passes only by stepping frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "DataListsTest.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/Menu.h"
#include "play/PlayState.h"
#include "play/PreLevelBoosters.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

namespace shelltest {

constexpr float kFrame = 1.f / 60.f;

// Files are found first under the fixtures' data root (its levels and data files), then among
// the game's own assets and layouts.
inline void useFixtureData() {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setResourceRoot(std::string(SUGARY_FIXTURES) + "/data/root");
    files->setSearchPaths(
        {platform::defaultResourceRoot(), platform::defaultResourceRoot() + "/csb_ui_glen"});
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Director::reset();
        platform::Clock::useVirtual(1797940800);  // 22 December 2026
        platform::KeyValueStore::useMemoryBackend();
        platform::FileUtils* files = platform::FileUtils::getInstance();
        files->setResourceRoot(platform::defaultResourceRoot());
        files->setSearchPaths({"csb_ui_glen"});
        resetPlayerState();
        isBFToolsSelect_1 = isBFToolsSelect_2 = isBFToolsSelect_3 = 0;
        g_GameMode = GAME_MODE_NORMAL;
        auto backend = std::make_unique<platform::RecordingAudioBackend>();
        audio = backend.get();
        platform::Audio::setBackend(std::move(backend));
        app = std::make_unique<GameApp>();
        g_App = app.get();
        app->soundInit(60);  // the audio set-up that loading ends with
        audio->clear();
        for (MapDialog d : {MapDialog::BuyLives, MapDialog::Shop, MapDialog::Spin, MapDialog::SignIn,
                            MapDialog::Today, MapDialog::Star, MapDialog::Daily, MapDialog::Backpack})
            LevelLayer::setDialogOpener(d, {});
    }
    void TearDown() override {
        platform::Director::reset();
        app.reset();
        g_App = nullptr;
        platform::Audio::setBackend(nullptr);
        resetPlayerState();
        clearDataLists();
        platform::Clock::useReal();
    }

    void frames(int n) { platform::Director::getInstance()->stepFrames(n, kFrame); }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // A new map as the running scene (entered at once, no transition).
    LevelLayer* showMap() {
        platform::Director::getInstance()->runWithScene(LevelLayer::scene());
        return LevelLayer::g_levellayer;
    }

    // A touch that begins and ends on a node's centre.
    static void tap(platform::Node* node) {
        platform::Size s = node->getContentSize();
        platform::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
        auto* events = platform::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(p);
        events->dispatchTouchEnded(p);
    }
    static void pressKey(int code) {
        auto* events = platform::Director::getInstance()->getEventDispatcher();
        events->dispatchKeyPressed(code);
        events->dispatchKeyReleased(code);
    }

    int callsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : audio->calls())
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    std::unique_ptr<GameApp> app;
    platform::RecordingAudioBackend* audio = nullptr;
};

// The node's own rectangle on the screen (content size, scale and parents applied).
inline platform::Rect screenBox(platform::Node* n) {
    platform::Size size = n->getContentSize();
    platform::Vec2 a = n->convertToWorldSpace({0, 0});
    platform::Vec2 b = n->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

}  // namespace shelltest
