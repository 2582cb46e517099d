// Audio: one music channel and fire-and-forget sound effects, behind a backend. The null
// backend records what was asked of it (for tests and headless runs); the SDL2 backend plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) {}
    virtual void playMusic(const std::string& path, bool loop) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void stopMusic() {}
    virtual void setMusicVolume(float volume) {}  // 0..1
    virtual void preloadEffect(const std::string& path) {}
    // `effectId` lets a backend without the file generate a sound of its own for the id.
    virtual void playEffect(const std::string& path, int effectId) {}
    virtual void setEffectsVolume(float volume) {}
    virtual void pauseAllEffects() {}   // the effects sounding now hold where they are
    virtual void resumeAllEffects() {}  // and go on
};

// Every call, in order, as text ("playMusic path loop=1"); for tests.
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& path) override { m_calls.push_back("preloadMusic " + path); }
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override { m_calls.push_back("pauseMusic"); }
    void resumeMusic() override { m_calls.push_back("resumeMusic"); }
    void stopMusic() override { m_calls.push_back("stopMusic"); }
    void setMusicVolume(float v) override;
    void preloadEffect(const std::string& path) override { m_calls.push_back("preloadEffect " + path); }
    void playEffect(const std::string& path, int effectId) override;
    void setEffectsVolume(float v) override;
    void pauseAllEffects() override { m_calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { m_calls.push_back("resumeAllEffects"); }
    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    std::vector<std::string> m_calls;
};

class Audio {
public:
    static AudioBackend* backend();  // never none: a recording one by default
    static void setBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace platform
