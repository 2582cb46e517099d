// GameApp's sound: effects and music by id through the platform's audio engine, with the
// music and effects switches. The music is a small machine: no track (-1) or playing id k;
// only another playBGM or stopBGM changes it, so screens that ask for the running track
// again (the map after the home screen) keep it going without a restart.
#include <cstdlib>
#include <string>

#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using platform::Audio;

namespace {

// The file to hand to the engine: its full path, or the name itself when it is missing so
// that a backend with generated sounds can still play something for the id.
std::string resolved(const char* name) {
    std::string full = platform::FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

}  // namespace

void GameApp::soundInit(int i) {
    m_bAudioEngine = true;
    if (i >= 0 && i < kPreloadCount) {
        Audio::backend()->preloadMusic(resolved(preloadFile(i)));
        return;
    }
    if (i >= kPreloadCount) {
        Audio::backend()->stopMusic();
        Audio::backend()->setMusicVolume(0.7f);
        Audio::backend()->setEffectsVolume(1.0f);
        m_nCurrentBGM = -1;
    }
}

void GameApp::playEff(_EFFECT_ID id) {
    // An effect asked for while the sound is held would sound in the background.
    if (!m_bEffEnable || m_bSoundPaused) return;
    const char* file = effectFile(id);
    if (!*file) return;
    Audio::backend()->playEffect(resolved(file), id);
}

void GameApp::playBGM(_BGM_ID id, bool loop) {
    if (!m_bBGMEnable || id == m_nCurrentBGM) return;
    stopBGM();
    // The level track is drawn every time the level music starts afresh.
    const char* file = musicFile(id, id == kMusicLevel ? lrand48() : 0);
    m_nCurrentBGM = id;
    if (!*file) return;
    Audio::backend()->playMusic(resolved(file), loop);
    if (m_bSoundPaused) Audio::backend()->pauseMusic();  // it starts when the sound comes back
}

void GameApp::stopBGM() {
    if (m_bAudioEngine && m_nCurrentBGM >= 0) Audio::backend()->stopMusic();
    m_nCurrentBGM = -1;
}

void GameApp::setBGMEnable(bool enable) {
    if (enable == m_bBGMEnable) return;
    m_bBGMEnable = enable;
    if (!enable) stopBGM();
}

// A video over the game and the game leaving the screen both hold the music and the
// effects; the sound comes back only when neither holds it any more.
void GameApp::setAllMusicAndSound(bool play) {
    if (!m_bAudioEngine || !m_bBGMEnable) return;
    m_bPausedForVideo = !play;
    holdSound();
}

void GameApp::enterBackground() {
    m_bInBackground = true;
    holdSound();
}

void GameApp::enterForeground() {
    m_bInBackground = false;
    holdSound();
}

void GameApp::holdSound() {
    const bool hold = m_bPausedForVideo || m_bInBackground;
    if (hold == m_bSoundPaused) return;
    m_bSoundPaused = hold;
    if (hold) {
        if (m_bBGMEnable) Audio::backend()->pauseMusic();
        Audio::backend()->pauseAllEffects();
    } else {
        if (m_bBGMEnable) Audio::backend()->resumeMusic();
        Audio::backend()->resumeAllEffects();
    }
}

void playEffect(_EFFECT_ID id) {
    if (g_App) g_App->playEff(id);
}

void playMusic(_BGM_ID id, bool loop) {
    if (g_App) g_App->playBGM(id, loop);
}
