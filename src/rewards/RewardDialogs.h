// Hands the map the dialogs of this folder that its bars open: buy lives, the two shops, the
// lucky wheel, the backpack, and the daily ones (sign-in, daily quests, star rewards, daily gift).
#pragma once

void installRewardDialogs();
