// The level reader: what a level file puts into its record, what the board lays out from it,
// and the files it refuses (each with a message naming the problem).
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardHarness.h"
#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

using boardtest::BoardPlan;
using boardtest::fixturePath;
using boardtest::writeLevel;

// Reads a fixture into the record of level 7. Tests that use it share that one record, so a
// pointer from an earlier call shows the values of the latest read.
LevelInfo* readFixture(const std::string& name, std::string* error = nullptr) {
    return LevelsData::sharedUserData()->loadLevelFile(7, fixturePath(name), error);
}

TEST(LevelRecord, TheLastLevelNumberFitsItsRecord) {
    std::string error;
    LevelInfo* info =
        LevelsData::sharedUserData()->loadLevelFile(200, fixturePath("level_record.tmx"), &error);
    ASSERT_NE(info, nullptr) << error;
    EXPECT_EQ(info->level, 200);
    EXPECT_EQ(LevelsData::sharedUserData()->loadLevelFile(201, fixturePath("level_record.tmx"), &error),
              nullptr);
    EXPECT_NE(error.find("outside 0 to 200"), std::string::npos) << error;
}

// Records are made when a level is first read (or asked for), not all at start; a file that
// is no level leaves none behind, and a record made stays where it is for the next read.
TEST(LevelRecord, MadeWhenFirstReadAndKept) {
    LevelsData* levels = LevelsData::sharedUserData();
    // The reader is shared by the whole process and keeps its records, so the test holds only if
    // no earlier code has made record 131 or 132.
    constexpr int kUnread = 131;  // no other test of this program reads level 131
    ASSERT_FALSE(levels->hasRecord(kUnread));

    BoardPlan broken;
    broken.jewels = {"1 2 3", "4 5 6", "3 1 2"};
    broken.withColourWeights = false;
    std::string error;
    EXPECT_EQ(levels->loadLevelFile(kUnread, writeLevel("no_weights", broken), &error), nullptr);
    EXPECT_FALSE(levels->hasRecord(kUnread)) << "a refused file makes no record";

    LevelInfo* first = levels->loadLevelFile(kUnread, fixturePath("level_record.tmx"), &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(levels->hasRecord(kUnread));
    EXPECT_EQ(levels->record(kUnread), first);
    // Compares addresses: the second read fills the existing record again, so a pointer taken
    // after the first read stays valid.
    EXPECT_EQ(levels->loadLevelFile(kUnread, fixturePath("level_record.tmx"), &error), first);
    EXPECT_EQ(first->level, kUnread);

    // Asking for a record makes a cleared one; outside 0 to 200 there is none.
    EXPECT_FALSE(levels->hasRecord(kUnread + 1));
    // Unlike hasRecord, record creates what it does not find, so the check before it has to come
    // first. In the jewels grid -1 means no tile, while a plain number such as moves starts at 0.
    LevelInfo* asked = levels->record(kUnread + 1);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->moves, 0);
    EXPECT_EQ(asked->jewels[0][0], -1);
    // A number out of range yields null, not a new record, so callers have to check the pointer
    // before using it.
    EXPECT_EQ(levels->record(LevelsData::kLevelCount), nullptr);
    EXPECT_EQ(levels->record(-1), nullptr);
    EXPECT_FALSE(levels->hasRecord(LevelsData::kLevelCount));
}

TEST(LevelRecord, NumbersAndListsOfTheMap) {
    std::string error;
    LevelInfo* info = readFixture("level_record.tmx", &error);
    ASSERT_NE(info, nullptr) << error;
    EXPECT_EQ(info->level, 7);
    EXPECT_EQ(info->moves, 25);
    EXPECT_EQ(info->coins, 120);
    EXPECT_EQ(info->bg, "forest");
    EXPECT_EQ(info->width, 5);
    EXPECT_EQ(info->height, 5);
    EXPECT_FLOAT_EQ(info->starsRatio[0], 0.5f);
    EXPECT_FLOAT_EQ(info->starsRatio[2], 1.25f);
    // "0,1,,20": the empty piece is dropped, so three targets.
    ASSERT_EQ(info->targetCount, 3);
    // Kinds and needs are matched by index after empty pieces are dropped, so kind 20, fourth in
    // the text, is at index 2 and goes with need 3.
    EXPECT_EQ(info->targetKind[2], 20);
    EXPECT_EQ(info->targetNeed[0], 12);
    EXPECT_EQ(info->targetNeed[2], 3);
    EXPECT_EQ(info->boosterUnlock[0], 3);
    EXPECT_EQ(info->boosterUnlock[1], 2);
    EXPECT_EQ(info->colorProbability[0], 30);
    EXPECT_EQ(info->colorProbability[3], 10);
    // Entry i is the weight of piece id i + 1. A list shorter than the array leaves the remaining
    // entries at 0.
    EXPECT_EQ(info->colorProbability[4], 0);
    EXPECT_EQ(info->colorProbability[24], 0);
}

TEST(LevelRecord, EntryPointsPerColumn) {
    LevelInfo* info = readFixture("level_record.tmx");
    ASSERT_NE(info, nullptr);
    // "0,4;3,3": column 0 enters at row 4, column 3 at row 3, every other column has none.
    for (int col = 0; col < 11; ++col) {
        SCOPED_TRACE(col);
        // A column without an entry reads as row 0 and column 0, so for column 0 the row alone
        // tells the two apart.
        float expectRow = col == 0 ? 4 : col == 3 ? 3 : 0;
        float expectCol = col == 3 ? 3 : 0;
        EXPECT_EQ(info->fallPoints[col].row, expectRow);
        EXPECT_EQ(info->fallPoints[col].col, expectCol);
    }
}

TEST(LevelRecord, GridsCountRowsFromTheBottom) {
    LevelInfo* info = readFixture("level_record.tmx");
    ASSERT_NE(info, nullptr);
    // A value of -1 means the layer has no tile there. In blocks this makes a hole, yet a jewel
    // tile on a hole is still kept in the record.
    struct Cell {
        const char* what;
        // Points at the rows of a grid inside the record, so nothing is copied. The table gives
        // column before row, while the lookup below indexes row first.
        const int32_t (*grid)[LevelInfo::kGrid];
        int col, row, value;
    } cells[] = {
        {"hole", info->blocks, 4, 4, -1},
        {"playable", info->blocks, 3, 4, 0},
        {"jewel on a hole", info->jewels, 4, 4, 1},
        {"no jewel tile", info->jewels, 4, 0, -1},
        {"ice in jewels", info->jewels, 2, 3, 69},
        {"bottom left jewel", info->jewels, 0, 0, 1},
        {"one-layer cover", info->covers, 0, 2, 1},
        {"two-layer cover", info->covers, 1, 2, 2},
        {"no cover", info->covers, 2, 2, -1},
        {"ice", info->masks, 0, 1, 1},
        {"lock", info->masks, 1, 1, 2},
        {"burrowing monster", info->masks, 2, 1, 3},
        {"portal entrance", info->channels, 1, 0, 5},
        {"portal exit", info->channels, 1, 4, 21},
        {"belt picture", info->belts, 4, 2, 2},
    };
    for (const Cell& c : cells) EXPECT_EQ(c.grid[c.row][c.col], c.value) << c.what;
    // Exit cells in reading order: file column by column, each from the top row down.
    EXPECT_EQ(info->symbols[0], 1 * 11 + 0);
    // 46 is column 2, row 4. It follows cell 11 although it lies higher, because all rows of
    // column 0 are read before column 2.
    EXPECT_EQ(info->symbols[1], 4 * 11 + 2);
    EXPECT_EQ(info->symbols[2], 0 * 11 + 3);
    EXPECT_EQ(info->symbols[3], 0);
}

TEST(LevelRecord, FlagsForWhatTheLevelUses) {
    LevelInfo* info = readFixture("level_record.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->hasIceMask);
    EXPECT_TRUE(info->hasLockMask);
    EXPECT_TRUE(info->hasMonsterMask);
    EXPECT_TRUE(info->hasChannels);
    EXPECT_TRUE(info->isChocolate);
    EXPECT_TRUE(info->hasBasketDrop);
    EXPECT_TRUE(info->hasBossMode);
    EXPECT_FALSE(info->isBossLevel);  // "5,0": its second value is not above 0
    EXPECT_TRUE(info->isVine);
    EXPECT_FALSE(info->hasBelts);  // a "belts" layer without the "belts" property
    EXPECT_FALSE(info->hasCakes);
    EXPECT_FALSE(info->hasInitMonsters);

    // Reading another file into the same record forgets the first one.
    info = readFixture("level_twelve_rows.tmx");
    // Both reads return the same record, so the flags of the first file had to be checked before
    // this second read.
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->hasIceMask);
    EXPECT_FALSE(info->hasBossMode);
    EXPECT_EQ(info->boosterUnlock[0], -1);
    EXPECT_EQ(info->boosterUnlock[1], -1);
    EXPECT_EQ(info->targetCount, 0);
    EXPECT_EQ(info->fallPoints[0].row, 0);
}

TEST(LevelRecord, ATwelfthRowLiesAboveTheBoard) {
    boardtest::BoardHarness h;
    ASSERT_TRUE(h.load("level_twelve_rows.tmx")) << h.lastError;
    ASSERT_NE(m_GameData, nullptr);
    // The record keeps all twelve rows, but the board takes rows 0 to 10. Row 11 would begin at
    // cell 121, past the last cell 10 * 11 + 10 = 120, so id 26 must not become a piece.
    EXPECT_EQ(m_GameData->jewels[11][0], 26);
    EXPECT_EQ(m_GameData->jewels[10][0], 1);
    EXPECT_EQ(h.id(0, 10), 1);
    EXPECT_EQ(h.id(1, 0), 3);
    for (CandyBlock* c : *g_pCandys) EXPECT_LE(c->getPos(), 120) << "id " << c->getIndex();
}

TEST(LevelRecord, ANumberedLevelIsReadFromTheLevelsFolderOfTheResources) {
    namespace fs = std::filesystem;
    platform::FileUtils* files = platform::FileUtils::getInstance();
    // The resource root belongs to the shared FileUtils, so it is kept here and put back at the
    // end for the tests that follow.
    std::string oldRoot = files->getResourceRoot();
    fs::path root = fs::path(::testing::TempDir()) / "sugary-assets";
    fs::path levels = root / "Sugary_glen" / "levels";
    fs::create_directories(levels);
    // A map names an external .tsx tileset by a path relative to itself, so the tileset and its
    // picture go next to 7.tmx. Overwriting matters on a second run: copy_file fails when the
    // target from an earlier run is still there.
    for (const char* f : {"elements.tsx", "elements.png"})
        fs::copy_file(fixturePath(f), levels / f, fs::copy_options::overwrite_existing);
    fs::copy_file(fixturePath("level_record.tmx"), levels / "7.tmx", fs::copy_options::overwrite_existing);
    files->setResourceRoot(root.string());

    std::string error;
    LevelInfo* info = LevelsData::sharedUserData()->loadLevel(7, &error);
    ASSERT_NE(info, nullptr) << error;
    EXPECT_EQ(info->moves, 25);
    boardtest::BoardHarness h;
    // This first load gives the harness a board, on which loadLevel can then be called.
    ASSERT_TRUE(h.load("level_twelve_rows.tmx")) << h.lastError;
    EXPECT_TRUE(h.board()->loadLevel(7, &error)) << error;
    EXPECT_EQ(h.board()->levelNumber, 7);

    // Mask values 1, 2 and 3 in the record become the elements 69, 70 and 16 on the board.
    EXPECT_EQ(h.maskId(0, 1), 69);
    EXPECT_EQ(h.maskId(1, 1), 70);
    EXPECT_EQ(h.maskId(2, 1), 16);
    // Only 7.tmx was copied, so level 8 has a valid number but no file.
    EXPECT_FALSE(h.board()->loadLevel(8, &error));
    EXPECT_NE(error.find("Sugary_glen/levels/8.tmx not found"), std::string::npos) << error;
    files->setResourceRoot(oldRoot);
}

TEST(LevelLayout, StartingElementsOfEachLayer) {
    boardtest::BoardHarness h;
    BoardPlan plan;
    // Rows are written from the top, so the first string is row 3 and the last is row 0. # marks a
    // hole, # with a number a hole that also has a jewel tile, and a dot no tile.
    plan.jewels = {"1 69 3 .", "4 2 6 5", "2 3 4 1", "# 24 1 #5"};
    plan.masks = {"1 . . .", ". . 2 .", ". . . .", ". . . ."};
    plan.covers = {". 2 . .", ". . . 1", ". . . .", ". . . ."};
    plan.properties = {{"ColorProbability", "0,0,0,0,0,0,7"}};  // random pieces are id 7
    ASSERT_TRUE(h.loadPlan("layout_layers", plan)) << h.lastError;
    EXPECT_EQ(h.id(3, 3), 7);  // no tile: a random piece
    EXPECT_EQ(h.id(1, 3), 0);  // 69 makes nothing (and nothing lies above it)
    EXPECT_EQ(h.id(1, 0), 24);
    EXPECT_EQ(h.special(1, 0), SPECIAL_WIPE);
    EXPECT_EQ(h.id(0, 0), 0);  // a hole without a tile
    // Cell 3 is 0 * 11 + 3, the hole written as #5, which stays a hole although an element stands
    // on it.
    EXPECT_TRUE(h.board()->isHole(3));
    EXPECT_EQ(h.id(3, 0), 5);  // a hole with a tile still gets its element
    EXPECT_EQ(h.maskId(0, 3), 69);
    EXPECT_EQ(h.maskId(2, 2), 70);
    EXPECT_EQ(h.coverId(1, 3), 28);
    EXPECT_EQ(h.coverId(3, 2), 27);
    EXPECT_EQ(g_pMasks->size(), 2u);
    EXPECT_EQ(g_pCovers->size(), 2u);
}

TEST(LevelLayout, MonstersCakesAndTimeBombsPlacedAtTheStart) {
    boardtest::BoardHarness h;
    BoardPlan plan({"1 2 3", "4 5 6", "2 3 1"});
    // The starting positions below give the row before the column, unlike fall_point, which gives
    // the column first.
    plan.properties = {
        {"init_monsters_pos", "0,0"},
        {"monster_colors", "3"},                  // row, column; colour 3 is id 12
        {"init_cake_index_pos", "2,1,1"},         // kind, row, column
        {"init_timer_count_pos", "5,2,2;4,1,1"},  // count, row, column
        {"drop_monster_prob", "1,2,3,4,5,6"},
        {"max_monster_count", "2"},
        {"drop_cake_prob", "1,1"},
        {"max_cake_count", "3"},
        {"drop_timer_count", "7"},
        {"max_timer_count", "1"},
        {"drop_timer_prob", "0,1"},
        {"is_chocolate", "2"},
        {"boss_mode", "4,9"},
    };
    ASSERT_TRUE(h.loadPlan("start_obstacles", plan)) << h.lastError;
    GameBoard* b = h.board();
    EXPECT_EQ(h.id(0, 0), 12);
    // Cake ids start at 17, so kind 2 is 17 + 2 = 19.
    EXPECT_EQ(h.id(1, 1), 19);
    // The top right piece is id 3, so its time bomb is 3 + 43 = 46; the count 5 comes from the
    // entry 5,2,2.
    EXPECT_EQ(h.id(2, 2), 3 + 43);  // a plain piece becomes the time bomb of its colour
    EXPECT_EQ(h.at(2, 2)->getTimeCount(), 5);
    EXPECT_EQ(h.at(1, 1)->getTimeCount(), -1);  // the cake is no time bomb: no counter on it
    EXPECT_EQ(g_pCandys->size(), 9u);           // the monster replaced its piece
    EXPECT_EQ(b->monsterMax, 2);
    EXPECT_EQ(b->monsterWeights, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b->cakeMax, 3);
    // A list shorter than its array is filled up with 0: 1,1 becomes 1, 1, 0, 0.
    EXPECT_EQ(b->cakeWeights, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(b->timerDropCount, 7);
    EXPECT_EQ(b->timerMax, 1);
    EXPECT_EQ(b->timerWeights, (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(b->chocolateSetting, 2);
    EXPECT_EQ(b->bossValues, (std::array<int, 2>{4, 9}));

    // The same board without the settings: every one of them reads as none.
    ASSERT_TRUE(h.loadPlan("start_plain", BoardPlan({"1 2 3", "4 5 6", "2 3 1"})));
    // Fetched again because the second load may have put another board in the harness; the old
    // pointer must not be used after it.
    b = h.board();
    EXPECT_EQ(b->monsterMax, -1);
    EXPECT_EQ(b->cakeMax, -1);
    EXPECT_EQ(b->timerDropCount, -1);
    EXPECT_EQ(b->timerMax, -1);
    EXPECT_EQ(b->basketMax, -1);
    EXPECT_EQ(b->chocolateSetting, -1);
    EXPECT_EQ(b->bossValues, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(b->basketWeights[0], -1);
}

TEST(LevelLayout, UnknownElementIdIsWarnedAboutAndReplaced) {
    // Has to exist before the load, since the warning is logged while the level is being read and
    // laid out.
    platform::LogCapture log;
    boardtest::BoardHarness h;
    BoardPlan plan;
    plan.jewels = {"1 2 3", "4 85 6", "3 1 2"};
    plan.properties = {{"ColorProbability", "0,0,0,0,9"}};
    ASSERT_TRUE(h.loadPlan("unknown_id", plan)) << h.lastError;
    EXPECT_TRUE(log.contains("unknown element id 85"));
    EXPECT_EQ(h.id(1, 1), 5);  // a random piece from the level's weights
}

struct Rejection {
    const char* what;
    std::vector<std::pair<std::string, std::string>> properties;
    const char* messagePart;
    // False leaves the property out altogether, which is a different input from a list whose
    // weights are all 0; both have to be refused.
    bool withColourWeights = true;
};

TEST(LevelCheck, FilesOutsideTheLimitsAreRefusedWithTheReason) {
    // Each entry breaks a rule in an otherwise valid level. nan, inf and 1e300 matter because
    // converting them to an integer is undefined in C++, and 1e60 is beyond the largest float,
    // about 3.4e38. The repeated column 3 shows that entry points must be in strictly ascending
    // order.
    const Rejection cases[] = {
        {"moves not a number", {{"moves", "many"}}, "\"moves\" is not a whole number", true},
        {"four star values", {{"stars_ratio", "0.1,0.2,0.3,0.4"}}, "\"stars_ratio\" has 4 values", true},
        {"six targets",
         {{"target_index", "1,2,3,4,5,6"}, {"target_count", "1,1,1,1,1,1"}},
         "\"target_index\" has 6",
         true},
        {"fewer needs than targets",
         {{"target_index", "1,2"}, {"target_count", "5"}},
         "\"target_count\" has 1 values for 2",
         true},
        {"more needs than targets",
         {{"target_index", "1,2,3,4,5"}, {"target_count", "1,2,3,4,5,6"}},
         "\"target_count\" has 6 values for 5",
         true},
        {"booster without amount", {{"unlock_booster", "3"}}, "\"unlock_booster\" needs", true},
        {"need beyond any whole number",
         {{"target_index", "1"}, {"target_count", "1e300"}},
         "\"target_count\" value",
         true},
        {"target kind that is no number",
         {{"target_index", "nan"}, {"target_count", "5"}},
         "\"target_index\" value",
         true},
        {"booster amount beyond any whole number",
         {{"unlock_booster", "3,inf"}},
         "\"unlock_booster\" value",
         true},
        {"star value beyond a float", {{"stars_ratio", "0.5,1e60"}}, "\"stars_ratio\" value", true},
        {"no colour weight", {{"ColorProbability", "0,0,0"}}, "\"ColorProbability\" gives no colour", true},
        {"no colour weights at all", {}, "\"ColorProbability\" gives no colour", false},
        {"negative weight", {{"ColorProbability", "10,-5"}}, "\"ColorProbability\" value -5", true},
        {"entry points out of order", {{"fall_point", "3,9;0,10"}}, "ascending column order", true},
        {"entry point repeated", {{"fall_point", "3,9;3,10"}}, "ascending column order", true},
        {"entry point off the board", {{"fall_point", "0,12"}}, "outside the 11 by 11 board", true},
        {"entry point of three values", {{"fall_point", "1,2,3"}}, "\"fall_point\" must be entries", true},
        {"monsters without colours", {{"init_monsters_pos", "1,1"}}, "needs \"monster_colors\"", true},
        {"monster colour beyond 5", {{"monster_colors", "7"}}, "\"monster_colors\" value 7", true},
        {"five cake weights", {{"drop_cake_prob", "1,1,1,1,1"}}, "\"drop_cake_prob\" has 5", true},
        {"seven basket weights", {{"drop_basket_prob", "1,1,1,1,1,1,1"}}, "\"drop_basket_prob\" has 7", true},
        {"cake kind beyond 3", {{"init_cake_index_pos", "5,0,0"}}, "cake kind 5", true},
        {"time bomb off the board", {{"init_timer_count_pos", "5,11,0"}}, "outside the 11 by 11 board", true},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.what);
        BoardPlan plan;
        plan.jewels = {"1 2 3", "4 5 6", "3 1 2"};
        plan.properties = c.properties;
        plan.withColourWeights = c.withColourWeights;
        // Declared inside the loop so that a message from one case cannot satisfy the next.
        std::string error;
        EXPECT_EQ(LevelsData::sharedUserData()->loadLevelFile(7, writeLevel("rejected", plan), &error),
                  nullptr);
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(LevelCheck, FilesAtTheLimitsLoad) {
    // The permitted ends of ranges refused above: five targets, the corners (0, 10) and (10, 0)
    // for entry points, monster colours 0 and 5. An empty unlock_booster counts as none, not as a
    // booster without an amount.
    const std::vector<std::pair<std::string, std::string>> cases[] = {
        {{"stars_ratio", "0.1,0.2,0.3"}},
        {{"target_index", "1,2,3,4,5"}, {"target_count", "1,2,3,4,5"}},
        {{"ColorProbability", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}},  // 27: extra ignored
        {{"fall_point", "0,10;3,9;10,0"}},
        {{"unlock_booster", ""}},
        {{"drop_timer_count", "5"}, {"max_timer_count", "2"}, {"drop_timer_prob", "1,2"}},
        {{"init_monsters_pos", "0,0;1,1"}, {"monster_colors", "0,5"}},
    };
    for (const auto& props : cases) {
        SCOPED_TRACE(props.front().first);
        BoardPlan plan;
        plan.jewels = {"1 2 3", "4 5 6", "3 1 2"};
        plan.properties = props;
        std::string error;
        EXPECT_NE(LevelsData::sharedUserData()->loadLevelFile(7, writeLevel("accepted", plan), &error),
                  nullptr)
            << error;
    }
}

TEST(LevelCheck, ElevenExitCellsLoadTwelveDoNot) {
    for (int exits : {11, 12}) {
        BoardPlan plan;
        plan.jewels = {"1 2 3 4", "4 5 6 1", "3 1 2 3"};
        // Three rows of four make twelve exits; leaving out the top right one makes eleven, as
        // many as the record has places for.
        plan.symbol = {exits == 12 ? "1 1 1 1" : "1 1 1 .", "1 1 1 1", "1 1 1 1"};
        std::string error;
        LevelInfo* info = LevelsData::sharedUserData()->loadLevelFile(7, writeLevel("exits", plan), &error);
        if (exits == 11) {
            EXPECT_NE(info, nullptr) << error;
        } else {
            EXPECT_EQ(info, nullptr);
            EXPECT_NE(error.find("\"symbol\" has 12 exit cells"), std::string::npos) << error;
        }
    }
}

TEST(LevelCheck, AMapLargerThanThirtyTiles) {
    BoardPlan plan;
    std::string row;
    for (int c = 0; c < 31; ++c) row += c % 2 ? "1 " : "2 ";
    plan.jewels.assign(31, row);
    std::string error;
    EXPECT_EQ(LevelsData::sharedUserData()->loadLevelFile(7, writeLevel("huge", plan), &error), nullptr);
    EXPECT_NE(error.find("at most 30 by 30"), std::string::npos) << error;
}

TEST(LevelRecord, ALayerWiderThanItsMapStaysOutOfTheOtherCells) {
    // The stray tile lies beyond the record's 30 columns; it must not land in another cell.
    LevelInfo* info = readFixture("review_a_wide_layer.tmx");
    ASSERT_NE(info, nullptr);
    // Rows of a grid lie in memory one after another, 30 cells each, so an unchecked write to
    // column 35 of row 0, for example, would land in column 5 of row 1 and fill a hole.
    EXPECT_EQ(LevelInfo::at(info->blocks, 5, 1), -1) << "the hole stays a hole";
    EXPECT_EQ(LevelInfo::at(info->blocks, 4, 1), 0);
    EXPECT_EQ(LevelInfo::at(info->blocks, 10, 0), 0);
    EXPECT_EQ(LevelInfo::at(info->blocks, 11, 0), -1);
}

TEST(LevelRecord, AnExitCellBeyondTheLastColumnIsNoExit) {
    BoardPlan plan({"1 2 3 1 2 3 1 2 3 1 2 3", "2 3 1 2 3 1 2 3 1 2 3 1"});
    // The last string is row 0, with exits at columns 2 and 11. Column 11 would give 0 * 11 + 11 =
    // 11, the number of the first cell in row 1, so it has to be dropped rather than stored.
    plan.symbol = {". . . . . . . . . . . .", ". . 1 . . . . . . . . 1"};
    LevelInfo* info = LevelsData::sharedUserData()->loadLevelFile(7, writeLevel("review_a_wide_exit", plan));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->symbols[0], 2) << "(2, 0)";
    EXPECT_EQ(info->symbols[1], 0) << "(11, 0) would read as cell (0, 1)";
}

TEST(LevelCheck, UnreadableFilesAndMissingLayers) {
    struct Case {
        const char* file;
        const char* messagePart;
    } cases[] = {
        {"level_no_jewels.tmx", "no \"jewels\" layer"},
        {"level_no_blocks.tmx", "no \"blocks\" layer"},
        {"level_broken.tmx", "level_broken.tmx"},
        {"level_that_is_not_there.tmx", "level_that_is_not_there.tmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_EQ(readFixture(c.file, &error), nullptr);
        // For a broken or absent file the message has to hold the file name; for a missing layer,
        // the layer's name.
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        // The board refuses the same file and is left without a level rather than half a one.
        boardtest::BoardHarness h;
        EXPECT_FALSE(h.load(c.file));
        EXPECT_EQ(h.board(), nullptr);
    }
}

TEST(LevelCheck, ANumberedLevelThatIsNotInstalled) {
    // A resource root without levels: every numbered level is missing there.
    platform::FileUtils* files = platform::FileUtils::getInstance();
    std::string root = files->getResourceRoot();
    files->setResourceRoot(SUGARY_FIXTURES);
    std::string error;
    // 199 lies within the permitted numbers, so the refusal comes from the absent file and the
    // message gives the path that was tried.
    EXPECT_EQ(LevelsData::sharedUserData()->loadLevel(199, &error), nullptr);
    files->setResourceRoot(root);
    EXPECT_NE(error.find("Sugary_glen/levels/199.tmx"), std::string::npos) << error;
}

TEST(LevelText, SplittingDropsEmptyPieces) {
    using V = std::vector<std::string>;
    // The parentheses around V{...} keep the macro from taking the comma inside the braces as the
    // start of another argument.
    EXPECT_EQ(componentsSeparatedByString("1,,2", ","), (V{"1", "2"}));
    EXPECT_EQ(componentsSeparatedByString(",1,", ","), (V{"1"}));
    // Empty text gives an empty list, not a list with one empty string, which lets an empty
    // property count as having no values.
    EXPECT_EQ(componentsSeparatedByString("", ","), V{});
    EXPECT_EQ(componentsSeparatedByString("0,10;3,9", ";"), (V{"0,10", "3,9"}));
}

}  // namespace
