// The level being played: the few process-wide facts that the board and the screen above it
// both read and write. Declared here, at the lowest layer that uses them, so that the board
// needs nothing from the screens; shell/PlayerState.h and play/PlayState.h include this.
// Never stored; reset when the process starts and when a level is set up.
#pragma once

extern int g_nLevelIndex;   // 1-based number of the level chosen on the map or being played
extern int g_nScore;        // score of the level being played
extern bool g_GamePause;    // touches ignored and pause refused (intro, pause dialog, shops, a win)
extern bool g_GameOver;     // the level has ended: touches and pause refused
extern bool no_moves_flag;  // the move counter reached 0: the board refuses swaps
