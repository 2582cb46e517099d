// Hints and the no-move check. After five seconds without a change the board outlines the
// line the best available swap would make and nudges the two pieces towards each other; a
// board on which no swap makes a line (or a combination) tells the play screen, which
// reshuffles. Both questions are asked every frame of an idle board, so their answers are
// kept with the board version they were worked out on: an idle frame reuses them, and any
// change of the board asks again.
#include <algorithm>
#include <cstdlib>

#include "board/BoardScreen.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "board/PlayedLevel.h"
#include "platform/Sprite.h"

using platform::Sprite;
using platform::Vec2;

int GameBoard::index_cnt = 0;

namespace {

constexpr int kFirstMarkerTag = 101;

bool anythingMovingOnBoard(const GameBoard& board) {
    for (int cell = 0; cell < GameBoard::kCells; ++cell) {
        CandyBlock* c = board.getCandy(cell);
        if (c && c->isGoing) return true;
    }
    return false;
}

// Turn of a marker that faces the neighbour in direction dir (1 up, 2 down, 3 left, 4 right);
// the marker pictures face right unturned. Rotation is clockwise on screen.
float facing(int dir) {
    switch (dir) {
        case 1:
            return -90.f;
        case 2:
            return 90.f;
        case 3:
            return 180.f;
        default:
            return 0.f;
    }
}

// The swap rule leaves the line it finds in g_pDeletedCandys. That list is the match being
// resolved, and blasts leave its pieces to the match; a line the hint merely shows must not be
// shielded from a booster or a bomb going off later, so the hint puts the list back as it
// found it. (The searches try swaps on the cell facts and touch no list.)
// The list is kept in one list made with the program, room for a whole board in it, so a hint
// makes no allocation for it.
platform::Vector<CandyBlock>* const g_keptMatchList = [] {
    auto* list = new platform::Vector<CandyBlock>();
    list->reserve(GameBoard::kCells);
    return list;
}();

struct KeepMatchList {
    platform::Vector<CandyBlock>& saved = *g_keptMatchList;
    KeepMatchList() {
        saved.clear();
        for (CandyBlock* c : *g_pDeletedCandys) saved.pushBack(c);
    }
    ~KeepMatchList() {
        if (!std::equal(saved.begin(), saved.end(), g_pDeletedCandys->begin(), g_pDeletedCandys->end())) {
            g_pDeletedCandys->clear();
            for (CandyBlock* c : saved) g_pDeletedCandys->pushBack(c);
        }
        saved.clear();
    }
};

Vec2 towards(int dir, float units) {
    switch (dir) {
        case 1:
            return {0, units};
        case 2:
            return {0, -units};
        case 3:
            return {-units, 0};
        default:
            return {units, 0};
    }
}

}  // namespace

// [SECTION] No-move check

// A settled board has no move when no swap makes a line or a combination. A wipe beside a
// plain piece is no move (the swap rule answers 0 for it).
bool GameBoard::isNoMatch() {
    // A board with a piece in motion is not settled, so it is never out of moves. That answer
    // is not kept: a piece that lands changes nothing the version sees. A kept "has a move"
    // holds either way, so it comes first and spares the idle frame the walk over the pieces.
    if (noMatchVersion == g_nBoardVersion && !noMatchAnswer) return false;
    if (anythingMovingOnBoard(*this)) return false;
    if (noMatchVersion == g_nBoardVersion) return noMatchAnswer;
    const CellFacts& facts = cellFacts();
    std::array<uint8_t, kCells> keys = facts.key;
    bool answer = true;
    for (int cell = 0; cell < kCells && answer; ++cell) {
        for (int dir = 1; dir <= 4; ++dir) {
            if (trySwapOnFacts(facts, keys, cell, dir, 0) > 0) {
                answer = false;
                break;
            }
        }
    }
    noMatchAnswer = answer;
    noMatchVersion = g_nBoardVersion;
    return answer;
}

// [SECTION] Hint

int GameBoard::findBestTip(int* bestCell, int* bestDir) {
    if (anythingMovingOnBoard(*this)) return -1;
    const CellFacts& facts = cellFacts();
    std::array<uint8_t, kCells> keys = facts.key;
    int bestScore = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        for (int dir = 1; dir <= 4; ++dir) {
            int r = trySwapOnFacts(facts, keys, cell, dir, 1);
            if (r <= 0) continue;
            // The length of the line the swap makes, plus one; a combination (3) scores 5.
            int score = (r >> 16) + (r & 0xffff) + 2;
            if (score > bestScore) {
                bestScore = score;
                *bestCell = cell;
                *bestDir = dir;
            }
        }
    }
    return bestScore > 0 ? 1 : 0;
}

std::vector<GameBoard::RankedSwap> GameBoard::rankedTips(int max) {
    std::vector<RankedSwap> out;
    if (anythingMovingOnBoard(*this)) return out;
    const CellFacts& facts = cellFacts();
    std::array<uint8_t, kCells> keys = facts.key;
    static const int kStep[5] = {0, kCols, -kCols, -1, 1};
    for (int cell = 0; cell < kCells; ++cell) {
        for (int dir = 1; dir <= 4; ++dir) {
            // A slide up from a cell is the slide down from the one above: keep the first seen.
            int other = cell + kStep[dir];
            if (other < cell && other >= 0) {
                static const int kBack[5] = {0, 2, 1, 4, 3};
                bool seen = false;
                for (const RankedSwap& s : out) seen |= s.cell == other && s.dir == kBack[dir];
                if (seen) continue;
            }
            int r = trySwapOnFacts(facts, keys, cell, dir, 1);
            if (r <= 0) continue;
            out.push_back({cell, dir, (r >> 16) + (r & 0xffff) + 2});
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RankedSwap& a, const RankedSwap& b) { return a.score > b.score; });
    if (static_cast<int>(out.size()) > max) out.resize(static_cast<size_t>(std::max(0, max)));
    return out;
}

void GameBoard::addTips() {
    if (tipShown || idleTime <= kHintAfter) return;
    if (no_moves_flag || g_GameOver) return;
    const BoardScreen& screen = BoardScreen::attached();
    if (screen.levelWon() || screen.tutorialShown()) return;
    if (noTipVersion == g_nBoardVersion) return;  // nothing found on this very board

    int cell = -1, dir = 0;
    int found = findBestTip(&cell, &dir);
    if (found < 0) return;  // try again once everything has landed
    if (found == 0) {
        noTipVersion = g_nBoardVersion;
        return;
    }
    tipShown = true;
    tipCandies[0] = getCandy(cell);
    tipCandies[1] = getCandy(getPos(cell, dir));
    {
        KeepMatchList keep;
        canSwapCandy(cell, dir, 0);  // leaves the hinted line in g_pDeletedCandys
        showTipOutline();
    }
    nudgeTipPieces();
}

// Each cell of the hinted line gets marker pieces by how many of its sides touch the line:
// one side an end piece, two in a straight line a straight piece, a corner or three sides an
// edge piece on every open side.
void GameBoard::showTipOutline() {
    index_cnt = 0;
    auto inLine = [](int cell) {
        if (cell < 0) return false;
        for (CandyBlock* e : *g_pDeletedCandys)
            if (e->getPos() == cell) return true;
        return false;
    };
    auto addMarker = [this](const char* frame, Vec2 at, float rotation) {
        Sprite* marker = m_hintActions.marker(frame);
        marker->setAnchorPoint({0.5f, 0.5f});
        marker->setPosition(at);
        marker->setRotation(rotation);
        marker->setOpacity(0);
        addChild(marker, 0, kFirstMarkerTag + index_cnt);
        ++index_cnt;
        marker->runAction(m_hintActions.pulse(marker));
    };
    for (CandyBlock* e : *g_pDeletedCandys) {
        int pos = e->getPos();
        Vec2 centre(((pos % kCols) + 0.5f) * kCellSize, ((pos / kCols) + 0.5f) * kCellSize);
        bool side[5] = {false, false, false, false, false};
        int sides = 0;
        for (int d = 1; d <= 4; ++d) {
            side[d] = inLine(getPos(pos, d));
            sides += side[d] ? 1 : 0;
        }
        if (sides == 1) {
            int d = side[1] ? 1 : side[2] ? 2 : side[3] ? 3 : 4;
            addMarker("light.png", centre + towards(d, 3), facing(d));
        } else if (sides == 2 && side[1] && side[2]) {
            addMarker("light2.png", centre, 90.f);
        } else if (sides == 2 && side[3] && side[4]) {
            addMarker("light2.png", centre, 0.f);
        } else if (sides == 2 || sides == 3) {
            for (int d = 1; d <= 4; ++d)
                if (!side[d]) addMarker("light4.png", centre, facing(d));
        }
    }
}

void GameBoard::nudgeTipPieces() {
    CandyBlock* hinted = tipCandies[0].get();
    CandyBlock* partner = tipCandies[1].get();
    if (!hinted || !partner) return;
    hinted->setRealInfo();
    partner->setRealInfo();
    bool sideBySide = hinted->getRow() == partner->getRow();
    float s;
    if (sideBySide)
        s = partner->getCol() > hinted->getCol() ? 1.f : -1.f;
    else
        s = partner->getRow() > hinted->getRow() ? 1.f : -1.f;
    float sx = sideBySide ? 1.2f : 0.9f, sy = sideBySide ? 0.9f : 1.2f;
    hinted->runAction(m_hintActions.lean(0, sideBySide, s, sx, sy));
    partner->runAction(m_hintActions.lean(1, sideBySide, -s, sx, sy));
}

void GameBoard::setRemoveTips() {
    for (int i = 0; i < index_cnt; ++i) removeChildByTag(kFirstMarkerTag + i);
    index_cnt = 0;
    for (auto& piece : tipCandies) {
        // A hinted piece that has left the board meanwhile is not brought back.
        if (piece && g_pCandys->contains(piece.get())) {
            piece->setRealInfo();
            piece->goAndSwap(piece->getPos(), 0.01f);
        }
        piece.reset();
    }
    idleTime = 0;
    tipShown = false;
}
