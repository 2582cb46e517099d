// Definitions of the facts of the level being played, at their values on a fresh start.
#include "board/PlayedLevel.h"

int g_nLevelIndex = 0;
int g_nScore = 0;
bool g_GamePause = false;
bool g_GameOver = false;
bool no_moves_flag = false;
