/*
 * Turns music ids into file names for the audio backend; starting respects the music switch once
 * the application exists, while stopping ignores it.
 */
#include "play/PlayMusic.h"

#include <string>

#include "platform/Audio.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

void playMusic(int musicId, bool loop) {
    if (g_App && !g_App->isBGMEnable()) return;
    platform::Audio::backend()->playMusic("Sugary_glen/music/music_" + std::to_string(musicId) + ".mp3",
                                          loop);
}

void stopMusic() {
    platform::Audio::backend()->stopMusic();
}
