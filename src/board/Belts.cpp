// Belts: reading the level's belt property into belt records.
#include "board/Belts.h"

#include <algorithm>

#include "board/LevelText.h"
#include "board/LevelsData.h"

namespace {

// One step from cell `to` continuing the direction from `from` to `to`; -1 off the board.
int stepOn(int from, int to) {
    // Step from 12 to 13: dc is 1 and dr is 0, so the next cell is 14. Step from 9 to 10: the next
    // column would be 11, so the result is -1.
    int dc = to % 11 - from % 11, dr = to / 11 - from / 11;
    int col = to % 11 + dc, row = to / 11 + dr;
    // Column and row are checked before they are joined, because column 11 of row 0 would
    // otherwise come out as index 11, the first cell of row 1.
    if (col < 0 || col > 10 || row < 0 || row > 10) return -1;
    return col + row * 11;
}

}  // namespace

bool areNeighbourCells(int a, int b) {
    // The -1 that marks "no cell" is accepted as input and is nobody's neighbour.
    if (a < 0 || b < 0 || a > 120 || b > 120) return false;
    // Columns and rows are compared apart so that a row's end does not touch the next row's start:
    // for 10 and 11, dc is 10 and dr is -1, which fails both tests below.
    int dc = a % 11 - b % 11, dr = a / 11 - b / 11;
    return (dc == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dc == 1 || dc == -1));
}

int Belts::beyondLast() const {
    return cells.size() < 2 ? -1 : stepOn(cells[cells.size() - 2], last);
}

int Belts::beforeFirst() const {
    // The arguments run backwards, from the second cell to the first, so the step goes out of the
    // belt's entry end.
    return cells.size() < 2 ? -1 : stepOn(cells[1], first);
}

std::vector<Belts> readBelts(const std::string& property, const std::array<int, 121>& cells,
                             std::vector<std::string>* problems) {
    std::vector<Belts> belts;
    std::vector<int> taken;  // cells of the belts read so far: one cell rides one belt
    int number = 0;
    for (const std::string& text : componentsSeparatedByString(property, "|")) {
        // Counted before anything can be rejected, so a message names the belt's place in the
        // property, starting at 1, even when earlier belts were left out.
        ++number;
        auto say = [&](const std::string& why) {
            if (problems) problems->push_back("belt " + std::to_string(number) + " left out: " + why);
        };
        auto entries = leveltext::parseEntries(text, 2);
        if (!entries) {
            say("each cell must be \"col,row\" (\"" + text + "\")");
            continue;
        }
        Belts belt;
        std::string why;
        for (const auto& e : *entries) {
            long col = e[0], row = e[1];
            if (col < 0 || col > 10 || row < 0 || row > 10) {
                why = "cell (" + std::to_string(col) + "," + std::to_string(row) + ") is off the board";
                break;
            }
            int pos = static_cast<int>(col + row * 11);
            if (cells[static_cast<size_t>(pos)] != 0) {
                why = "cell (" + std::to_string(col) + "," + std::to_string(row) + ") is a hole";
                break;
            }
            // `taken` holds cells of accepted belts only, so a rejected belt does not block its
            // cells for a later one.
            if (std::find(belt.cells.begin(), belt.cells.end(), pos) != belt.cells.end() ||
                std::find(taken.begin(), taken.end(), pos) != taken.end()) {
                why = "cell (" + std::to_string(col) + "," + std::to_string(row) + ") is given twice";
                break;
            }
            if (!belt.cells.empty() && !areNeighbourCells(belt.cells.back(), pos)) {
                why = "cell (" + std::to_string(col) + "," + std::to_string(row) +
                      ") is not next to the cell before it";
                break;
            }
            belt.cells.push_back(pos);
        }
        // An earlier reason is kept: a belt cut short by a bad cell reports that cell, not its
        // length.
        if (why.empty() && belt.cells.size() < 2) why = "a belt needs at least two cells";
        if (!why.empty()) {
            say(why);
            continue;
        }
        belt.first = belt.cells.front();
        belt.last = belt.cells.back();
        // A belt of two cells is never open, since its ends are neighbours; the same holds for a
        // ring of four cells in a square.
        belt.open = !areNeighbourCells(belt.first, belt.last);
        // The cells are copied before the belt is moved into the result, as the move may leave its
        // vector empty.
        taken.insert(taken.end(), belt.cells.begin(), belt.cells.end());
        belts.push_back(std::move(belt));
    }
    return belts;
}
