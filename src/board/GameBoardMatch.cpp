// GameBoard: finding lines of equal pieces and resolving them: the best line first, the
// special piece it makes (by its shape and the level reached), the hits on its pieces and on
// the obstacles beside them, and the merge of small pieces.
#include <algorithm>
#include <cassert>

#include "board/AnimationManager.h"
#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/PlayedLevel.h"
#include "platform/Action.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

void playEffect(int effectId, Vec2 pos) {
    if (m_animManager) m_animManager->playArmatureWithName(effectId, pos, true);
}

// Whether every element of the line just found (g_pDeletedCandys) is a blinking bomb.
bool lineIsAllBlinkingBombs() {
    for (CandyBlock* e : *g_pDeletedCandys)
        if (!e->bombBlinking) return false;
    return true;
}

// Whether any row or column holds three equal keys side by side: without that no cell can
// start a line, and a still board's scan ends here.
bool anyThreeInARow(const std::array<uint8_t, GameBoard::kCells>& keys) {
    constexpr int n = GameBoard::kCols;
    for (int row = 0; row < n; ++row) {
        const uint8_t* k = keys.data() + row * n;
        for (int col = 0; col + 2 < n; ++col)
            if (k[col] && k[col] == k[col + 1] && k[col] == k[col + 2]) return true;
    }
    for (int p = 0; p + 2 * n < GameBoard::kCells; ++p) {
        uint8_t k = keys[static_cast<size_t>(p)];
        if (k && k == keys[static_cast<size_t>(p + n)] && k == keys[static_cast<size_t>(p + 2 * n)])
            return true;
    }
    return false;
}

}  // namespace

// [SECTION] Line tests

bool GameBoard::canBeBroken(CandyBlock* a, CandyBlock* b) const {
    if (!a || !b) return false;
    for (CandyBlock* e : {a, b}) {
        int id = e->getIndex();
        if (isCake(id) || id == 29 || id == 15) return false;
        const JewelInfo& info = jewelInfo(id);
        if (!info.matchable || info.kind == KIND_BLOCK) return false;
        // Locks, burrowing monsters and vines hold a piece out of lines; ice does not.
        CandyBlock* overlay = getMask(e->getPos());
        if (overlay && overlay->maskValue >= 2 && overlay->maskValue <= 5) return false;
    }
    return a->getColour() == b->getColour();
}

int GameBoard::getCanBeBrokenCandys(CandyBlock* c) {
    if (!c || isHole(c->getPos())) return 0;
    int col = c->getCol(), row = c->getRow();
    // Left, right, below, above; a run is at most a row or a column long.
    CandyBlock* runs[4][kCols];
    int lengths[4] = {0, 0, 0, 0};
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int r = 0; r < 4; ++r) {
        for (int x = col + kSteps[r][0], y = row + kSteps[r][1];; x += kSteps[r][0], y += kSteps[r][1]) {
            CandyBlock* it = getCandy(x, y);
            if (!it || !canBeBroken(c, it)) break;
            runs[r][lengths[r]++] = it;
        }
    }
    int h = lengths[0] + lengths[1];
    int v = lengths[2] + lengths[3];
    if (h < 2) h = 0;
    if (v < 2) v = 0;
    if (!h && !v) return 0;
    g_pDeletedCandys->clear();
    g_pDeletedCandys->pushBack(c);
    for (int r = 0; r < 4; ++r) {
        if ((r < 2 && !h) || (r >= 2 && !v)) continue;
        for (int i = 0; i < lengths[r]; ++i) g_pDeletedCandys->pushBack(runs[r][i]);
    }
    return h | (v << 16);
}

int GameBoard::lineCountsAt(const std::array<uint8_t, kCells>& keys, int pos) const {
    uint8_t me = keys[static_cast<size_t>(pos)];
    if (!me || isHole(pos)) return 0;
    int col = pos % kCols;
    auto same = [&](int p) { return keys[static_cast<size_t>(p)] == me; };
    int h = 0, v = 0;
    for (int p = pos - 1, x = col - 1; x >= 0 && same(p); --x, --p) ++h;
    for (int p = pos + 1, x = col + 1; x < kCols && same(p); ++x, ++p) ++h;
    for (int p = pos - kCols; p >= 0 && same(p); p -= kCols) ++v;
    for (int p = pos + kCols; p < kCells && same(p); p += kCols) ++v;
    if (h < 2) h = 0;
    if (v < 2) v = 0;
    return h | (v << 16);
}

bool GameBoard::isBreakable(CandyBlock* nb, CandyBlock* d) const {
    if (!nb || !d) return false;
    CandyBlock* overlay = getMask(nb->getPos());
    if (overlay && overlay->maskValue >= 2) return true;
    int id = nb->getIndex();
    if (id == 15 || id == 29 || nb->getKind() == KIND_BASKET) return true;
    if (nb->getKind() == KIND_BLOCK) {
        // A coloured block breaks only beside a plain piece of its own colour.
        if (isColouredBlock(id)) return d->getIndex() == id - 35;
        return true;
    }
    return false;
}

CandyBlock* GameBoard::findBestLine(int* packedCounts) {
    CandyBlock* pivot = nullptr;
    int best = 0, bestPacked = 0;
    const CellFacts& facts = cellFacts();
    if (!anyThreeInARow(facts.key)) {
        if (packedCounts) *packedCounts = 0;
        return nullptr;
    }
    for (int pos = 0; pos < kCells; ++pos) {
        // The keys say where lines are; the elements, read only there, say what they hold.
        if (!lineCountsAt(facts.key, pos)) continue;
        CandyBlock* c = getCandy(pos);
        int packed = getCanBeBrokenCandys(c);
        assert(packed == lineCountsAt(facts.key, pos) && "cell facts and elements disagree");
        // Blinking bombs ignore every hit, so a line made only of them cannot be cleared:
        // counting it would resolve the same line again and again within one frame.
        if (packed && lineIsAllBlinkingBombs()) packed = 0;
        int sum = (packed & 0xFFFF) + (packed >> 16);
        if (sum > best) {
            best = sum;
            bestPacked = packed;
            pivot = c;
        }
    }
    if (packedCounts) *packedCounts = bestPacked;
    return pivot;
}

int GameBoard::specialIdFor(int colour, int specialType) {
    int id = 48 + 3 * (colour - 1) + specialType;
    return id == 68 ? 67 : id;
}

// [SECTION] Match resolution

bool GameBoard::deleteEquals() {
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing) return false;
    // A board that has not changed since a scan found no line still has none: a still
    // board's frame skips the scan.
    if (m_noLineVersion == g_nBoardVersion) return false;
    bool cleared = false;
    float resolveDelay = 0.3f;
    for (;;) {
        int packed = 0;
        CandyBlock* pivot = findBestLine(&packed);
        if (!pivot) {
            if (cleared)
                delay(resolveDelay);
            else
                m_noLineVersion = g_nBoardVersion;
            return cleared;
        }
        getCanBeBrokenCandys(pivot);
        resolveMatch(pivot, packed, resolveDelay);
        ++matchCount;
        cleared = true;
    }
}

void GameBoard::showMergeFlash(CandyBlock* d, bool special) {
    if (!BoardScreen::attached().showsBoard()) return;
    Sprite* flash = Sprite::createWithSpriteFrameName("wihte.png");
    flash->setAnchorPoint({0.5f, 0.5f});
    Size size = d->getContentSize();
    flash->setPosition(size.width / 2, size.height / 2);
    flash->setOpacity(200);
    if (special) flash->setScale(1.1f);
    d->addChild(flash, -1);
    flash->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create()));
}

void GameBoard::mergeInto(CandyBlock* d, CandyBlock* pivot) {
    d->runAction(MoveTo::create(0.25f, pivot->getPosition()));
}

// One line: the pieces of g_pDeletedCandys around pivot (packed counts as found).
void GameBoard::resolveMatch(CandyBlock* first, int packed, float& resolveDelay) {
    RefPtr<CandyBlock> pivotRef(first);
    platform::Vector<CandyBlock> match = g_pDeletedCandys->snapshot();
    int h = packed & 0xFFFF, v = packed >> 16;
    int sum = h + v;
    int n = sum + 1;
    int lineA = v + 1, lineB = h + 1;  // vertical and horizontal line lengths
    CandyBlock* mid = match.at(static_cast<size_t>(sum / 2));
    CandyBlock* pivot = first;

    int s = SPECIAL_NONE;
    int level = g_nLevelIndex;
    if (lineA >= 5 || lineB >= 5) {
        if (level > 3) {
            s = SPECIAL_WIPE;
            pivot = mid;
        }
    } else if (lineA >= 3 && lineB >= 3) {
        if (level > 2) s = SPECIAL_BOMB;
    } else if (lineA == 4 || lineB == 4) {
        if (level > 1) {
            s = lineA == 4 ? SPECIAL_COLUMN : SPECIAL_ROW;
            pivot = mid;
        }
    }
    if (swapAnchor && match.contains(swapAnchor.get())) pivot = swapAnchor.get();
    swapAnchor = nullptr;
    for (CandyBlock* e : match)
        if (e->getSpecial() == SPECIAL_BOMB) s = SPECIAL_NONE;  // a bomb in a line makes nothing new
    if (pivot->getIndex() == 8 && pivot->getPos() != 0) pivot = mid;
    // Lines of elements without one of the six colours (flowers, colourless specials) have no
    // coloured special to become.
    int colour = pivot->getColour();
    if (colour < 1 || colour > 6) s = SPECIAL_NONE;
    pivotRef = pivot;

    if (n >= 3) playBoardSound((cascadeCount % 9) + 1);
    ++cascadeCount;

    bool merging = pivot->getIndex() == 8;
    bool plain = s == SPECIAL_NONE || pivot->getIndex() == 7;
    int pivotPos = pivot->getPos();
    for (int guard = 0; !g_pDeletedCandys->empty() && guard < 1000; ++guard) {
        RefPtr<CandyBlock> d(g_pDeletedCandys->at(0));
        bool dHasOverlay = getMask(d->getPos()) != nullptr;
        static const int kNeighbourDirs[4] = {4, 3, 1, 2};  // right, left, above, below
        for (int dir : kNeighbourDirs) {
            int nbPos = getPos(d->getPos(), dir);
            CandyBlock* nb = nbPos >= 0 ? getCandy(nbPos) : nullptr;
            if (!dHasOverlay && isBreakable(nb, d)) deleteCandy(nb, 0);
        }
        d->setMark(n * 10);
        CandyBlock* overlay = getMask(d->getPos());
        bool iced = overlay && overlay->maskValue == 1;
        if (merging || !plain) {
            if (iced) deleteCandy(d, 0);  // the ice breaks, the piece goes on to merge
            d->mergedIntoSpecial = true;
            deleteCandy(d, 0.25f);
            if (d.get() != pivot) {
                showMergeFlash(d, !merging);
                mergeInto(d, pivot);
                --n;
            } else if (merging) {
                --n;
            }
        } else {
            deleteCandy(d, 0);  // a piece under ice only loses its ice
            --n;
        }
        // A piece the hit pipeline left in the list (it was not on the board) must not stop
        // the loop.
        if (!g_pDeletedCandys->empty() && g_pDeletedCandys->at(0) == d.get()) g_pDeletedCandys->erase(0);
    }

    if (merging) {
        CandyBlock* large = createCandy(7, pivotPos);
        playBoardSound(23);
        playEffect(10, large->getRealPosition());
    }
    if (s != SPECIAL_NONE && pivot->getIndex() != 7 && pivot->getIndex() != 8) {
        if (!g_pCandys->contains(pivot)) {
            CandyBlock* made = createCandy(specialIdFor(colour, s), pivotPos);
            made->runCandyAction(s);
            playBoardSound(23);
            made->runAction(Sequence::create(DelayTime::create(0.25f), ScaleBy::create(0.2f, 1.1f),
                                             ScaleTo::create(0.1f, 1.f)));
            resolveDelay = 0;
        } else {
            pivot->runCandyAction(s);
        }
    }
}
