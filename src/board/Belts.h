// Belts: one conveyor belt of the level, its cells in travel order. Elements on it advance one
// cell at the end of every turn; an open belt carries its last element round to its first cell.
#pragma once

#include <vector>

struct Belts {
    int first = -1;          // cell index of the belt's first cell
    int last = -1;           // cell index of its last cell
    std::vector<int> cells;  // cells in travel order, first .. last
    bool open = false;       // first and last are not neighbours
};
