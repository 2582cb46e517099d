// Process-wide state of the level being played: its mode, and (from board/PlayedLevel.h) the
// three play flags that the play screen and the board both consult before taking a touch or a
// swap, and the score. Never stored; reset when the process starts.
#pragma once

#include "board/PlayedLevel.h"

// Mode of a level: a normal level or a boss level, chosen by the map from the map file.
enum GAME_MODE : int {
    GAME_MODE_NORMAL = -1,
    GAME_MODE_BOSS = 0,
};

extern GAME_MODE g_GameMode;  // mode of the chosen level; 0 at start until the map sets it
// g_GamePause, g_GameOver and no_moves_flag: board/PlayedLevel.h
