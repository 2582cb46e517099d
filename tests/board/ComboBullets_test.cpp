// A blaster or bomb swapped with a colour wipe sends a bullet to every plain piece of the
// special's colour and then fires the turned pieces in rounds. A piece far from the wipe is
// turned only after the first round: the rounds wait for the bullets still flying, so it is
// fired like the others and not left a special that no blast sets off.
#include <gtest/gtest.h>

#include <string>

#include "BoardHarness.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// An 11 by 11 board in colours 2 to 6 with no line (colour 2 + (col + 2 row) mod 5), a piece
// of colour 1 in the far corner (10, 10) and `bottomLeft` in (0, 0) and (1, 0).
BoardPlan farCornerBoard(const std::string& cell0, const std::string& cell1) {
    BoardPlan plan;
    for (int row = 10; row >= 0; --row) {
        std::string line;
        for (int col = 0; col <= 10; ++col) {
            std::string cell = std::to_string(2 + (col + 2 * row) % 5);
            if (col == 10 && row == 10) cell = "1";
            if (row == 0 && col == 0) cell = cell0;
            if (row == 0 && col == 1) cell = cell1;
            line += (col ? " " : "") + cell;
        }
        plan.jewels.push_back(line);
    }
    std::string falls;
    for (int col = 0; col <= 10; ++col) falls += (col ? ";" : "") + std::to_string(col) + ",10";
    plan.properties = {{"fall_point", falls}, {"ColorProbability", "0,10,10,10,10,10"}};
    return plan;
}

TEST(ComboBullets, AFarPieceTurnedAfterTheFirstRoundIsStillFired) {
    struct Case {
        const char* what;
        const char* special;  // of colour 1, in (0, 0)
    } cases[] = {
        {"bomb and colour wipe", "52"},
        {"row blaster and colour wipe", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardHarness h;
        ASSERT_TRUE(h.loadPlan("combo_far_bullet", farCornerBoard(c.special, "24"))) << h.lastError;
        // The wipe moves onto (0, 0): its bullet to (10, 10) flies 1230 units, about 2.24 s,
        // and the first round comes 2 s after the bullets leave.
        ASSERT_TRUE(h.swap(1, 0, 3));
        ASSERT_TRUE(h.settle(120.f));
        for (CandyBlock* e : *g_pCandys)
            EXPECT_NE(e->getTag(), GameBoard::kWipeComboTag)
                << "a turned piece was left unfired in cell " << e->getPos() << " (id " << e->getIndex()
                << ")";
        EXPECT_EQ(h.board()->bulletsInFlight, 0);
    }
}

}  // namespace
