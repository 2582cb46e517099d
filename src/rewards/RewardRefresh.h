// What every dialog does after it changes coins, lives or boosters: the screens beneath
// show the new values at once, and the save keeps them even if the game is closed right
// after (a purchase must never be lost).
#pragma once

// Writes every stored global now (nothing without an application object, as in tests of a
// dialog alone).
void saveProgressNow();
// The map's coin counter counts to g_nCoin; in a level the level's counters restart.
void refreshCoinDisplays();
// The map's life label, icon and timer show g_nLife and g_nTime now.
void refreshLifeDisplays();
// A level is being played (the play screen exists).
bool levelInPlay();
