// GameBoard: gravity and refill. Every empty playable cell is filled by the nearest movable
// element above it (straight up first, then up-left, then up-right, only by an element that
// cannot fall in its own column), through a portal when a hole lies above a portal exit, or by
// a new element made at its column's entry cell. New elements are drawn from the level's
// weights. The same machinery fills the starting board without ready-made lines.
//
// A piece goes through each portal at most once between two ends of turn. A level whose
// portals and slides form a closed ring is refused when it loads; should a ring open during
// play all the same (a belt carries away what held it shut), the pieces on it go round once
// and stop, and the refill ends.
#include <algorithm>
#include <bitset>
#include <cstdlib>

#include "board/BoardScreen.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "board/PlayedLevel.h"
#include "platform/Action.h"
#include "platform/Clock.h"

using namespace platform;

namespace {

// Eight-way offsets (column step, row step): up, down, left, right, up-left, up-right,
// down-left, down-right.
constexpr int kOffset[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
constexpr int kSearchDirs[3] = {0, 4, 5};  // up, up-left, up-right

// A weighted draw re-drawn this often because its target is finished keeps its last result.
constexpr int kRedrawLimit = 64;
// The starting fill re-draws ready-made lines at most this often (a level whose weights
// allow one colour only cannot lose all its lines).
constexpr int kStartingFillLimit = 2000;
// Every pass fills at least one cell, and no piece goes round a portal ring, so a refill ends
// by itself; this bound only keeps a frame short should that ever fail.
constexpr int kPassLimit = 256;

}  // namespace

int GameBoard::entryRowOfColumn(int col) const {
    if (col < 0 || col >= kCols) return -1;
    return m_entryRow[col];
}

bool GameBoard::isNotCanMoveCandy(CandyBlock* c) const {
    if (!c) return false;
    return c->getKind() == KIND_BLOCK || getMask(c->getPos()) != nullptr;
}

// The bottom row is looked at like every other: a piece above an empty cell of row 0 falls
// straight into it rather than sliding aside.
bool GameBoard::isCanFallForCol(int col, int row) {
    for (int r = row - 1; r >= 0; --r) {
        int pos = r * 11 + col;
        if (isHole(pos)) return false;
        CandyBlock* c = getCandy(pos);
        if (!c) return true;
        if (isNotCanMoveCandy(c)) return false;
    }
    return false;
}

int GameBoard::initPassDateNew(int col, int row) {
    int own = row * 11 + col;
    CandyBlock* here = getCandy(col, row);
    if (here && !isNotCanMoveCandy(here)) return own;
    int v = m_channels[static_cast<size_t>(own)];
    if (v <= 16) return own;
    for (int c = 0; c < kCols; ++c) {
        for (int r = 0; r < kRows; ++r) {
            int pos = r * 11 + c;
            if (m_channels[static_cast<size_t>(pos)] != v - 16) continue;
            if (c == 0) return own;  // an entrance in column 0 never feeds
            CandyBlock* e = getCandy(pos);
            if (e && isNotCanMoveCandy(e)) return 0;
            return pos;
        }
    }
    return own;
}

int GameBoard::getNearTID(int pos, int dir) {
    int col = pos % 11 + kOffset[dir][0];
    int row = pos / 11 + kOffset[dir][1];
    if (col < 0 || col > 10 || row < 0 || row > 10) return -1;
    int n = row * 11 + col;
    if (isHole(n)) {
        if (dir != 0) return -1;
        int source = initPassDateNew(pos % 11, pos / 11);
        return source > 0 && source != pos ? source : -1;
    }
    return n;
}

bool GameBoard::hasPassedPortal(const CandyBlock* c, int entrance) const {
    for (const PortalPass& p : m_portalPasses)
        if (p.piece.get() == c && p.entrance == entrance) return true;
    return false;
}

void GameBoard::forgetPortalPasses() {
    if (m_portalPasses.empty()) return;
    m_portalPasses.clear();
    // A cell left empty because its pieces had all been through may be filled now.
    m_noFillVersion = ~0ul;
}

void GameBoard::fallDownRouteDetect(int pos, std::vector<FallDownDetectStep>& route) {
    route.clear();
    // Each cell is entered once per search: the board does not change during a search, so a
    // cell that led to no source leads to none again, and a portal ring cannot send the search
    // round for ever.
    std::bitset<kCells> entered;
    entered.set(static_cast<size_t>(pos));
    // Whether the piece at the end of the route (reached from `step` through a portal when
    // `lastThroughPortal`) would go through a portal it has already passed since the turn ended.
    auto repeatsAPortal = [&](const CandyBlock* piece, const FallDownDetectStep& step, int last,
                              bool lastThroughPortal) {
        if (m_portalPasses.empty()) return false;
        if (lastThroughPortal && hasPassedPortal(piece, last)) return true;
        if (step.throughPortal && hasPassedPortal(piece, step.pos)) return true;
        for (const FallDownDetectStep& s : route)
            if (s.throughPortal && hasPassedPortal(piece, s.pos)) return true;
        return false;
    };
    FallDownDetectStep step;
    step.pos = pos;
    for (;;) {
        int col = step.pos % 11, row = step.pos / 11;
        if (!getCandy(step.pos) && row != 0 && entryRowOfColumn(col) == row) {
            step.isEntryPoint = true;
            route.push_back(step);
            return;
        }
        if (step.triedDirections >= 3) {
            if (route.empty()) return;
            step = route.back();
            route.pop_back();
            continue;
        }
        int dir = kSearchDirs[step.triedDirections++];
        int n = getNearTID(step.pos, dir);
        if (n < 0 || isHole(n) || entered.test(static_cast<size_t>(n))) continue;
        CandyBlock* there = getCandy(n);
        if (there && isNotCanMoveCandy(there)) continue;
        if (dir != 0 && isCanFallForCol(n % 11, n / 11)) continue;
        // Straight up leads anywhere but the cell above only through a portal.
        bool throughPortal = dir == 0 && n != step.pos + 11;
        if (there) {
            if (repeatsAPortal(there, step, n, throughPortal)) continue;
            route.push_back(step);
            FallDownDetectStep source;
            source.pos = n;
            source.previous = step.pos;
            source.throughPortal = throughPortal;
            route.push_back(source);
            return;
        }
        entered.set(static_cast<size_t>(n));
        route.push_back(step);
        FallDownDetectStep next;
        next.pos = n;
        next.previous = step.pos;
        next.throughPortal = throughPortal;
        step = next;
    }
}

// [SECTION] Weighted draws

// r = random mod total; the first non-zero weight whose running sum reaches r is chosen.
// Where the play screen reports the drawn element's target finished, the draw is repeated (for
// weights above 10 in total), at most kRedrawLimit times.
int GameBoard::weightedDraw(const int* weights, int count, bool redrawFinished, int firstId) {
    long total = 0;
    for (int k = 0; k < count; ++k)
        if (weights[k] > 0) total += weights[k];
    if (total <= 0) return firstId;  // the level check keeps this from happening for pieces
    BoardScreen& screen = BoardScreen::attached();
    int id = firstId;
    for (int attempt = 0; attempt < kRedrawLimit; ++attempt) {
        long r = lrand48() % total;
        long running = 0;
        for (int k = 0; k < count; ++k) {
            if (weights[k] <= 0) continue;
            running += weights[k];
            if (r <= running) {
                id = firstId + k;
                break;
            }
        }
        if (!(redrawFinished && total > 10 && screen.targetFinished(id))) break;
    }
    return id;
}

int GameBoard::getCandyIndex() {
    const int* weights = m_GameData ? m_GameData->colorProbability : nullptr;
    if (!weights) return 1 + static_cast<int>(lrand48() % 6);
    return weightedDraw(weights, 25, false, 1);
}

int GameBoard::getCakeIndex() {
    return weightedDraw(cakeWeights.data(), 4, true, 17);
}
int GameBoard::getCounterIndex() {
    return weightedDraw(timerWeights.data(), 6, true, 44);
}

int GameBoard::getBasketIndex() {
    basketTurns = 0;
    return weightedDraw(basketWeights.data(), 6, false, 73);
}

int GameBoard::getMonsterIndex() {
    return weightedDraw(monsterWeights.data(), 6, true, 9);
}

// [SECTION] New elements

CandyBlock* GameBoard::createTopCandy(int pos) {
    int col = pos % 11;
    if (pos < 0 || entryRowOfColumn(col) < 0 || entryRowOfColumn(col) * 11 + col != pos) return nullptr;
    ++columnStack[col];
    int spawnPos = (entryRowOfColumn(col) + columnStack[col]) * 11 + col;
    if (g_GameOver) return createCandy(getCandyIndex(), spawnPos);

    int p = static_cast<int>(lrand48() % 100);
    int timers = 0, cakes = 0, baskets = 0, monsters = 0;
    for (CandyBlock* c : *g_pCandys) {
        int id = c->getIndex();
        timers += isTimeBomb(id);
        cakes += isCake(id);
        baskets += isBasket(id);
        monsters += isMonster(id);
    }
    if (monsterMax > 0 && p > 30 && monsters < monsterMax) getMonsterCreate();
    if (timerDropCount > 0 && timerMax > 0 && p > 80 && timers < timerMax) {
        CandyBlock* bomb = createCandy(getCounterIndex(), spawnPos);
        bomb->setTimeCount(timerDropCount);
        return bomb;
    }
    int id;
    if (cakeMax > 0 && p >= 31 && cakes < cakeMax) {
        id = getCakeIndex();
    } else if (basketMax > 0 && p >= 91 && baskets < basketMax && basketTurns > basketInterval) {
        id = getBasketIndex();
    } else {
        id = getCandyIndex();
    }
    return createCandy(id, spawnPos);
}

// [SECTION] Refill

void GameBoard::reseedFromClock() {
    if (!seedsFromClock) return;
    timeval now = Clock::timeOfDay();
    long long stamp = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec;
    if (stamp != m_lastSeedStamp) {
        srand48(now.tv_sec + now.tv_usec);
        m_lastSeedStamp = stamp;
    }
}

bool GameBoard::fillPass(bool initial) {
    // The generator is seeded from the time, as often as the time has moved since the last
    // seeding: a clock that stands still (the virtual clock inside one frame, or the starting
    // fill, which takes no time) would otherwise hand every pass and every re-draw of the
    // starting board the same numbers, and a ready-made line could be re-drawn into itself
    // forever.
    reseedFromClock();
    bool moved = false;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            int pos = row * 11 + col;
            if (isHole(pos) || getCandy(pos)) continue;
            std::vector<FallDownDetectStep>& route = m_fillRoute;
            fallDownRouteDetect(pos, route);
            if (route.empty()) continue;
            m_fillFoundRoute = true;
            const FallDownDetectStep& last = route.back();
            CandyBlock* source = last.isEntryPoint ? createTopCandy(last.pos) : getCandy(last.pos);
            // A new element enters through the entry cell; an existing one starts from the
            // step after its own cell.
            std::vector<int>& path = m_fillPath;
            path.clear();
            int from = static_cast<int>(route.size()) - (last.isEntryPoint ? 1 : 2);
            for (int i = from; i >= 0; --i) path.push_back(route[static_cast<size_t>(i)].pos);
            if (source && !source->isGoing) {
                source->fall(pos, !initial, path);
                for (const FallDownDetectStep& s : route)
                    if (s.throughPortal) m_portalPasses.push_back({RefPtr<CandyBlock>(source), s.pos});
                ++m_fallCount;
                moved = true;
            }
        }
    }
    return moved;
}

int GameBoard::fillBoard(bool initial) {
    if (busy) return 0;
    if (initial) {
        for (int attempt = 0; attempt < kStartingFillLimit; ++attempt) {
            columnStack.fill(0);
            m_fallCount = 0;
            for (int pass = 0; pass < kPassLimit && fillPass(true); ++pass) {
            }
            if (!isInitCanDeleteCandy()) break;
        }
        return m_fallCount;
    }
    columnStack.fill(0);
    m_fallCount = 0;
    if (m_noFillVersion == g_nBoardVersion) {
        // Nothing has changed since a pass found no cell it could fill (not even one waiting
        // for a moving piece): this pass would find none again. Only its seeding is left.
        reseedFromClock();
        return 0;
    }
    m_fillFoundRoute = false;
    for (int pass = 0; pass < kPassLimit && fillPass(false); ++pass) {
    }
    if (m_fallCount == 0 && !m_fillFoundRoute) m_noFillVersion = g_nBoardVersion;
    int count = m_fallCount;
    if (count > 0) {
        runAction(Sequence::create(DelayTime::create(0.2f),
                                   CallFunc::create([] { BoardScreen::attached().playEffect(20); })));
    }
    return count;
}

// Whether the piece is a plain piece the level file placed in its cell: part of a designed
// pattern (a tutorial's demonstrated swap stands on them), not a random one.
bool GameBoard::isPlacedPlainPiece(const CandyBlock* c) const {
    if (!m_GameData || !isPlainPiece(c->getIndex())) return false;
    int pos = c->getPos();
    return LevelInfo::at(m_GameData->jewels, pos % kCols, pos / kCols) == c->getIndex();
}

// Breaks one ready-made line of the starting board by re-drawing one of its pieces. A line of
// special pieces only is left as the level made it (re-drawing a special would lose it), and a
// plain piece the level placed is re-drawn only when the line has no other plain piece: a
// random piece lined up with a designed pattern gives way, so the pattern stands on every deal.
bool GameBoard::isInitCanDeleteCandy() {
    int packed = 0;
    CandyBlock* pivot = findBestLine(&packed);
    if (!pivot) return false;
    getCanBeBrokenCandys(pivot);
    platform::Vector<CandyBlock> line = g_pDeletedCandys->snapshot();
    std::vector<CandyBlock*> plain, random;
    for (CandyBlock* c : line) {
        if (c->getSpecial() != SPECIAL_NONE) continue;
        plain.push_back(c);
        if (!isPlacedPlainPiece(c)) random.push_back(c);
    }
    if (plain.empty()) return false;
    const std::vector<CandyBlock*>& candidates = random.empty() ? plain : random;
    auto isCandidate = [&](CandyBlock* c) {
        return std::find(candidates.begin(), candidates.end(), c) != candidates.end();
    };
    CandyBlock* chosen = nullptr;
    // Random picks until a candidate, as many tries as the line is long times four, then the
    // first candidate.
    for (size_t tries = 0; tries < line.size() * 4 && !chosen; ++tries) {
        CandyBlock* c = line.at(static_cast<size_t>(lrand48()) % line.size());
        if (isCandidate(c)) chosen = c;
    }
    if (!chosen) chosen = candidates.front();
    RefPtr<CandyBlock> old(chosen);
    int pos = chosen->getPos();
    g_pCandys->eraseObject(chosen);
    chosen->removeFromParent();
    CandyBlock* fresh = createCandy(getCandyIndex(), pos);
    fresh->setVisible(true);
    return true;
}
