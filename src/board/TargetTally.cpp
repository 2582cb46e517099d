/*
 * Credits one cleared element to the first slot whose target counts it, then stops.
 */
#include "board/TargetTally.h"

#include "play/GameLayer.h"

TargetTally* g_pTargetTally = nullptr;

void TargetTally::count(int id, int special) {
    for (int i = 0; i < slots && i < kSlots; ++i) {
        if (GameLayer::targetCounts(kind[i], id, special)) {
            ++got[i];
            return;
        }
    }
}
