// Test helpers for obstacles: what the play screen's continue does after a monster escaped or
// a time bomb went off (the escaped monsters leave, the bombs at zero are cleared, the level
// goes on), so long random plays can carry on past a lost level.
#pragma once

#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "play/PlayState.h"

namespace boardtest {

inline void continueAfterFailure(GameBoard* b) {
    if (!b->monsterEscaped && !b->bombExploded) return;
    for (CandyBlock* m : b->escapedMonsters) m->removeFromParent();
    b->escapedMonsters.clear();
    for (CandyBlock* bomb : platform::Vector<CandyBlock>(b->bombsAtZero)) {
        bool masked = b->getMask(bomb->getPos()) != nullptr;
        b->deleteCandy(bomb);
        if (masked) b->deleteCandy(bomb);
    }
    b->bombsAtZero.clear();
    b->monsterEscaped = b->bombExploded = false;
    g_GameOver = false;
}

}  // namespace boardtest
