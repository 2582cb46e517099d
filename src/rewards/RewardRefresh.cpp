/*
 * Pushes changed values to the save and to whichever screens exist, skipping an absent one, so
 * dialogs can call these functions on the map or in a level.
 */
#include "rewards/RewardRefresh.h"

#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

void saveProgressNow() {
    if (g_App) g_App->saveSetting();
}

void refreshCoinDisplays() {
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    if (GameLayer* level = GameLayer::getInstance()) level->startUpdate();
}

void refreshLifeDisplays() {
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->updateLife(0);
}

bool levelInPlay() {
    return GameLayer::getInstance() != nullptr;
}
