/*
 * Computes short sound effects as samples, without files. voiceForEffect picks the kind of sound
 * and pitchForEffect its base frequency; synthesizeEffect joins them under a fading envelope.
 * Nothing is kept between calls, so the same id and rate give the same samples, noise included.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSwapClick = 11;
constexpr int kButton = 12;
constexpr int kError = 55;

bool isBlast(int id) {
    return id == 10 || id == 13 || id == 19 || id == 26;
}

}  // namespace

SynthVoice voiceForEffect(int effectId) {
    if (effectId == 15 || effectId == 16 || effectId < 0 || effectId > 56) return SynthVoice::Silence;
    if (effectId == kSwapClick || effectId == kButton) return SynthVoice::Click;
    if (effectId == kError) return SynthVoice::Buzz;
    if (isBlast(effectId)) return SynthVoice::Boom;
    return SynthVoice::Tone;
}

float pitchForEffect(int effectId) {
    // Twelve semitones double the pitch: id 1 gives 523.25 Hz and id 7 gives 1046.5 Hz.
    if (effectId >= 1 && effectId <= 9) {
        // Two semitones per cascade step, from C5 upwards.
        return 523.25f * std::pow(2.f, float(effectId - 1) * 2 / 12);
    }
    if (effectId == kError) return 110;
    if (isBlast(effectId)) return 70;
    if (effectId == kSwapClick) return 1800;
    if (effectId == kButton) return 2400;
    // A quarter tone apart per id, so no two ids sound alike.
    return 220 * std::pow(2.f, float(effectId) / 24);
}

std::vector<int16_t> synthesizeEffect(int effectId, int sampleRate) {
    SynthVoice voice = voiceForEffect(effectId);
    if (voice == SynthVoice::Silence || sampleRate <= 0) return {};
    float seconds = voice == SynthVoice::Click ? 0.04f : voice == SynthVoice::Boom ? 0.35f : 0.18f;
    // A tone's 0.18 s at 44100 Hz make 7938 samples; a very low rate still gets one.
    int n = std::max(1, int(seconds * sampleRate));
    std::vector<int16_t> out(static_cast<size_t>(n));
    float f = pitchForEffect(effectId);
    unsigned noise = 12345u + unsigned(effectId);
    float low = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / sampleRate;
        float left = 1 - float(i) / n;
        // Ramps up over the first 4 ms (about 176 samples at 44100 Hz), since a sudden start at
        // full level would be heard as a click.
        float attack = std::min(1.f, float(i) / (0.004f * sampleRate));
        float v = 0;
        switch (voice) {
            case SynthVoice::Tone:
                v = std::sin(2 * kPi * f * t) * 0.6f + std::sin(4 * kPi * f * t) * 0.15f;
                v *= left * left;
                break;
            case SynthVoice::Click:
                v = std::sin(2 * kPi * f * t) * left * left * left;
                break;
            case SynthVoice::Buzz:
                v = (std::fmod(f * t, 1.f) < 0.5f ? 0.5f : -0.5f) *
                    (left > 0.5f || std::fmod(t, 0.09f) < 0.06f ? 1 : 0);
                v *= left;
                break;
            case SynthVoice::Boom: {
                noise = noise * 1664525u + 1013904223u;
                // The shift leaves 23 bits, so the cast cannot turn negative and white runs from
                // -1 to 0.999.
                float white = float(int(noise >> 9) % 2000 - 1000) / 1000.f;
                low += (white - low) * 0.08f;  // darker noise for a thump
                v = (low * 1.6f + std::sin(2 * kPi * f * t) * 0.5f) * left * left;
                break;
            }
            case SynthVoice::Silence:
                break;
        }
        // The boom's parts could add up to more than 1, so the sum is clamped; scaling by 26000
        // then stays inside int16_t.
        out[size_t(i)] = int16_t(std::clamp(v * attack, -1.f, 1.f) * 26000);
    }
    return out;
}

}  // namespace platform
