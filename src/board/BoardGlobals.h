// The board's live element lists, global so that elements and the play screen can reach them.
// Each list keeps creation order (the order the rules walk them in) and, beside it, a cell
// index, so a lookup by cell is one array read. The index is kept up to date as elements come,
// go and move from cell to cell (a falling piece moves once per fall, and the refill looks up
// a cell after each); a change it cannot place for certain (two elements of a list in one
// cell) has it built again at the next lookup.
//
// The board version counts every change of the board a rule could see: an element placed or
// removed, a cell, id or special type changed. Work whose answer depends only on the board
// (the no-move check, the hint search) may be cached against it.
#pragma once

#include <array>
#include <vector>

#include "board/CandyBlock.h"
#include "platform/Vector.h"

extern unsigned long g_nBoardVersion;  // bumped by every change of the board
inline void bumpBoardVersion() {
    ++g_nBoardVersion;
}

class ElementList {
public:
    // A scratch list (the match being resolved) is not part of the board: changing it
    // changes no answer about the board, so it leaves the board version alone.
    explicit ElementList(bool partOfBoard = true) : m_partOfBoard(partOfBoard) {}

    void pushBack(CandyBlock* c);
    void insert(size_t index, CandyBlock* c);
    bool eraseObject(CandyBlock* c);  // removes the first occurrence
    void erase(size_t index);
    void clear();
    bool contains(const CandyBlock* c) const { return m_items.contains(c); }
    long getIndex(const CandyBlock* c) const { return m_items.getIndex(c); }
    CandyBlock* at(size_t i) const { return m_items.at(i); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // A copy to walk while the rules change the list.
    platform::Vector<CandyBlock> snapshot() const { return m_items; }
    // The list becomes `items` (a snapshot put back); its index is built again at the next lookup.
    void assign(const platform::Vector<CandyBlock>& items);

    // The first element of the list whose cell is pos, or none. Cells above the board
    // (new pieces waiting to fall in) are found as well.
    CandyBlock* atCell(int pos) const;

    // An element went from cell `from` to cell `to` (CandyBlock::setPos): the board's lists
    // that hold it move it in their indexes.
    static void elementMoved(const CandyBlock* c, int from, int to);

private:
    static constexpr int kIndexed = 121 * 4;  // the board and three boards' worth above it
    static bool indexed(int pos) { return pos >= 0 && pos < kIndexed; }
    void rebuild() const;
    CandyBlock* firstAtCell(int pos) const;  // by walking the list
    void indexAdded(CandyBlock* c, bool atEnd);
    void indexRemoved(const CandyBlock* c, int pos);
    void indexMoved(const CandyBlock* c, int from, int to);
    // Bumps the board version and marks the cell pos for the cell facts (CellFacts.h).
    void changed(int pos);

    bool m_partOfBoard;

    platform::Vector<CandyBlock> m_items;
    mutable std::array<CandyBlock*, kIndexed> m_byCell{};
    mutable std::array<unsigned char, kIndexed> m_countByCell{};  // elements of the list in each
    mutable bool m_indexValid = false;
};

extern ElementList* g_pCandys;         // piece layer: pieces, blocks, baskets, monsters
extern ElementList* g_pCovers;         // covers (27, 28)
extern ElementList* g_pMasks;          // overlays (16, 69 to 72)
extern ElementList* g_pDeletedCandys;  // the match being resolved
extern ElementList* g_pMapBlocks;      // created with the others; holds nothing

// Creates the five lists once (the first board does this).
void createBoardLists();
