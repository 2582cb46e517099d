// Backpack: what the player owns, opened from the map's backpack panel. Labels 1 to 3 are the
// pre-level boosters, 4 to 8 the in-game boosters. No back key: it closes by its button.
#pragma once

#include "rewards/DialogFrame.h"

class Backpack : public DialogFrame {
public:
    static Backpack* create();
    bool init() override;
};
