// Long random play on a refilling board sown with every kind of special piece: after each
// turn the board must come to rest with its turn closed, every cell holding at most one
// element at its resting place, no bomb left blinking and no timed sequence left running.
// Faults here are the ones a short scripted test misses: a turn that never ends, a piece
// destroyed twice, two pieces in one cell, a blink that never finishes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "BoardHarness.h"
#include "ObstacleSupport.h"
#include "RandomPlay.h"

namespace {

using boardtest::BoardHarness;
using boardtest::pickSwap;

constexpr int kSide = 7;  // level_refill.tmx: 7 by 7, every column refills from its top

// Turns a few pieces into specials of every kind (blasters, bombs, colour wipes), pieces that
// merge, monsters and time bombs.
void sowSpecials(BoardHarness& h, int count) {
    static const int kSpecialIds[] = {50, 51, 52, 53, 55, 56, 57, 58, 62, 63, 64, 65,
                                      66, 67, 24, 24, 7,  8,  8,  10, 12, 45, 47};
    for (int i = 0; i < count; ++i) {
        CandyBlock* c = h.at(static_cast<int>(lrand48() % kSide), static_cast<int>(lrand48() % kSide));
        if (!c) continue;
        int id = kSpecialIds[lrand48() % (sizeof kSpecialIds / sizeof kSpecialIds[0])];
        c->initWithIndex(id, c->getPos());
        if (id == 24) c->runCandyAction(SPECIAL_WIPE);
    }
}

// At rest as every random play checks, and moreover no element in a hole and every cell
// filled: this board has no holes and refills every column.
::testing::AssertionResult boardAtRest(BoardHarness& h) {
    ::testing::AssertionResult rest = boardtest::eachElementAtRest(h);
    if (!rest) return rest;
    GameBoard* b = h.board();
    int filled = 0;
    for (CandyBlock* c : *g_pCandys) {
        int pos = c->getPos();
        if (pos < 0 || pos >= GameBoard::kCells) continue;
        if (b->isHole(pos)) return ::testing::AssertionFailure() << "an element in the hole " << pos;
        ++filled;
    }
    if (filled != kSide * kSide)
        return ::testing::AssertionFailure() << "only " << filled << " cells are filled";
    return ::testing::AssertionSuccess();
}

// The flat cell facts agree with the elements, and the rules worked out on them give what
// the same rules worked out on the elements give, for every cell and every swap.
::testing::AssertionResult factsAgreeWithElements(BoardHarness& h) {
    GameBoard* b = h.board();
    std::string difference;
    if (!cellFactsMatchElements(&difference)) return ::testing::AssertionFailure() << difference;
    const CellFacts& facts = cellFacts();
    std::array<uint8_t, GameBoard::kCells> keys = facts.key;
    for (int pos = 0; pos < GameBoard::kCells; ++pos) {
        CandyBlock* c = b->getCandy(pos);
        int onElements = c ? b->getCanBeBrokenCandys(c) : 0;
        if (b->lineCountsAt(facts.key, pos) != onElements)
            return ::testing::AssertionFailure() << "the line counts of cell " << pos << " differ";
        for (int dir = 1; dir <= 4; ++dir)
            for (int countMode = 0; countMode <= 1; ++countMode)
                if (b->trySwapOnFacts(facts, keys, pos, dir, countMode) !=
                    b->canSwapCandy(pos, dir, countMode))
                    return ::testing::AssertionFailure() << "the swap rule differs at cell " << pos << " dir "
                                                         << dir << " mode " << countMode;
        if (keys != facts.key) return ::testing::AssertionFailure() << "a swap trial left the keys changed";
    }
    return ::testing::AssertionSuccess();
}

TEST(BoardStress, RandomPlayWithEverySpecialAlwaysComesToRest) {
    for (long seed : {3L, 11L, 29L, 47L, 83L, 90L}) {
        SCOPED_TRACE(seed);
        BoardHarness h;
        // Levels 1 to 5: each gate of the specials a line may make.
        ASSERT_TRUE(h.load("level_refill.tmx", 1 + static_cast<int>(seed % 5), seed)) << h.lastError;
        ASSERT_TRUE(h.settle());
        for (int turn = 0; turn < 25; ++turn) {
            SCOPED_TRACE(turn);
            sowSpecials(h, 3);
            ASSERT_TRUE(h.settle());                     // a sown special may already stand in a line
            boardtest::continueAfterFailure(h.board());  // a sown monster may have climbed out
            ASSERT_TRUE(factsAgreeWithElements(h));
            int col = 0, row = 0, dir = 0;
            if (!pickSwap(h, &col, &row, &dir)) break;
            ASSERT_TRUE(h.session.waitUntilTouchable(5));
            h.swap(col, row, dir);
            ASSERT_TRUE(h.settle(120.f)) << "swap (" << col << "," << row << ") dir " << dir;
            boardtest::continueAfterFailure(h.board());
            ASSERT_TRUE(h.settle());
            ASSERT_TRUE(boardAtRest(h));
        }
    }
}

// [SECTION] Obstacles and belts

// Any swap the rule does not refuse on the whole board, preferring one that does something.
bool pickAnySwap(BoardHarness& h, int* col, int* row, int* dir) {
    GameBoard* b = h.board();
    int found = 0;
    for (int pos = 0; pos < GameBoard::kCells; ++pos)
        for (int d = 1; d <= 4; ++d) {
            if (b->canSwapCandy(pos, d, 0) <= 0) continue;
            if (lrand48() % ++found == 0) *col = pos % 11, *row = pos / 11, *dir = d;
        }
    return found > 0;
}

// The board's invariants once a turn is over, on any board shape: the turn closed, each
// playable cell holding at most one element, at its resting place, overlays and covers at most
// one per playable cell, every time bomb counting from zero up, no escaped monster on the board.
::testing::AssertionResult obstacleBoardAtRest(BoardHarness& h) {
    GameBoard* b = h.board();
    if (b->turnActive != 0) return ::testing::AssertionFailure() << "the turn is still open";
    if (b->loopRunning) return ::testing::AssertionFailure() << "a timed sequence still runs";
    std::array<int, GameBoard::kCells> pieces{}, overlays{}, covers{};
    for (CandyBlock* c : *g_pCandys) {
        int pos = c->getPos();
        if (pos < 0 || pos >= GameBoard::kCells || b->isHole(pos))
            return ::testing::AssertionFailure()
                   << "element " << c->getIndex() << " off the board at " << pos;
        if (++pieces[pos] > 1) return ::testing::AssertionFailure() << "two elements in cell " << pos;
        if (c->isGoing || c->bombBlinking)
            return ::testing::AssertionFailure() << "cell " << pos << " still moves";
        if (c->getPosition() != CandyBlock::restingPosition(pos))
            return ::testing::AssertionFailure()
                   << "the element " << c->getIndex() << " of cell " << pos << " is off its place: special "
                   << c->getSpecial() << " blink " << c->bombBlinking << " exploded " << b->bombExploded
                   << " atZero " << b->bombsAtZero.size() << " mask "
                   << (b->getMask(pos) ? b->getMask(pos)->getIndex() : 0) << " (" << c->getPositionX() << ","
                   << c->getPositionY() << ") scale " << c->getScale();
        if (isTimeBomb(c->getIndex()) && c->getTimeCount() < 0 && c->countLabel)
            return ::testing::AssertionFailure() << "a time bomb below zero in cell " << pos;
    }
    for (CandyBlock* m : *g_pMasks) {
        int pos = m->getPos();
        if (pos < 0 || pos >= GameBoard::kCells || b->isHole(pos) || ++overlays[pos] > 1)
            return ::testing::AssertionFailure() << "overlay " << m->getIndex() << " misplaced at " << pos;
    }
    for (CandyBlock* c : *g_pCovers) {
        int pos = c->getPos();
        if (pos < 0 || pos >= GameBoard::kCells || b->isHole(pos) || ++covers[pos] > 1)
            return ::testing::AssertionFailure() << "cover misplaced at " << pos;
    }
    // A cell may stay empty under an immovable element, but nothing free hangs above one.
    for (int pos = 0; pos + 11 < GameBoard::kCells; ++pos) {
        if (b->isHole(pos) || pieces[pos] != 0) continue;
        CandyBlock* above = b->getCandy(pos + 11);
        if (above && !b->isNotCanMoveCandy(above))
            return ::testing::AssertionFailure() << "a piece hangs above the empty cell " << pos;
    }
    for (CandyBlock* m : b->escapedMonsters)
        if (g_pCandys->contains(m))
            return ::testing::AssertionFailure() << "an escaped monster is on the board";
    return ::testing::AssertionSuccess();
}

TEST(BoardStress, RandomPlayOnBoardsWithEveryObstacleAndBeltAlwaysComesToRest) {
    struct Level {
        const char* file;
        int number;  // gates the specials lines may make
    };
    const Level levels[] = {
        {"stress_obstacles.tmx", 10}, {"stress_belts.tmx", 10}, {"stress_obstacles.tmx", 1}};
    for (const Level& level : levels) {
        for (long seed : {17L, 41L, 66L}) {
            SCOPED_TRACE(std::string(level.file) + " level " + std::to_string(level.number) + " seed " +
                         std::to_string(seed));
            BoardHarness h;
            ASSERT_TRUE(h.load(level.file, level.number, seed)) << h.lastError;
            ASSERT_TRUE(h.settle());
            int escaped = 0, exploded = 0, turnsPlayed = 0;
            for (int turn = 0; turn < 30; ++turn) {
                SCOPED_TRACE(turn);
                int col = 0, row = 0, dir = 0;
                if (!pickAnySwap(h, &col, &row, &dir)) break;  // the play screen would reshuffle here
                ++turnsPlayed;
                ASSERT_TRUE(h.session.waitUntilTouchable(5));
                h.swap(col, row, dir);
                ASSERT_TRUE(h.settle(120.f)) << "swap (" << col << "," << row << ") dir " << dir;
                escaped += h.board()->monsterEscaped;
                exploded += h.board()->bombExploded;
                boardtest::continueAfterFailure(h.board());
                ASSERT_TRUE(h.settle());
                ASSERT_TRUE(obstacleBoardAtRest(h));
            }
            // Several monsters may climb out in one turn; one bomb at most goes off per turn.
            EXPECT_GE(h.board()->monstersEscapedCount, escaped);
            EXPECT_EQ(h.board()->monstersEscapedCount > 0, escaped > 0);
            EXPECT_EQ(h.board()->bombsExplodedCount, exploded);
        }
    }
}

}  // namespace
