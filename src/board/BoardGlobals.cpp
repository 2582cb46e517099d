// The live element lists and their cell indexes.
#include "board/BoardGlobals.h"

#include <cassert>

#include "board/CandyBlock.h"
#include "board/CellFacts.h"

unsigned long g_nBoardVersion = 0;

ElementList* g_pCandys = nullptr;
ElementList* g_pCovers = nullptr;
ElementList* g_pMasks = nullptr;
ElementList* g_pDeletedCandys = nullptr;
ElementList* g_pMapBlocks = nullptr;

void createBoardLists() {
    // Made once for the life of the process; a level load empties them.
    if (g_pCandys) return;
    g_pCandys = new ElementList;
    g_pCovers = new ElementList;
    g_pMasks = new ElementList;
    g_pDeletedCandys = new ElementList(false);
    g_pMapBlocks = new ElementList(false);
}

void ElementList::pushBack(CandyBlock* c) {
    m_items.pushBack(c);
    indexAdded(c, true);
    changed(c->getPos());
}

void ElementList::insert(size_t index, CandyBlock* c) {
    m_items.insert(index, c);
    indexAdded(c, index + 1 == m_items.size());
    changed(c->getPos());
}

bool ElementList::eraseObject(CandyBlock* c) {
    // Read first: the list may hold the last reference (the index compares the pointer only).
    int pos = c ? c->getPos() : -1;
    bool erased = m_items.eraseObject(c);
    if (erased) {
        indexRemoved(c, pos);
        changed(pos);
    }
    return erased;
}

void ElementList::erase(size_t index) {
    const CandyBlock* c = m_items.at(index);
    int pos = c->getPos();
    m_items.erase(index);
    indexRemoved(c, pos);  // compares the pointer only: the list may have held the last reference
    changed(pos);
}

void ElementList::clear() {
    if (m_items.empty()) return;
    m_items.clear();
    m_indexValid = false;
    if (m_partOfBoard) allCellsChanged();
    changed(-1);
}

void ElementList::assign(const platform::Vector<CandyBlock>& items) {
    m_items = items;
    m_indexValid = false;
    if (m_partOfBoard) allCellsChanged();
    changed(-1);
}

void ElementList::changed(int pos) {
    if (!m_partOfBoard) return;
    bumpBoardVersion();
    cellChanged(pos);
}

// [SECTION] Cell index

void ElementList::indexAdded(CandyBlock* c, bool atEnd) {
    int p = c->getPos();
    if (!m_indexValid || !indexed(p)) return;
    unsigned char& count = m_countByCell[static_cast<size_t>(p)];
    if (count == 0) {
        m_byCell[static_cast<size_t>(p)] = c;
    } else if (!atEnd || count == 255) {
        m_indexValid = false;  // which one comes first depends on where it went
        return;
    }
    ++count;
}

void ElementList::indexRemoved(const CandyBlock* c, int pos) {
    if (!m_indexValid || !indexed(pos)) return;
    size_t p = static_cast<size_t>(pos);
    if (m_countByCell[p] == 1 && m_byCell[p] == c) {
        m_byCell[p] = nullptr;
        m_countByCell[p] = 0;
    } else {
        m_indexValid = false;
    }
}

void ElementList::indexMoved(const CandyBlock* c, int from, int to) {
    if (!m_indexValid || !m_partOfBoard) return;
    if (!indexed(from)) {
        // Whether the list holds it is not known from the index; off the index either way is
        // no change.
        if (indexed(to)) m_indexValid = false;
        return;
    }
    size_t f = static_cast<size_t>(from);
    if (m_byCell[f] != c) {
        // Alone in its cell it would be the one indexed there: another one is, or none, so
        // the list does not hold it; unless the cell holds more than one.
        if (m_countByCell[f] >= 2) m_indexValid = false;
        return;
    }
    if (m_countByCell[f] != 1) {
        m_indexValid = false;
        return;
    }
    m_byCell[f] = nullptr;
    m_countByCell[f] = 0;
    if (!indexed(to)) return;
    size_t t = static_cast<size_t>(to);
    if (m_countByCell[t] != 0) {
        m_indexValid = false;
        return;
    }
    m_byCell[t] = const_cast<CandyBlock*>(c);
    m_countByCell[t] = 1;
}

void ElementList::elementMoved(const CandyBlock* c, int from, int to) {
    for (ElementList* list : {g_pCandys, g_pCovers, g_pMasks})
        if (list) list->indexMoved(c, from, to);
}

void ElementList::rebuild() const {
    m_byCell.fill(nullptr);
    m_countByCell.fill(0);
    // Walk backwards so the first element of the list at a cell wins, as a search would.
    for (size_t i = m_items.size(); i-- > 0;) {
        CandyBlock* c = m_items.at(i);
        int p = c->getPos();
        if (!indexed(p)) continue;
        m_byCell[static_cast<size_t>(p)] = c;
        unsigned char& count = m_countByCell[static_cast<size_t>(p)];
        if (count < 255) ++count;
    }
    m_indexValid = true;
}

CandyBlock* ElementList::firstAtCell(int pos) const {
    for (CandyBlock* c : m_items)
        if (c->getPos() == pos) return c;
    return nullptr;
}

CandyBlock* ElementList::atCell(int pos) const {
    if (pos < 0) return nullptr;
    // Lists outside the board hear of no moves: they walk.
    if (!indexed(pos) || !m_partOfBoard) return firstAtCell(pos);
    if (!m_indexValid) rebuild();
    CandyBlock* found = m_byCell[static_cast<size_t>(pos)];
    assert(found == firstAtCell(pos) && "the cell index fell behind the list");
    return found;
}
