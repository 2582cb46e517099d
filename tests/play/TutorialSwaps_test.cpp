// The shipped tutorial's demonstrated swaps: every step of help.xml whose hand shows a swap is
// opened on its own level, as the player first meets it, and the swap the hand shows must be a
// real match on whatever board the level deals (seeds that once re-drew a placed piece included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayHarness.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "play/HelpLayer.h"
#include "shell/DataFiles.h"

namespace {

using playtest::PlayHarness;

struct Cell {
    int col, row;
};

// The "|col,row|" cells of a step's text.
std::vector<Cell> cellsOf(const std::string& text) {
    std::vector<Cell> cells;
    for (const std::string& part : componentsSeparatedByString(text, "|")) {
        std::vector<std::string> ab = componentsSeparatedByString(part, ",");
        if (ab.size() == 2) cells.push_back({std::stoi(ab[0]), std::stoi(ab[1])});
    }
    return cells;
}

// The board's swap direction from a to its neighbour b: 1 up, 2 down, 3 left, 4 right.
int directionTo(Cell a, Cell b) {
    if (b.row == a.row + 1 && b.col == a.col) return 1;
    if (b.row == a.row - 1 && b.col == a.col) return 2;
    if (b.col == a.col - 1 && b.row == a.row) return 3;
    if (b.col == a.col + 1 && b.row == a.row) return 4;
    return 0;
}

std::vector<HELP_ITEM> shippedHandSteps() {
    EXPECT_TRUE(readHelpItems());
    std::vector<HELP_ITEM> steps;
    for (const HELP_ITEM& item : m_helpItems)
        if (cellsOf(item.ShowHandItems).size() >= 2) steps.push_back(item);
    return steps;
}

TEST(TutorialSwaps, EveryDemonstratedSwapIsTakenAndLinesUpThreeOnEveryDeal) {
    const std::vector<HELP_ITEM> steps = shippedHandSteps();
    ASSERT_FALSE(steps.empty()) << "the tutorial demonstrates at least one swap";
    for (const HELP_ITEM& step : steps) {
        const std::string level = platform::defaultResourceRoot() + "/Sugary_glen/levels/" +
                                  std::to_string(step.level) + ".tmx";
        const std::vector<Cell> hand = cellsOf(step.ShowHandItems);
        const Cell from = hand[0], to = hand[1];
        const int dir = directionTo(from, to);
        ASSERT_NE(dir, 0) << "level " << step.level << " step " << step.HelpIndex << ": the hand moves to a neighbour";
        for (long seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE("level " + std::to_string(step.level) + " step " + std::to_string(step.HelpIndex) +
                         " seed " + std::to_string(seed));
            readHelpItems();
            PlayHarness h;
            ASSERT_TRUE(h.startPlaying(level, step.level, seed));
            HelpLayer* help = h.screen()->m_pHelpLayer;
            ASSERT_NE(help, nullptr) << "the newest level opens its tutorial";
            while (help->isActive() && help->currentStep() < step.HelpIndex) help->showNext(step.level);
            ASSERT_EQ(help->currentStep(), step.HelpIndex);
            ASSERT_TRUE(help->isHandVisible());

            GameBoard* board = h.board();
            int packed = 0;
            EXPECT_EQ(board->findBestLine(&packed), nullptr) << "a line stands before the swap";
            const int pos = from.col + from.row * GameBoard::kCols;
            const int rule = board->canSwapCandy(pos, dir, 0);
            EXPECT_TRUE(rule == 1 || rule == 2) << "the swap rule finds no line, it answers " << rule;

            const int movesBefore = board->movesMade;
            EXPECT_TRUE(h.play().swap(from.col, from.row, dir)) << "the overlay lets the demonstrated swap through";
            h.settle();
            EXPECT_EQ(board->movesMade, movesBefore + 1) << "the swap counts as a move, not a bounce back";
            EXPECT_GT(help->currentStep(), step.HelpIndex) << "the demonstrated move leads to the next step";
        }
    }
    m_helpItems.clear();
}

}  // namespace
