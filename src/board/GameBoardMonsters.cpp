// GameBoard: monsters and burrowing monsters. At the end of every turn with clears each
// monster climbs one cell (up, up-left, up-right, left or right) and a monster with nothing
// but the board's edge above it escapes, which loses the level. Burrowing monsters wander to
// a neighbouring cell, or heal three turns after a hit. The refill now and then turns a piece
// of the lowest row into a new monster (getMonsterCreate).
#include <cstdlib>
#include <vector>

#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/PlayedLevel.h"
#include "platform/Action.h"

using namespace platform;

namespace {

constexpr int kBurrowingMonster = 16;
constexpr int kBurrowMoveSound = 35;  // snail_move
constexpr int kBurrowHealTurns = 3;   // turn ends in the hit state before it heals

bool showsHitView(const CandyBlock* m) {
    return m->burrowView2 && m->burrowView2->isVisible();
}

}  // namespace

// The row above (row + 1) holds no element and no playable cell: the monster is at the top
// of the board and climbs out. A monster in row 10 has no row above it at all, so it escapes
// too: the playable area ends there.
bool GameBoard::isMonsterAtTop(int row) const {
    if (row + 1 >= kRows) return true;
    for (int col = 0; col < kCols; ++col) {
        int pos = col + (row + 1) * 11;
        if (!isHole(pos) || getCandy(pos)) return false;
    }
    return true;
}

// Where a monster at (col, row) climbs to: the first element among above, above-left,
// above-right, left and right that stands still and is not a block. A time bomb that is going
// off is left alone, so its flight is not cut short.
CandyBlock* GameBoard::monsterMoveTarget(int col, int row) const {
    static const int kSteps[5][2] = {{0, 1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    for (const auto& s : kSteps) {
        CandyBlock* t = getCandy(col + s[0], row + s[1]);
        if (t && !t->isGoing && t->getKind() != KIND_BLOCK && !isGoingOff(t)) return t;
    }
    return nullptr;
}

void GameBoard::monsterMove() {
    // 1. The monsters, top row first; one made during this turn rests.
    std::vector<RefPtr<CandyBlock>> monsters;
    for (int pos = kCells - 1; pos >= 0; --pos) {
        CandyBlock* c = getCandy(pos);
        if (!c || !isMonster(c->getIndex())) continue;
        if (c->isNewMonster) {
            c->isNewMonster = false;
            continue;
        }
        monsters.emplace_back(c);
    }
    // 2. and 3. Each climbs or escapes. A monster still carried by a belt stays where it is:
    // a second move would leave its belt neighbour and its target in one cell.
    for (const RefPtr<CandyBlock>& m : monsters) {
        if (m->isGoing || !g_pCandys->contains(m.get())) continue;
        int col = m->getCol(), row = m->getRow();
        if (isMonsterAtTop(row)) {
            g_GameOver = true;
            // Off the board, it stands in the row above, so no later rule finds it in the
            // cell the refill fills behind it.
            m->setPos(m->getPos() + 11);
            m->runAction(MoveTo::create(0.15f, CandyBlock::restingPosition(m->getPos())));
            m->monsterJumpStarted(m.get());
            g_pCandys->eraseObject(m.get());
            escapedMonsters.pushBack(m.get());
            monsterEscaped = true;
            ++monstersEscapedCount;
            continue;
        }
        if (CandyBlock* t = monsterMoveTarget(col, row)) {
            m->swapMonster(t);
            m->monsterJumpStarted(nullptr);
        }
    }
    // 4.
    monsterTurns += 1;

    // 5. Burrowing monsters: heal after three turn ends in their hit state, else wander.
    bool moved = false;
    for (CandyBlock* b : g_pMasks->snapshot()) {
        if (b->getIndex() != kBurrowingMonster) continue;
        if (showsHitView(b)) {
            if (++b->burrowHitTurns >= kBurrowHealTurns) {
                b->burrowHitTurns = 0;
                b->burrowView2->setVisible(false);
                if (b->burrowView1) b->burrowView1->setVisible(true);
            }
            continue;
        }
        int choices[4];
        int count = 0;
        for (int dir : {4, 3, 2, 1}) {  // right, left, below, above
            int n = getPos(b->getPos(), dir);
            CandyBlock* e = getCandy(n);
            if (!e || e->isGoing || getMask(n)) continue;
            int id = e->getIndex();
            if (isTimeBomb(id) || isMonster(id) || e->getKind() == KIND_BLOCK) continue;
            choices[count++] = n;
        }
        if (count == 0) continue;
        b->goAndSwap(choices[lrand48() % count], 0.2f);
        moved = true;
    }
    if (moved) playBoardSound(kBurrowMoveSound);
}

// Called by the refill. At most once every three turns, a plain piece of the lowest occupied
// row (columns 1 to 8) becomes a monster of a drawn colour. Each of the eight columns is tried
// once, in a random order; when none holds a plain piece without an overlay, no monster is
// made this time, and the three-turn wait starts again.
void GameBoard::getMonsterCreate() {
    if (monsterTurns <= monsterInterval) return;
    monsterTurns = 0;
    int total = 0;
    for (int w : monsterWeights)
        if (w > 0) total += w;
    if (total <= 0) return;
    int id = getMonsterIndex();
    int lowest = -1;
    for (int pos = 0; pos < kCells && lowest < 0; ++pos)
        if (getCandy(pos)) lowest = pos;
    if (lowest < 0) return;
    int row = lowest / 11;
    int columns[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 7; i > 0; --i) std::swap(columns[i], columns[lrand48() % (i + 1)]);
    for (int col : columns) {
        int pos = col + row * 11;
        CandyBlock* c = getCandy(pos);
        if (!c || c->getIndex() < 1 || c->getIndex() > 8 || c->getSpecial() != SPECIAL_NONE || getMask(pos))
            continue;
        RefPtr<CandyBlock> keep(c);
        g_pCandys->eraseObject(c);
        c->removeFromParent();
        CandyBlock* monster = createCandy(id, pos);
        monster->isNewMonster = true;
        return;
    }
}
