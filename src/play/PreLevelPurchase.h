// The intro dialog's rules for choosing pre-level boosters, without the dialog: which boosters
// can be chosen, when coins must cover an empty one, and the purchase made as the level starts.
// The lab and the tests choose boosters through these, as a player would in the dialog.
#pragma once

// Whether pre-level booster p is unlocked for the level being chosen (the dialog shows its
// button): unlocked earlier, or the newest level is above its unlock level.
bool isPreLevelBoosterOffered(int p);
// Whether choosing pre-level booster p keeps the coins at or above 0 when the level starts:
// it is in stock, or the coins cover it together with the other empty boosters already
// selected. The intro dialog opens the coin shop instead when they do not.
bool preLevelBoosterAffordable(int p);
// Selects pre-level booster p as its button would: refused (false) when it is locked, or when
// its stock is empty and the coins do not cover it together with the other empty boosters
// already selected (the coins never go below 0 when the level starts). Selecting one that is
// already selected keeps it selected.
bool selectPreLevelBooster(int p);
// Coins can change between a selection and the start (a refill of lives, a purchase): the
// selected boosters with an empty stock that the coins no longer cover together are
// deselected, in the order 0, 1, 2 (the first ones kept). Returns the boosters deselected,
// one bit each (bit p for booster p).
int deselectUnaffordablePreLevelBoosters();
// The start of the level: every selected booster with an empty stock is bought with coins;
// one the coins no longer cover is deselected first, so the coins never go below 0.
void buySelectedPreLevelBoosters();
