// Random play for the board tests: a random swap that the swap rule accepts, played through
// the board's touch handlers, and a check that the board came to rest afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "BoardHarness.h"

namespace boardtest {

// A swap the rule does not refuse, preferring one that does something (a line, a
// combination, a colour wipe); false when there is none. Every such swap is equally likely.
inline bool pickSwap(BoardHarness& h, int* col, int* row, int* dir) {
    GameBoard* b = h.board();
    int found = 0;
    for (int pos = 0; pos < GameBoard::kCells; ++pos) {
        if (b->isHole(pos)) continue;
        for (int d = 1; d <= 4; ++d) {
            int r = b->canSwapCandy(pos, d, 0);
            CandyBlock* a = b->getCandy(pos);
            CandyBlock* other = b->getCandy(GameBoard::getPos(pos, d));
            bool wipeSwap = r == 0 && a && other && (a->getIndex() == 24 || other->getIndex() == 24);
            if (r <= 0 && !wipeSwap) continue;
            if (lrand48() % ++found == 0) *col = pos % 11, *row = pos / 11, *dir = d;
        }
    }
    return found > 0;
}

// The turn is closed, nothing moves or blinks, no timed sequence runs, and every element
// stands alone in its cell at its resting place.
inline ::testing::AssertionResult eachElementAtRest(BoardHarness& h) {
    GameBoard* b = h.board();
    if (b->turnActive != 0) return ::testing::AssertionFailure() << "the turn is still open";
    if (b->loopRunning) return ::testing::AssertionFailure() << "a timed sequence still runs";
    std::set<int> cells;
    for (CandyBlock* c : *g_pCandys) {
        int pos = c->getPos();
        if (pos < 0 || pos >= GameBoard::kCells) continue;
        if (!cells.insert(pos).second) return ::testing::AssertionFailure() << "two elements in cell " << pos;
        if (c->bombBlinking) return ::testing::AssertionFailure() << "a bomb still blinks in cell " << pos;
        if (c->isGoing) return ::testing::AssertionFailure() << "a piece still moves in cell " << pos;
        if (c->getPosition() != CandyBlock::restingPosition(pos))
            return ::testing::AssertionFailure() << "the piece of cell " << pos << " is off its place";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace boardtest
