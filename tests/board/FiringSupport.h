// Shared set-up of the tests of special pieces, colour wipes, combinations and hints: loading
// one of their small fixture boards and letting it settle, reading the board back as the
// cells that hold an element, counting elements of a colour, and naming table cases by their
// `name` in test names and failure messages.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BoardHarness.h"

namespace firingtest {

using boardtest::BoardHarness;

constexpr int kSide = 7;  // the fixture boards are 7 by 7

// Loads tests/fixtures/levels/<fixture> and steps it until it has settled.
inline ::testing::AssertionResult loadSettled(BoardHarness& h, const std::string& fixture) {
    if (!h.load(fixture)) return ::testing::AssertionFailure() << fixture << ": " << h.lastError;
    if (!h.settle()) return ::testing::AssertionFailure() << fixture << " never settled";
    return ::testing::AssertionSuccess();
}

// The board as '#' (an element stands there) and '.' (empty), top row first.
inline std::vector<std::string> occupancy(const BoardHarness& h) {
    std::vector<std::string> rows;
    for (int r = kSide - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < kSide; ++c) line += h.at(c, r) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Elements on the board whose colour index is colour.
inline int countColour(int colour) {
    int n = 0;
    for (CandyBlock* c : *g_pCandys)
        if (c->getColour() == colour) ++n;
    return n;
}

// Table cases print as their name. A test file brings this in with `using firingtest::PrintTo;`
// beside its case structs, where the test framework looks for it.
template <class Case>
requires requires(const Case& c) {
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Names the instances of a parameterised test after their case's name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace firingtest
