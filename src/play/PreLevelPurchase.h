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
// The start of the level: every selected booster with an empty stock is bought with coins.
void buySelectedPreLevelBoosters();
