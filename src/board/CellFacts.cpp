// The flat cell facts and their updates.
#include "board/CellFacts.h"

#include <cstdio>
#include <cstdlib>

#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"

namespace {

CellFacts g_facts;
// Cells whose facts are out of date, each listed once.
std::array<bool, CellFacts::kCells> g_stale{};
std::array<uint8_t, CellFacts::kCells> g_staleList{};
int g_staleCount = 0;
bool g_allStale = true;  // nothing worked out yet

struct OneCell {
    uint8_t key = 0, kind = CellFacts::kNoElement, special = 0, overlay = 0;
};

// What the element lists say about pos: the first element of each list standing there, as
// the board's own lookups find it.
OneCell workOut(int pos) {
    OneCell f;
    CandyBlock* c = g_pCandys ? g_pCandys->atCell(pos) : nullptr;
    CandyBlock* m = g_pMasks ? g_pMasks->atCell(pos) : nullptr;
    f.overlay = m ? 1 : 0;
    if (!c) return f;
    int id = c->getIndex();
    const JewelInfo& info = jewelInfo(id);
    f.kind = static_cast<uint8_t>(info.kind);
    f.special = static_cast<uint8_t>(c->getSpecial());
    // Locks, burrowing monsters and vines hold a piece out of lines; ice does not.
    bool held = m && m->maskValue >= 2 && m->maskValue <= 5;
    bool linesUp = info.matchable && info.kind != KIND_BLOCK && !isCake(id) && id != 29 && id != 15 && !held;
    if (linesUp) f.key = static_cast<uint8_t>((colourIndex(id) & 0x7F) | CellFacts::kLinesUp);
    return f;
}

void store(int pos, const OneCell& f) {
    auto i = static_cast<size_t>(pos);
    g_facts.key[i] = f.key;
    g_facts.kind[i] = f.kind;
    g_facts.special[i] = f.special;
    g_facts.overlay[i] = f.overlay;
}

}  // namespace

void cellChanged(int pos) {
    if (pos < 0 || pos >= CellFacts::kCells || g_allStale) return;
    auto i = static_cast<size_t>(pos);
    if (g_stale[i]) return;
    g_stale[i] = true;
    g_staleList[static_cast<size_t>(g_staleCount++)] = static_cast<uint8_t>(pos);
}

void allCellsChanged() {
    g_allStale = true;
}

namespace {

void bringUpToDate() {
    if (g_allStale) {
        for (int pos = 0; pos < CellFacts::kCells; ++pos) store(pos, workOut(pos));
        g_stale.fill(false);
        g_staleCount = 0;
        g_allStale = false;
    } else if (g_staleCount > 0) {
        for (int i = 0; i < g_staleCount; ++i) {
            int pos = g_staleList[static_cast<size_t>(i)];
            store(pos, workOut(pos));
            g_stale[static_cast<size_t>(pos)] = false;
        }
        g_staleCount = 0;
    }
}

}  // namespace

const CellFacts& cellFacts() {
    bringUpToDate();
#ifndef NDEBUG
    // A missed update would make the rules see a board that is not there.
    std::string difference;
    if (!cellFactsMatchElements(&difference)) {
        fprintf(stderr, "cell facts out of date: %s\n", difference.c_str());
        abort();
    }
#endif
    return g_facts;
}

bool cellFactsMatchElements(std::string* difference) {
    bringUpToDate();
    const CellFacts& kept = g_facts;
    for (int pos = 0; pos < CellFacts::kCells; ++pos) {
        OneCell f = workOut(pos);
        auto i = static_cast<size_t>(pos);
        if (f.key == kept.key[i] && f.kind == kept.kind[i] && f.special == kept.special[i] &&
            f.overlay == kept.overlay[i])
            continue;
        if (difference) {
            char text[160];
            snprintf(text, sizeof text,
                     "cell %d: kept key %d kind %d special %d overlay %d, the elements say %d %d %d %d", pos,
                     kept.key[i], kept.kind[i], kept.special[i], kept.overlay[i], f.key, f.kind, f.special,
                     f.overlay);
            *difference = text;
        }
        return false;
    }
    return true;
}
