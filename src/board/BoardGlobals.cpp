// The live element lists and their cell indexes.
#include "board/BoardGlobals.h"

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
    changed(c->getPos());
}

void ElementList::insert(size_t index, CandyBlock* c) {
    m_items.insert(index, c);
    changed(c->getPos());
}

bool ElementList::eraseObject(CandyBlock* c) {
    int pos = c ? c->getPos() : -1;  // read first: the list may hold the last reference
    bool erased = m_items.eraseObject(c);
    if (erased) changed(pos);
    return erased;
}

void ElementList::erase(size_t index) {
    int pos = m_items.at(index)->getPos();
    m_items.erase(index);
    changed(pos);
}

void ElementList::clear() {
    if (m_items.empty()) return;
    m_items.clear();
    if (m_partOfBoard) allCellsChanged();
    changed(-1);
}

void ElementList::changed(int pos) {
    if (!m_partOfBoard) return;
    bumpBoardVersion();
    cellChanged(pos);
}

void ElementList::rebuild() const {
    m_byCell.fill(nullptr);
    // Walk backwards so the first element of the list at a cell wins, as a search would.
    for (size_t i = m_items.size(); i-- > 0;) {
        CandyBlock* c = m_items.at(i);
        int p = c->getPos();
        if (p >= 0 && p < kIndexed) m_byCell[static_cast<size_t>(p)] = c;
    }
    m_indexVersion = g_nBoardVersion;
}

CandyBlock* ElementList::atCell(int pos) const {
    if (pos < 0) return nullptr;
    if (pos >= kIndexed) {
        for (CandyBlock* c : m_items)
            if (c->getPos() == pos) return c;
        return nullptr;
    }
    if (m_indexVersion != g_nBoardVersion) rebuild();
    return m_byCell[static_cast<size_t>(pos)];
}
