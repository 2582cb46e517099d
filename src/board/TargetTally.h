// TargetTally: the targets a move collects while it is only tried, with the play screen set
// aside (GameLayer::setAside). Cleared elements that a target counts are tallied here, by the
// same rule and into the same first slot as the screen would send them flying to.
#pragma once

struct TargetTally {
    static constexpr int kSlots = 5;
    int slots = 0;
    int kind[kSlots] = {0, 0, 0, 0, 0};
    int got[kSlots] = {0, 0, 0, 0, 0};

    void count(int id, int special);
};

// The tally of the move being tried, or none while the board is really played.
extern TargetTally* g_pTargetTally;
