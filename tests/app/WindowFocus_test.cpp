// The desktop window tells the game when it is minimised or loses the focus and when it has
// the focus again (SDL's window events, on SDL's display-less video driver); the mixer's
// effects pause and go on with it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/SdlAudioBackend.h"
#include "platform/SdlWindow.h"

using namespace platform;

namespace {

class DummyDrivers {
public:
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The next test starts from SDL as it found it (the window and the mixer are gone by then).
    ~DummyDrivers() {
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(WindowFocus, MinimisingOrLosingTheFocusAndGettingItBackReachTheGame) {
    DummyDrivers drivers;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open("sugary", 512, 911, error);
    if (!window) GTEST_SKIP() << "no window on the dummy video driver: " << error;
    std::vector<bool> heard;
    window->setFocusHandler([&](bool focused) { heard.push_back(focused); });
    struct Case {
        Uint8 event;
        std::vector<bool> heard;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {false}},
        {SDL_WINDOWEVENT_MINIMIZED, {false}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {true}},
        {SDL_WINDOWEVENT_MOVED, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        pushWindowEvent(c.event);
        EXPECT_TRUE(window->pumpEvents());
        EXPECT_EQ(heard, c.heard) << "window event " << int(c.event);
    }
}

TEST(WindowFocus, HeldEffectsStopSoundingAndGoOn) {
    DummyDrivers drivers;
    SdlAudioBackend audio;
    if (audio.isSilent()) GTEST_SKIP() << "no dummy audio device";
    // SDL_mixer marks a held channel with the tick count, so a pause in SDL's very first
    // millisecond would not hold: the game pauses long after start-up.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Resume(-1);
    audio.playEffect("", 47);  // a generated sound on a free channel
    audio.pauseAllEffects();
    if (Mix_Playing(-1) == 0) GTEST_SKIP() << "the sound was over before it could be held";
    EXPECT_EQ(Mix_Paused(-1), Mix_Playing(-1)) << "every sounding channel is held";
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    Mix_HaltChannel(-1);
}

}  // namespace
