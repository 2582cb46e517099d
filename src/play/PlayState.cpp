// Definitions of the play flags, at their values on a fresh start.
#include "play/PlayState.h"

GAME_MODE g_GameMode = GAME_MODE_BOSS;  // 0, as at process start; the map sets it before a level
