// TriedScreen: the screen the board reports to while a move is only tried. Nothing reaches the
// play screen: the cleared elements that a target counts are tallied, by the same rule and
// into the same first slot as the play screen would send them flying to.
#pragma once

#include "board/BoardScreen.h"
#include "play/GameLayer.h"

class TriedScreen : public BoardScreen {
public:
    static constexpr int kSlots = 5;  // target slots of a level

    // shown: the board still makes its pictures and sounds (a try stepped on the screen, the
    // reference of the unseen one); false: it plays unseen.
    TriedScreen(const GameLayer& screen, bool shown) : m_slots(screen.m_nTargetCount), m_shown(shown) {
        for (int k = 0; k < kSlots; ++k) m_kind[k] = screen.m_nTargetKind[k];
    }
    void targetCleared(int, int id, int special, int) override {
        for (int k = 0; k < m_slots && k < kSlots; ++k) {
            if (GameLayer::targetCounts(m_kind[k], id, special)) {
                ++got[k];
                return;
            }
        }
    }
    bool showsBoard() const override { return m_shown; }

    int got[kSlots] = {0, 0, 0, 0, 0};  // collected per target slot

private:
    int m_slots;
    bool m_shown;
    int m_kind[kSlots] = {0, 0, 0, 0, 0};
};
