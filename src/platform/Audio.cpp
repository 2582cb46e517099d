/*
 * Keeps the one current audio backend behind Audio and implements the default one, whose methods
 * append each call as a line of text to m_calls.
 */
#include "platform/Audio.h"

#include <cstdio>

namespace platform {

namespace {
// Returned by reference so that setBackend() can replace the pointer in place.
std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    return backend;
}

std::string volumeText(float v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    m_calls.push_back("playMusic " + path + (loop ? " loop=1" : " loop=0"));
}

void RecordingAudioBackend::setMusicVolume(float v) {
    m_calls.push_back("setMusicVolume " + volumeText(v));
}

void RecordingAudioBackend::playEffect(const std::string& path, int effectId) {
    m_calls.push_back("playEffect " + path + " id=" + std::to_string(effectId));
}

void RecordingAudioBackend::setEffectsVolume(float v) {
    m_calls.push_back("setEffectsVolume " + volumeText(v));
}

AudioBackend* Audio::backend() {
    return current().get();
}

// Null installs a fresh recorder, so backend() never returns null. The previous backend is
// destroyed, which invalidates pointers obtained from backend() earlier.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

}  // namespace platform
