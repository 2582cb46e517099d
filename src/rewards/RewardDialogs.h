// The map's daily reward dialogs, installed as the openers of its bar buttons: sign-in,
// daily gift, daily quests and star rewards. Each dialog can also be opened straight from
// code with its class's create() and an addChild at DialogFrame::kMapZOrder.
#pragma once

void installRewardDialogs();
