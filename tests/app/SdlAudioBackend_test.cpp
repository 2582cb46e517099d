// The SDL audio backend: with a device, a missing sound file still plays its generated
// stand-in; without a device everything is silent and nothing fails.
#include "platform/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

using namespace platform;

namespace {

class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() {
        unsetenv("SDL_AUDIODRIVER");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST(SdlAudioBackend, MissingEffectFilePlaysItsGeneratedSound) {
    AudioDriver driver("dummy");
    SdlAudioBackend audio;
    ASSERT_FALSE(audio.isSilent()) << "the dummy driver is a device";
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A generated sound is short: on a busy machine it may be over before it is counted, so a
    // finished one counts as played.
    static std::atomic<int> finished;
    finished = 0;
    Mix_ChannelFinished([](int) { ++finished; });
    auto playedSoFar = [] {  // playing or over, read while no sound ends in between
        for (;;) {
            int over = finished, playing = Mix_Playing(-1);
            if (over == finished) return playing + over;
        }
    };
    audio.playEffect("", 11);                              // no file at all
    audio.playEffect("/no/such/sound/SG_merge_3.mp3", 3);  // a file that is not there
    EXPECT_EQ(playedSoFar(), 2);
    audio.playEffect("", 15);  // an id with no sound
    EXPECT_EQ(playedSoFar(), 2);
    Mix_ChannelFinished(nullptr);
}

TEST(SdlAudioBackend, WithoutADeviceEverythingIsQuietAndNothingFails) {
    AudioDriver driver("no-such-driver");
    SdlAudioBackend audio;
    EXPECT_TRUE(audio.isSilent());
    audio.preloadMusic("/no/such/music.mp3");
    audio.playMusic("/no/such/music.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic();
    audio.setMusicVolume(2);
    audio.playEffect("", 13);
    audio.setEffectsVolume(-1);
    EXPECT_TRUE(audio.isSilent()) << "a failed device is not retried into a half-open state";
}

}  // namespace
