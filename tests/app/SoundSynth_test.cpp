// The generated stand-in sounds: heard as different sounds per effect, with the cascade's
// merge sounds rising in pitch.
#include "platform/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace platform;

namespace {

constexpr int kRate = 22050;

// Pitch estimated from the samples themselves: sign changes per second / 2.
double measuredPitch(const std::vector<int16_t>& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (double(s.size()) / kRate);
}

TEST(SoundSynth, MergeSoundsRiseInPitchWithTheCascade) {
    double previous = 0;
    for (int id = 1; id <= 9; ++id) {
        std::vector<int16_t> s = synthesizeEffect(id, kRate);
        ASSERT_FALSE(s.empty()) << id;
        double pitch = measuredPitch(s);
        EXPECT_GT(pitch, previous * 1.05) << "merge " << id << " is not higher than merge " << id - 1;
        previous = pitch;
    }
}

TEST(SoundSynth, SwapErrorAndBlastAreDifferentKindsOfSound) {
    EXPECT_EQ(voiceForEffect(11), SynthVoice::Click);  // a piece is picked up and swapped
    EXPECT_EQ(voiceForEffect(55), SynthVoice::Buzz);   // a refused swap
    EXPECT_EQ(voiceForEffect(10), SynthVoice::Boom);   // a blaster fires
    EXPECT_EQ(voiceForEffect(13), SynthVoice::Boom);   // a bomb
    std::vector<int16_t> click = synthesizeEffect(11, kRate), buzz = synthesizeEffect(55, kRate),
                         boom = synthesizeEffect(13, kRate);
    EXPECT_LT(click.size(), buzz.size()) << "a click is short";
    EXPECT_LT(measuredPitch(buzz), measuredPitch(click) / 4) << "an error buzz is low";
}

TEST(SoundSynth, EveryPlayableIdHasAShortSoundOfItsOwnAndEmptyIdsAreSilent) {
    std::set<std::vector<int16_t>> seen;
    for (int id = 0; id <= 56; ++id) {
        std::vector<int16_t> s = synthesizeEffect(id, kRate);
        if (id == 15 || id == 16) {
            EXPECT_TRUE(s.empty()) << id << " plays nothing";
            continue;
        }
        ASSERT_FALSE(s.empty()) << id;
        EXPECT_LE(s.size(), size_t(kRate / 2)) << id << " is longer than half a second";
        EXPECT_TRUE(seen.insert(s).second) << id << " sounds like another id";
    }
    EXPECT_TRUE(synthesizeEffect(57, kRate).empty());
    EXPECT_TRUE(synthesizeEffect(-1, kRate).empty());
    EXPECT_TRUE(synthesizeEffect(1, 0).empty());
}

}  // namespace
