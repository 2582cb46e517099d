// GameBoard: the player's swaps. A touch picks a piece; its release turns a slide of more
// than 10 board units into a direction, and the swap rule decides what that swap does: a
// normal match, a combination of two specials, a colour wipe, or a bounce back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"

using namespace platform;

bool GameBoard::onTouchBegan(Touch* touch, Event*) {
    if (!canTakeTouch()) return false;
    touchStart = convertToNodeSpace(touch->getLocation());
    selected = nullptr;
    target = nullptr;
    for (CandyBlock* c : *g_pCandys) {
        if (!c->getBoundingBox().containsPoint(touchStart)) continue;
        if (c->isGoing) return false;
        selected = c;
        break;
    }
    return true;
}

void GameBoard::onTouchMoved(Touch*, Event*) {}

int GameBoard::slideDirection(Vec2 delta) {
    int dx = static_cast<int>(delta.x), dy = static_cast<int>(delta.y);
    if (std::abs(dx) > std::abs(dy) && std::abs(dx) > 10) return dx > 0 ? 4 : 3;
    if (std::abs(dy) > std::abs(dx) && std::abs(dy) > 10) return dy > 0 ? 1 : 2;
    return 0;
}

namespace {

// The tutorial lets through only the swap it demonstrates. Returns whether the swap may go on.
bool tutorialAllows(int posA, int posB) {
    BoardScreen& screen = BoardScreen::attached();
    if (!screen.tutorialShown()) return !screen.tutorialWaiting();
    const std::string& allowed = screen.tutorialCells();
    auto listed = [&](int pos) {
        char cell[24];
        snprintf(cell, sizeof cell, "|%d,%d|", pos % 11, pos / 11);
        return allowed.find(cell) != std::string::npos;
    };
    // The hand shows the very swap that is allowed; showing it does not forbid it.
    if (!listed(posA) || !listed(posB)) return false;
    screen.hideTutorial();
    return true;
}

}  // namespace

void GameBoard::countMove() {
    BoardScreen::attached().moveMade();
    ++movesMade;
    matchCount = 0;
    turnActive = 1;
}

bool GameBoard::slideFrom(int col, int row, int dir) {
    static const Vec2 kSlide[5] = {{0, 0}, {0, 40}, {0, -40}, {-40, 0}, {40, 0}};
    if (dir < 1 || dir > 4 || col < 0 || col >= kCols || row < 0 || row >= kRows) return false;
    const bool wasOpen = turnActive > 0;
    const Vec2 start = cellCentre(col + row * kCols);
    Touch touch;
    touch.setTouchInfo(convertToWorldSpace(start), true);
    if (!onTouchBegan(&touch, nullptr)) return false;
    touch.setTouchInfo(convertToWorldSpace(start + kSlide[dir]), false);
    onTouchEnded(&touch, nullptr);
    return !wasOpen && turnActive > 0;
}

void GameBoard::onTouchEnded(Touch* touch, Event*) {
    if (!selected) return;
    RefPtr<CandyBlock> moved = selected;
    selected = nullptr;  // cleared in every case
    int dir = slideDirection(convertToNodeSpace(touch->getLocation()) - touchStart);
    if (!dir) return;
    int partnerPos = getPos(moved->getPos(), dir);
    CandyBlock* partner = partnerPos >= 0 ? getCandy(partnerPos) : nullptr;
    target = partner;
    if (!partner || partner->isGoing) return;

    setRemoveTips();
    if (!tutorialAllows(moved->getPos(), partnerPos)) return;
    for (CandyBlock* seed : vineSeeds) seed->isVineActive = true;

    int r = canSwapCandy(moved->getPos(), dir, 0);
    swapAnchor = moved;
    comboKind = 0;
    RefPtr<CandyBlock> a = moved, b = partner;
    // The element handlers below (colour wipe, combinations) read the pair as selected/target.
    selected = a;
    target = b;
    switch (r) {
        case 1:
        case 2:
            if (r == 2) std::swap(a, b);
            playBoardSound(11);
            a->swap(b);
            countMove();
            break;
        case 3:
            processSpecialJewel(a, b);
            countMove();
            break;
        case 0:
            if (a->getIndex() == 24 && isPlainPiece(b->getIndex())) {
                delay(1.0f);
                turnActive = 1;
                a->swap(b);
                processFiveCandyAction(a, b);
            } else if (b->getIndex() == 24 && isPlainPiece(a->getIndex())) {
                delay(1.0f);
                turnActive = 1;
                b->swap(a);
                processFiveCandyAction(b, a);
            } else {
                delay(0.5f);
                playBoardSound(55);
                a->goAndSwap(a->getPos(), 0);
                b->goAndSwap(b->getPos(), 0);
                a->swapAndSwap(b);
            }
            break;
        default:
            break;
    }
    selected = nullptr;
}

// [SECTION] The swap rule

int GameBoard::canSwapCandy(int pos, int dir, int countMode) {
    CandyBlock* a = getCandy(pos);
    if (!a) return 0;
    int n = getPos(pos, dir);
    CandyBlock* b = n >= 0 ? getCandy(n) : nullptr;
    if (n < 0 || !b || isHole(n)) return -1;
    if (getMask(pos) || getMask(n)) return -1;
    if (a->getKind() == KIND_BLOCK || b->getKind() == KIND_BLOCK || b->getKind() == 3) return -1;

    int sa = a->getSpecial(), sb = b->getSpecial();
    auto isSpecial = [](int s) { return s >= SPECIAL_COLUMN && s <= SPECIAL_WIPE; };
    if (isSpecial(sa) && isSpecial(sb)) {
        g_pDeletedCandys->clear();
        g_pDeletedCandys->pushBack(a);
        g_pDeletedCandys->pushBack(b);
        return 3;
    }
    if ((sa == SPECIAL_WIPE && sb == SPECIAL_NONE) || (sb == SPECIAL_WIPE && sa == SPECIAL_NONE)) return 0;

    // Try the swap with the ids exchanged, then put them back.
    CandyBlock::exchangeIdsForTest(a, b);
    int result = 0;
    if (int packed = getCanBeBrokenCandys(b)) {
        result = countMode > 0 ? packed : 1;
    } else if (int packedA = getCanBeBrokenCandys(a)) {
        result = countMode > 0 ? packedA : 2;
    }
    CandyBlock::exchangeIdsForTest(a, b);
    return result;
}

namespace {

// Whether a side neighbour of pos holds pos's own key: a line through pos needs at least one,
// and most trial swaps have none, so the searches skip the full count for them. Called twice
// a trial, so the compiler would not inline it on its own.
[[gnu::always_inline]] inline bool touchesItsKey(const std::array<uint8_t, GameBoard::kCells>& keys,
                                                 int pos) {
    const uint8_t me = keys[static_cast<size_t>(pos)];
    if (!me) return false;
    const int col = pos % GameBoard::kCols;
    auto same = [&](int p) { return keys[static_cast<size_t>(p)] == me; };
    return (col > 0 && same(pos - 1)) || (col < GameBoard::kCols - 1 && same(pos + 1)) ||
           (pos >= GameBoard::kCols && same(pos - GameBoard::kCols)) ||
           (pos + GameBoard::kCols < GameBoard::kCells && same(pos + GameBoard::kCols));
}

}  // namespace

int GameBoard::trySwapOnFacts(const CellFacts& facts, std::array<uint8_t, kCells>& keys, int pos, int dir,
                              int countMode) const {
    auto at = [](int p) { return static_cast<size_t>(p); };
    if (facts.kind[at(pos)] == CellFacts::kNoElement) return 0;
    int n = getPos(pos, dir);
    if (n < 0 || facts.kind[at(n)] == CellFacts::kNoElement || isHole(n)) return -1;
    if (facts.overlay[at(pos)] || facts.overlay[at(n)]) return -1;
    int ka = facts.kind[at(pos)], kb = facts.kind[at(n)];
    if (ka == KIND_BLOCK || kb == KIND_BLOCK || kb == 3) return -1;

    int sa = facts.special[at(pos)], sb = facts.special[at(n)];
    auto isSpecial = [](int s) { return s >= SPECIAL_COLUMN && s <= SPECIAL_WIPE; };
    if (isSpecial(sa) && isSpecial(sb)) return 3;
    if ((sa == SPECIAL_WIPE && sb == SPECIAL_NONE) || (sb == SPECIAL_WIPE && sa == SPECIAL_NONE)) return 0;

    // Neither cell has an overlay, so a key goes with its element: exchanging the two keys is
    // exchanging the two ids.
    std::swap(keys[at(pos)], keys[at(n)]);
    int result = 0;
    if (int packed = touchesItsKey(keys, n) ? lineCountsAt(keys, n) : 0) {
        result = countMode > 0 ? packed : 1;
    } else if (int packedA = touchesItsKey(keys, pos) ? lineCountsAt(keys, pos) : 0) {
        result = countMode > 0 ? packedA : 2;
    }
    std::swap(keys[at(pos)], keys[at(n)]);
    return result;
}
