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
    // Each hit first breaks the overlay over the bomb; a vine that grew over it in its last
    // turn may take several.
    for (CandyBlock* bomb : platform::Vector<CandyBlock>(b->bombsAtZero))
        for (int hit = 0; hit < 12 && g_pCandys->contains(bomb); ++hit) b->deleteCandy(bomb);
    b->bombsAtZero.clear();
    b->monsterEscaped = b->bombExploded = false;
    g_GameOver = false;
}

}  // namespace boardtest
