// SdlAudioBackend: music and effects through SDL2_mixer. A file that exists is played; a
// missing effect plays its generated sound (SoundSynth) instead, and missing music stays
// quiet. Without an audio device the backend is silent and says so once; nothing fails.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    bool isSilent() const { return !m_open; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path, int effectId) override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    Mix_Chunk* fileChunk(const std::string& path);
    Mix_Chunk* generatedChunk(int effectId);

    bool m_open = false;
    int m_rate = 44100;
    int m_channels = 2;
    float m_effectsVolume = 1;
    std::map<std::string, Mix_Chunk*> m_files;  // none when the file would not load
    std::map<int, Mix_Chunk*> m_generated;
    std::map<int, std::vector<int16_t>> m_generatedSamples;  // the chunks point into these
    std::map<std::string, Mix_Music*> m_music;
    Mix_Music* m_playing = nullptr;
};

}  // namespace platform
