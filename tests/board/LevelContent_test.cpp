// What a level file puts on the board beyond its plain pieces: an element id the catalogue
// does not know, special pieces placed by the level, and exit cells at the board's edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BoardHarness.h"
#include "board/LevelsData.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace {

using boardtest::BoardHarness;
using boardtest::BoardPlan;

// Colour of (col, row) in a board with no line: 2 + (col + 2 row) mod 5.
int patternId(int col, int row) {
    return 2 + (col + 2 * row) % 5;
}

// An 11 by 11 level laid out as the shipped levels are: four tilesets (cells, jewels from gid 2,
// masks from 82, covers from 87), so a "jewels" id of 80 or more lands on a gid of another
// tileset. Its top-left cell, the first tile of the layer, holds `firstId`.
std::string writeFourTilesetLevel(int firstId) {
    std::string blocks, jewels;
    for (int fileRow = 0; fileRow < 11; ++fileRow)
        for (int col = 0; col < 11; ++col) {
            int id = fileRow == 0 && col == 0 ? firstId : patternId(col, 10 - fileRow);
            bool last = fileRow == 10 && col == 10;
            blocks += std::string("1") + (last ? "\n" : ",");
            jewels += std::to_string(id + 1) + (last ? "\n" : ",");
        }
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"11\" "
        "height=\"11\" tilewidth=\"87\" tileheight=\"87\" infinite=\"0\">\n"
        " <properties>\n  <property name=\"moves\" value=\"20\"/>\n"
        "  <property name=\"ColorProbability\" value=\"0,0,0,0,9\"/>\n </properties>\n"
        " <tileset firstgid=\"1\" name=\"cells\" tilewidth=\"87\" tileheight=\"87\" tilecount=\"1\" "
        "columns=\"1\"/>\n"
        " <tileset firstgid=\"2\" name=\"jewels\" tilewidth=\"87\" tileheight=\"87\" tilecount=\"80\" "
        "columns=\"10\"/>\n"
        " <tileset firstgid=\"82\" name=\"masks\" tilewidth=\"87\" tileheight=\"87\" tilecount=\"5\" "
        "columns=\"5\"/>\n"
        " <tileset firstgid=\"87\" name=\"covers\" tilewidth=\"87\" tileheight=\"87\" tilecount=\"2\" "
        "columns=\"2\"/>\n"
        " <layer id=\"1\" name=\"blocks\" width=\"11\" height=\"11\">\n  <data encoding=\"csv\">\n" +
        blocks + "</data>\n </layer>\n <layer id=\"2\" name=\"jewels\" width=\"11\" height=\"11\">\n" +
        "  <data encoding=\"csv\">\n" + jewels + "</data>\n </layer>\n</map>\n";
    std::string dir = ::testing::TempDir() + "sugary-level-content-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string path = dir + "/four_tilesets.tmx";
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return "";
    fputs(xml.c_str(), f);
    fclose(f);
    return path;
}

TEST(LevelContent, AnUnknownIdReplacesOnlyItsOwnCellAndTheWarningNamesTheFile) {
    platform::LogCapture log;
    std::string path = writeFourTilesetLevel(85);  // gid 86: a tile of the masks tileset
    BoardHarness h;
    BoardSession::seed(1);
    BoardSession::setLevelNumber(10);
    std::string error;
    ASSERT_TRUE(h.session.load(path, 10, &error)) << error;
    EXPECT_EQ(h.id(0, 10), 5) << "the unknown id becomes a piece from the level's weights";
    int kept = 0;
    for (int pos = 0; pos < GameBoard::kCells; ++pos)
        if (pos != 110) kept += h.id(pos % 11, pos / 11) == patternId(pos % 11, pos / 11);
    EXPECT_EQ(kept, 120) << "every other cell keeps the piece the level gives it";
    EXPECT_TRUE(log.contains(path + ": \"jewels\" cell (0, 10) has unknown element id 85"))
        << log.lines().size();
    EXPECT_FALSE(log.contains("level 10"));
}

TEST(LevelContent, SpecialsPlacedByTheLevelShowTheirKind) {
    struct Case {
        int col, id, special;
        const char* picture;
    } cases[] = {
        {0, 50, SPECIAL_ROW, "jewel_0_1.png"},
        {1, 54, SPECIAL_COLUMN, "jewel_1_2.png"},
        {2, 67, SPECIAL_BOMB, "jewel_5_3.png"},
    };
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("placed_specials", BoardPlan({"50 54 67", "1 2 3", "4 5 6"}))) << h.lastError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CandyBlock* e = h.at(c.col, 2);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getIndex(), c.id);
        EXPECT_EQ(e->getSpecial(), c.special);
        EXPECT_EQ(e->getPictureName(), c.picture);
        EXPECT_NE(e->idleAction, nullptr) << "a special wiggles now and then";
    }
}

TEST(LevelContent, ExitCellsAreKeptOnlyOnTheBoard) {
    platform::LogCapture quiet;  // each tile passed over is noted
    // 13 rows and 12 columns: file rows 0 and 1 are board rows 12 and 11, column 11 lies
    // beyond the board. Only the exit in board row 10 is one.
    BoardPlan plan;
    plan.jewels.assign(13, ". . . . . . . . . . . .");
    plan.symbol.assign(13, ". . . . . . . . . . . .");
    plan.symbol[0] = "1 . . . . . . . . . . .";
    plan.symbol[1] = ". 1 . . . . . . . . . .";
    plan.symbol[2] = ". . 1 . . . . . . . . .";
    plan.symbol[5] = ". . . . . . . . . . . 1";
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("exits_off_the_board", plan)) << h.lastError;
    EXPECT_EQ(m_GameData->symbols[0], 10 * 11 + 2);
    EXPECT_EQ(m_GameData->symbols[1], 0);
    int signs = 0;
    for (platform::Node* n : h.board()->getChildren())
        if (auto* s = dynamic_cast<platform::Sprite*>(n); s && s->getPictureName() == "symbol.png") ++signs;
    EXPECT_EQ(signs, 1);
}

TEST(LevelContent, ExitsOffTheBoardTakeNoneOfTheElevenPlaces) {
    platform::LogCapture quiet;
    BoardPlan plan;
    plan.jewels.assign(12, ". . . . . . . . . . .");
    plan.symbol.assign(12, ". . . . . . . . . . .");
    plan.symbol[0] = "1 1 . . . . . . . . .";  // board row 11: off the board
    plan.symbol[1] = "1 1 1 1 1 1 1 1 1 1 1";  // board row 10: eleven exits
    BoardHarness h;
    ASSERT_TRUE(h.loadPlan("exits_eleven_and_two_off", plan)) << h.lastError;
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(m_GameData->symbols[slot], 110 + slot) << slot;
}

}  // namespace
