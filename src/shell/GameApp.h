// GameApp: the application object. It owns the start sequence, the life timer thread and
// the copy of the player's globals (PlayerState.h) to and from the key-value store.
//
// loadSetting runs once at start, before the timer thread; saveSetting writes every stored
// global and flushes, as one transaction, whenever a screen that changes progress is left,
// when the home screen quits, and when the application object is destroyed.
//
// Start sequence (start()), in order; the steps marked "later" belong to the screens and
// the desktop front end and are added as those land:
//   1. g_App = this                     5. loadSetting()
//   2. the window (the front end's)     6. srand48(time)
//   3. the 512 by 911 design screen     7. life timer thread
//   4. "csb_ui_glen" search path        8. texture key (none: our textures are plain)
//   9. the loading scene: the front end runs LoadScene::createScene() (GameStart.h)
#pragma once

#include "shell/LifeTimer.h"
#include "shell/SoundFiles.h"

constexpr int VIRT_WIDTH = 512;   // design screen width
constexpr int VIRT_HEIGHT = 911;  // design screen height

class GameApp {
public:
    GameApp();
    ~GameApp();  // stops the timer thread, then saves the progress
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs the start sequence; true when the game can run.
    bool start();

    // Fills every stored global from the store (defaults for absent keys), then the daily
    // reset, then the catch-up for the time the game was closed.
    void loadSetting();
    // Writes every stored global, the day and the save time, then flushes. False when the
    // store could not keep the save; the globals are untouched either way. A failure is
    // reported to SaveTrouble.h, which says why, shows it and keeps trying.
    bool saveSetting();

    // The music and effects switches ("BGM", "Effect").
    bool isBGMEnable() const { return m_bBGMEnable; }
    bool isEffEnable() const { return m_bEffEnable; }
    // Switching music off stops the running track; switching it on starts none.
    void setBGMEnable(bool enable);
    void setEffEnable(bool enable) { m_bEffEnable = enable; }

    // [SECTION] Sound and music (GameAppSound.cpp): every screen plays through these.
    // One loading step: i 0..59 preloads entry i of the preload table, 60 and above set the
    // volumes and leave no music running.
    void soundInit(int i);
    void playEff(_EFFECT_ID id);                           // once, when effects are on
    void playBGM(_BGM_ID id, bool loop);                   // nothing when off or already playing that id
    void stopBGM();                                        // no track afterwards
    void setAllMusicAndSound(bool play);                   // pause / resume around full-screen videos
    void enterBackground();                                // the game leaves the screen (or its focus)
    void enterForeground();                                // and comes back
    bool isSoundPaused() const { return m_bSoundPaused; }  // music and effects held
    _BGM_ID currentBGM() const { return m_nCurrentBGM; }   // -1: no track
    bool hasAudioEngine() const { return m_bAudioEngine; }

    LifeTimer& lifeTimer() { return m_lifeTimer; }

private:
    bool m_bBGMEnable = true;        // music on
    bool m_bEffEnable = true;        // sound effects on
    bool m_bAudioEngine = false;     // the audio engine was set up by the first soundInit
    _BGM_ID m_nCurrentBGM = -1;      // the music id playing; -1 none
    bool m_bPausedForVideo = false;  // a full-screen video plays over the game
    bool m_bInBackground = false;    // the game is off the screen or has lost the focus
    bool m_bSoundPaused = false;     // music and effects are held (either of the two)
    void holdSound();                // applies the two flags above
    LifeTimer m_lifeTimer;
};

// The application's effect and music players, for screens that may run without an
// application object (tests build screens alone): nothing happens when there is none.
void playEffect(_EFFECT_ID id);
void playMusic(_BGM_ID id, bool loop);
