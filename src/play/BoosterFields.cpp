/*
 * Builds a run of JSON members from the global booster stocks and, in boss mode, the screen's boss
 * state; the leading comma lets it follow earlier members.
 */
#include "play/BoosterFields.h"

#include <cstdio>

#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "shell/PlayerState.h"

std::string boosterMembers(GameLayer* screen) {
    std::string out = ",\"boosters\":[";
    for (int i = 0; i < kInGameBoosterCount; ++i) out += (i ? "," : "") + std::to_string(g_nBoosterCount[i]);
    out += "],\"pre_boosters\":[";
    for (int p = 0; p < kPreLevelBoosterCount; ++p)
        out += (p ? "," : "") + std::to_string(g_nBoosterBFCount[p]);
    out += "]";
    // A null screen is allowed and leaves out just the boss members.
    if (screen && screen->m_nGameMode == GAME_MODE_BOSS) {
        char left[32];
        snprintf(left, sizeof left, "%.4f", screen->bossHealthLeft());
        out += std::string(",\"boss_defeated\":") + (screen->isBossDefeated() ? "true" : "false") +
               ",\"boss_left\":" + left;
    }
    return out;
}
