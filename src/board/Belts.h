// Belts: one conveyor belt of the level, its cells in travel order. Elements on it advance one
// cell at the end of every turn with clears; an open belt carries its last element round to
// its first cell, drawn as leaving at one end and entering at the other.
#pragma once

#include <array>
#include <string>
#include <vector>

struct Belts {
    int first = -1;          // cell index of the belt's first cell
    int last = -1;           // cell index of its last cell
    std::vector<int> cells;  // cells in travel order, first .. last
    bool open = false;       // first and last are not neighbours

    // The cell one step past the last cell (away from the one before it), and one step before
    // the first (away from the second): where an open belt's element leaves and re-enters.
    // -1 when that step leaves the board.
    int beyondLast() const;
    int beforeFirst() const;
};

// Two cells side by side or one above the other (never across a row's end).
bool areNeighbourCells(int a, int b);

// Reads the level's "belts" property: belts separated by "|", each its cells in travel order
// separated by ";", each cell "col,row" (row 0 at the bottom). `cells` is the board's map
// (0 playable, -1 hole). A belt that cannot be carried out (a cell off the board or in a
// hole, a cell given twice, two consecutive cells that are not neighbours, fewer than two
// cells, a piece that is not two numbers) is left out, with one line in `problems` saying why.
std::vector<Belts> readBelts(const std::string& property, const std::array<int, 121>& cells,
                             std::vector<std::string>* problems = nullptr);
