// Flat facts about each board cell, kept beside the element lists so that the rules that ask
// "does this line up?" many times a frame (the line scan, the swap trial, the no-move check,
// the hint search) read a few bytes instead of walking sprites, overlays and the catalogue.
//
// Keeping them right is one call: whoever changes what stands in a cell (an element placed,
// removed or moved in or out, its id, special type or overlay value changed) calls
//     cellChanged(pos)
// for every cell involved, old and new. CandyBlock::setPos, initWithIndex, setSpecial and the
// board's element lists already do; code that writes an element's fields directly must call
// it itself. The facts of changed cells are worked out again from the element lists when the
// rules next read them, so a cell changed several times within a frame costs one update.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct CellFacts {
    static constexpr int kCells = 121;
    static constexpr uint8_t kNoElement = 0xFF;  // kind of a cell without a piece-layer element
    static constexpr uint8_t kLinesUp = 0x80;    // key bit: the element may take part in a line

    // Colour index | kLinesUp for an element that may line up in its cell (matchable, no
    // block, cake, chocolate machine or seed, not held by a lock, vine or burrowing monster);
    // 0 for everything else. Two cells line up exactly when their keys are equal and not 0.
    std::array<uint8_t, kCells> key{};
    std::array<uint8_t, kCells> kind{};     // catalogue kind of the piece-layer element, or kNoElement
    std::array<uint8_t, kCells> special{};  // its special type
    std::array<uint8_t, kCells> overlay{};  // 1 when an overlay (any) lies on the cell
};

// The one update call: the element standing in pos (or its overlay) changed.
// Cells outside the board (new pieces waiting above it) are ignored.
void cellChanged(int pos);
// Every cell changed (a list emptied, a level laid out).
void allCellsChanged();
// The facts, brought up to date with the element lists first.
const CellFacts& cellFacts();
// Works every cell out again from the element lists and compares with the kept facts; false
// (with the first difference described) when an update was missed. For tests and debug checks.
bool cellFactsMatchElements(std::string* difference = nullptr);
