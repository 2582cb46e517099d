/*
 * Keeps every loaded sound in a map, so each is read or synthesized once and reused until the
 * destructor frees it. The constructor sets m_open only after the device and its format are
 * accepted, and calls that reach the mixer do nothing while it is false. An effect is looked for
 * first as a file, then as a generated chunk, and is given the current effects volume just before
 * it plays.
 */
#include "platform/SdlAudioBackend.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/SoundSynth.h"

namespace platform {

namespace {
bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning("audio: no device (%s); playing silently", SDL_GetError());
        return;
    }
    Uint16 format = 0;
    // Generated effects are handed over as raw 16-bit samples, so no other format will do.
    if (Mix_QuerySpec(&m_rate, &format, &m_channels) == 0 || format != AUDIO_S16SYS) {
        logWarning("audio: unexpected device format; playing silently");
        Mix_CloseAudio();
        return;
    }
    Mix_AllocateChannels(16);
    m_open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!m_open) return;
    // Playback stops before the chunks and tracks it reads from are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [p, c] : m_files)
        if (c) Mix_FreeChunk(c);
    for (auto& [id, c] : m_generated)
        if (c) Mix_FreeChunk(c);
    for (auto& [p, m] : m_music)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    if (!m_open || !exists(path) || m_music.count(path)) return;
    // A failed load is stored as null, so it is not tried again; a path with no file is not stored
    // and may still load later.
    m_music[path] = Mix_LoadMUS(path.c_str());
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!m_open) return;
    preloadMusic(path);
    auto it = m_music.find(path);
    if (it == m_music.end() || !it->second) return;  // no track yet: quiet
    m_playing = it->second;
    // Here -1 repeats without end and 1 plays once, unlike Mix_PlayChannel, where 0 plays once.
    Mix_PlayMusic(m_playing, loop ? -1 : 1);
}

void SdlAudioBackend::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}
void SdlAudioBackend::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}
void SdlAudioBackend::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}
void SdlAudioBackend::stopMusic() {
    if (m_open) Mix_HaltMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    // Volume 0.5 becomes 64 of the mixer's 128.
    if (m_open) Mix_VolumeMusic(int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (m_open) fileChunk(path);
}

Mix_Chunk* SdlAudioBackend::fileChunk(const std::string& path) {
    // Checked before the map, so a file that has since been removed gives null even if its chunk
    // is loaded.
    if (!exists(path)) return nullptr;
    auto it = m_files.find(path);
    if (it != m_files.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logWarning("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
    m_files[path] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudioBackend::generatedChunk(int effectId) {
    auto it = m_generated.find(effectId);
    if (it != m_generated.end()) return it->second;
    std::vector<int16_t> mono = synthesizeEffect(effectId, m_rate);
    Mix_Chunk* chunk = nullptr;
    if (!mono.empty()) {
        std::vector<int16_t>& samples = m_generatedSamples[effectId];
        samples.reserve(mono.size() * size_t(m_channels));
        // Each mono sample is repeated for every channel: 1000 samples in stereo become 2000, or
        // 4000 bytes.
        for (int16_t s : mono) samples.insert(samples.end(), size_t(m_channels), s);
        // The mixer does not copy these samples, so the vector must stay unchanged while the chunk
        // lives.
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                  Uint32(samples.size() * sizeof(int16_t)));
    }
    m_generated[effectId] = chunk;
    return chunk;
}

void SdlAudioBackend::playEffect(const std::string& path, int effectId) {
    if (!m_open) return;
    Mix_Chunk* chunk = fileChunk(path);
    if (!chunk) chunk = generatedChunk(effectId);
    if (!chunk) return;
    Mix_VolumeChunk(chunk, int(m_effectsVolume * MIX_MAX_VOLUME));
    // Takes the first free channel; with all 16 busy the effect is dropped.
    Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
}

}  // namespace platform
