// Monsters and burrowing monsters at the end of a turn, on tiny boards written in the tables
// below (top row first; 9 is a monster of colour 1, 25 a block, '#' a hole).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoardHarness.h"
#include "play/PlayState.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// g_GameOver is a global that outlives a harness, so a lost level would leak into the next test. A
// destructor clears it even when a failed ASSERT returns early; declared before the harness, it
// runs after the harness is destroyed.
struct GameOverReset {
    ~GameOverReset() { g_GameOver = false; }
};

struct ClimbCase {
    const char* name;
    std::vector<std::string> board;  // the monster stands at (1, 1)
    int col, row;                    // where it stands after its turn
};

// The cases close the choices one by one in order of preference, so a wrong order shows up as a
// wrong cell. With holes above and at up-left, the monster takes (2, 2) and has not escaped,
// because the row above still has a cell.
TEST(Monsters, ClimbToTheFirstFreeCellAmongUpUpLeftUpRightLeftRight) {
    const ClimbCase cases[] = {
        {"up", {"2 3 4", "5 9 6", "25 25 25"}, 1, 2},
        {"a block above: up-left", {"2 25 4", "5 9 6", "25 25 25"}, 0, 2},
        {"then up-right", {"25 25 4", "5 9 6", "25 25 25"}, 2, 2},
        {"then left", {"25 25 25", "5 9 6", "25 25 25"}, 0, 1},
        {"then right", {"25 25 25", "25 9 6", "25 25 25"}, 2, 1},
        {"walled in: stays", {"25 25 25", "25 9 25", "25 25 25"}, 1, 1},
        {"a hole above, the row still has a cell: up-right", {"# # 4", "5 9 6", "25 25 25"}, 2, 2},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("monster_climb", BoardPlan(c.board))) << h.lastError;
        CandyBlock* monster = h.at(1, 1);
        // Read before the move, since afterwards this cell holds the monster. In the walled-in
        // case it is the monster's own id, so the swap check below still holds.
        int other = h.id(c.col, c.row);
        h.board()->monsterMove();
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.at(c.col, c.row), monster);
        EXPECT_EQ(h.id(1, 1), other) << "the piece it swapped with takes its cell";
        EXPECT_FALSE(h.board()->monsterEscaped);
        EXPECT_EQ(h.board()->monsterTurns, 1);
    }
}

// In the obstacles' turn the belts start before the monsters: a monster still riding its belt
// stays on it this turn, and one does not climb into a time bomb that is going off (the bomb
// flies off from its cell); it takes its next choice instead.
TEST(Monsters, AMonsterLeavesAloneWhatTheObstaclesTurnStillMoves) {
    struct Case {
        const char* name;
        std::vector<std::string> board;  // the monster stands at (1, 0)
        // A timer entry reads count, row, column: "1,1,1" puts a bomb of count 1 at (1, 1), right
        // above the monster.
        std::vector<std::pair<std::string, std::string>> properties;
        int col, row;  // where it stands afterwards
    };
    const Case cases[] = {
        {"carried by a belt", {"2 3 4", "4 5 6", "1 9 2"}, {{"belts", "1,0;2,0;2,1;1,1"}}, 2, 0},
        {"a bomb going off above", {"2 3 4", "5 2 6", "1 9 3"}, {{"init_timer_count_pos", "1,1,1"}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOverReset reset;
        BoardHarness h;
        BoardPlan plan(c.board);
        plan.properties = c.properties;
        ASSERT_TRUE(h.loadPlan("monster_turn", plan)) << h.lastError;
        CandyBlock* monster = h.at(1, 0);
        ASSERT_TRUE(monster && isMonster(monster->getIndex()));
        // Runs the obstacles' turn rather than monsterMove() alone, because the order of belts,
        // bombs and monsters is what is tested.
        h.board()->setSpecialCandyAction();
        h.session.stepSeconds(1.f);
        // Positions count 11 to a row whatever the board's width: the belt case ends at 2 + 0 * 11
        // = 2, the bomb case at 0 + 1 * 11 = 11, the up-left cell.
        EXPECT_EQ(monster->getPos(), c.col + c.row * 11);
        EXPECT_EQ(h.board()->monsterTurns, 1) << "the monsters had their turn";
    }
}

TEST(Monsters, AMonsterWithNothingPlayableAboveEscapesAndTheLevelIsLost) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int col, row;
    };
    std::vector<std::string> tall(11, "25 25 25");
    tall[0] = "25 9 25";  // the top row of the board, row 10
    const Case cases[] = {
        {"the top row of a small board", {"25 9 25", "2 3 4"}, 1, 1},
        {"row 10: no row above at all", tall, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOverReset reset;
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("monster_escape", BoardPlan(c.board))) << h.lastError;
        CandyBlock* monster = h.at(c.col, c.row);
        ASSERT_TRUE(monster && isMonster(monster->getIndex()));
        h.board()->monsterMove();
        EXPECT_TRUE(h.board()->monsterEscaped);
        EXPECT_TRUE(g_GameOver);
        EXPECT_EQ(h.board()->monstersEscapedCount, 1);
        ASSERT_EQ(h.board()->escapedMonsters.size(), 1u);
        EXPECT_EQ(h.board()->escapedMonsters.at(0), monster);
        EXPECT_FALSE(g_pCandys->contains(monster));
        EXPECT_EQ(h.at(c.col, c.row), nullptr);
        // It climbs out of sight, one cell up.
        h.session.stepSeconds(0.3f);
        // The target may lie outside the board: from (1, 10) it is cell 1 + 11 * 11 = 122, one row
        // past the top.
        EXPECT_EQ(monster->getPosition(), CandyBlock::restingPosition(c.col + (c.row + 1) * 11));
    }
}

TEST(Monsters, ANewMonsterRestsInTheTurnItIsMade) {
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("monster_new",
                           BoardPlan({"2 3 2 3 2 3 2 3 2 3", "4 5 4 5 4 5 4 5 4 5", "6 2 6 2 6 2 6 2 6 2"})))
        << h.lastError;
    GameBoard* b = h.board();
    // With the weight all on the first entry the new monster has id 9, which the search below
    // relies on.
    b->monsterWeights = {10, 0, 0, 0, 0, 0};
    b->monsterTurns = b->monsterInterval;  // not yet: the wait is not over
    b->getMonsterCreate();
    EXPECT_EQ(b->monsterTurns, b->monsterInterval);
    // The wait must be exceeded, not just reached: at monsterInterval the call above changed
    // nothing, while one more makes a monster and restarts the count at 0.
    b->monsterTurns = b->monsterInterval + 1;
    b->getMonsterCreate();
    EXPECT_EQ(b->monsterTurns, 0);
    CandyBlock* monster = nullptr;
    for (int col = 0; col < 10; ++col)
        if (h.id(col, 0) == 9) monster = h.at(col, 0);
    ASSERT_NE(monster, nullptr) << "a piece of the lowest row became a monster";
    // The test does not fix which column is picked, so it checks the range: the edge columns 0 and
    // 9 are left out.
    EXPECT_GE(monster->getCol(), 1);
    EXPECT_LE(monster->getCol(), 8);
    EXPECT_TRUE(monster->isNewMonster);
    int cell = monster->getPos();
    // The first move just clears isNewMonster; the next one climbs straight up, which adds 11 to
    // the position.
    b->monsterMove();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(monster->getPos(), cell) << "it rests in its first turn";
    EXPECT_FALSE(monster->isNewMonster);
    b->monsterMove();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(monster->getPos(), cell + 11) << "and climbs in the next";
}

TEST(Monsters, NoNewMonsterWhenNoColumnOfTheLowestRowHasAFreePlainPiece) {
    BoardHarness h;
    // The plain pieces 4 and 5 of the lowest row stand in columns 0 and 9, the edges where no
    // monster is made; the eight columns between are blocks.
    BoardPlan plan({"2 3 2 3 2 3 2 3 2 3", "4 25 25 25 25 25 25 25 25 5"});
    plan.masks = {". . . . . . . . . .", ". . . . . . . . . ."};
    ASSERT_TRUE(h.loadPlan("monster_none", plan)) << h.lastError;
    GameBoard* b = h.board();
    b->monsterWeights = {10, 0, 0, 0, 0, 0};
    b->monsterTurns = 3;
    size_t before = g_pCandys->size();
    b->getMonsterCreate();
    EXPECT_EQ(g_pCandys->size(), before);
    // The size alone would miss a piece turned into a monster in place, so look at each piece too.
    for (CandyBlock* c : *g_pCandys) EXPECT_FALSE(isMonster(c->getIndex()));
    EXPECT_EQ(b->monsterTurns, 0) << "the wait starts again";
}

TEST(BurrowingMonsters, WanderOntoAFreeNeighbourLeavingThePiecesInPlace) {
    BoardHarness h;
    // Blocks above, below and to the left leave (2, 1) as the sole choice, so the result does not
    // depend on how a neighbour is picked.
    BoardPlan plan({"25 25 25", "25 2 3", "25 25 25"});
    plan.masks = {". . .", ". 3 .", ". . ."};  // on (1, 1); the only free neighbour is right
    ASSERT_TRUE(h.loadPlan("burrow_wander", plan)) << h.lastError;
    h.board()->monsterMove();
    h.session.stepSeconds(0.3f);
    EXPECT_EQ(h.maskId(1, 1), 0);
    EXPECT_EQ(h.maskId(2, 1), 16);
    EXPECT_EQ(h.id(1, 1), 2);
    EXPECT_EQ(h.id(2, 1), 3);
}

TEST(BurrowingMonsters, AHitOneStaysAndHealsAfterItsThirdTurnEnd) {
    BoardHarness h;
    BoardPlan plan({"25 25 25", "25 2 3", "25 25 25"});
    plan.masks = {". . .", ". 3 .", ". . ."};
    ASSERT_TRUE(h.loadPlan("burrow_heal", plan)) << h.lastError;
    CandyBlock* burrow = h.board()->getMask(1, 1);
    h.board()->deleteCandy(h.at(1, 1));  // the hit lands on the burrowing monster
    ASSERT_TRUE(burrow->burrowView2->isVisible());
    // The turn end that heals it does not also move it: in turn 3 burrowView1 shows again but the
    // overlay is still at (1, 1). Wandering resumes with the fourth call.
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        h.board()->monsterMove();
        h.session.stepSeconds(0.3f);
        EXPECT_EQ(h.board()->getMask(1, 1), burrow) << "a hit one does not wander";
        EXPECT_EQ(burrow->burrowView1->isVisible(), turn == 3);
    }
    h.board()->monsterMove();
    h.session.stepSeconds(0.3f);
    EXPECT_EQ(h.board()->getMask(2, 1), burrow) << "healed, it wanders again";
}

}  // namespace
