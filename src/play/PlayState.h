// Process-wide state of the level being played: its mode and the three play flags that the
// play screen and the board both consult before taking a touch or a swap. Never stored;
// reset when the process starts. The score of the play, g_nScore, lives with the player's
// globals in shell/PlayerState.h.
#pragma once

// Mode of a level: a normal level or a boss level, chosen by the map from the map file.
enum GAME_MODE : int {
    GAME_MODE_NORMAL = -1,
    GAME_MODE_BOSS = 0,
};

extern GAME_MODE g_GameMode;  // mode of the chosen level; 0 at start until the map sets it
extern bool g_GamePause;      // touches ignored and pause refused (intro, pause dialog, shops, a win)
extern bool g_GameOver;       // the level has ended: touches and pause refused
extern bool no_moves_flag;    // the move counter reached 0: the board refuses swaps
