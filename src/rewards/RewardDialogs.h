// Hands the map the dialogs of this folder that its bars open (buy lives, the two shops, the
// lucky wheel, the backpack). Map dialogs still missing from the game (sign-in, daily quests,
// star rewards, daily gift) open a placeholder panel that says so, unless their own dialog
// has already installed itself.
#pragma once

void installRewardDialogs();
