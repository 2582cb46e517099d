// SoundSynth: the short sounds played in place of missing sound files, one per effect id, so
// the board is audible before real sounds exist: the merge sounds 1 to 9 rise in pitch with
// the cascade, a swap is a soft click, a refused swap an error buzz, blasts a noisy boom,
// and every other id a short tone of its own pitch. Mono, signed 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class SynthVoice { Tone, Click, Buzz, Boom, Silence };

// The voice and base pitch (Hz) used for an effect id.
SynthVoice voiceForEffect(int effectId);
float pitchForEffect(int effectId);

std::vector<int16_t> synthesizeEffect(int effectId, int sampleRate);

}  // namespace platform
