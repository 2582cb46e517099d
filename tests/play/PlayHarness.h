// Test helpers for the play screen: a fixture level opened on the play screen as the level
// intro opens it, with a fresh in-memory store, the player's defaults, the substitute host and
// a recording audio backend, and frames stepped on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/BoardSession.h"
#include "board/GameBoard.h"
#include "host/SubstituteHost.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "play/GameLayer.h"
#include "play/ScreenPlay.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace playtest {

// A fixture level by name; an absolute path (a shipped level) as it stands.
inline std::string fixturePath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return std::string(SUGARY_FIXTURES) + "/levels/" + name;
}

class PlayHarness {
public:
    PlayHarness() {
        platform::KeyValueStore::setInstance(std::make_unique<platform::MemoryStore>());
        resetPlayerState();
        m_app = std::make_unique<GameApp>();
        m_app->loadSetting();
        g_App = m_app.get();
        auto audio = std::make_unique<platform::RecordingAudioBackend>();
        m_audio = audio.get();
        platform::Audio::setBackend(std::move(audio));
        m_host = SubstituteHost::install(HostOptions{});
    }
    ~PlayHarness() {
        m_play.reset();
        g_App = nullptr;
        platform::Audio::setBackend(nullptr);
    }

    // Opens the fixture as level `levelNumber`; the store's highest unlocked level is that
    // level (or `available`), as when the player chose it on the map.
    bool start(const std::string& fixture, int levelNumber = 10, long seed = 1, int available = 0) {
        BoardSession::seed(seed);
        g_nAvailableLevelIndex = available > 0 ? available : levelNumber;
        m_play = std::make_unique<ScreenPlay>();
        m_play->setGameMode(m_mode);
        std::string error;
        bool ok = m_play->start(fixturePath(fixture), levelNumber, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Starts and waits until the first swap can be made.
    bool startPlaying(const std::string& fixture, int levelNumber = 10, long seed = 1) {
        if (!start(fixture, levelNumber, seed)) return false;
        ScreenPlay::State state;
        return m_play->waitUntilIdle(30, &state) && state == ScreenPlay::State::Playing;
    }

    // The mode the next start() plays in (normal unless set).
    void setGameMode(GAME_MODE mode) { m_mode = mode; }
    ScreenPlay& play() { return *m_play; }
    GameLayer* screen() const { return m_play->screen(); }
    GameBoard* board() const { return m_play->board(); }
    ScreenPlay::State settle(float seconds = 60) {
        ScreenPlay::State state = ScreenPlay::State::Busy;
        m_play->waitUntilIdle(seconds, &state);
        return state;
    }
    // Times sound effect `id` was asked for since the last clear.
    int soundCount(int id) const {
        std::string call = " id=" + std::to_string(id);
        return static_cast<int>(
            std::count_if(m_audio->calls().begin(), m_audio->calls().end(), [&](const std::string& c) {
                return c.size() >= call.size() && c.compare(c.size() - call.size(), call.size(), call) == 0;
            }));
    }
    void clearSounds() { m_audio->clear(); }

private:
    std::unique_ptr<GameApp> m_app;
    std::shared_ptr<SubstituteHost> m_host;
    platform::RecordingAudioBackend* m_audio = nullptr;
    std::unique_ptr<ScreenPlay> m_play;
    GAME_MODE m_mode = GAME_MODE_NORMAL;
};

}  // namespace playtest
