// `sugary-lab check`: on a copy of the shipped levels with a level map and data files it reports
// all well; each kind of broken content gives its one line naming the file and the problem, and
// exit code 1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "../support/LabRun.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

using testsupport::LabRun;
using testsupport::readAll;

// Missing parent folders are made first, and an existing file is replaced whole. The stream is a
// temporary, so it is flushed and closed when its statement ends, before a later lab run reads the
// file from another process.
void writeAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The shipped boss levels: their map entries have type 2.
bool isBossLevel(int n) {
    // True for 15, 35, 55 and so on up to 195, ten of the 200 levels.
    return n % 20 == 15;
}

// Builds the level map's text with one object per level from 1 to 200, in level order. The two
// callbacks let a test leave out an entry or give it a wrong type; a level without an entry is
// never asked for its type. The position stands both in the object's attributes and in its
// properties, so level 3 has y 300 in both places.
std::string mapText(const std::function<bool(int)>& hasEntry, const std::function<int(int)>& typeOf) {
    std::string objects;
    for (int n = 1; n <= 200; ++n) {
        if (!hasEntry(n)) continue;
        objects += "  <object id=\"" + std::to_string(n) + "\" name=\"" + std::to_string(n) +
                   "\" x=\"100\" y=\"" + std::to_string(n * 100) + "\">\n   <properties>\n" +
                   "    <property name=\"x\" value=\"100\"/>\n    <property name=\"y\" value=\"" +
                   std::to_string(n * 100) + "\"/>\n    <property name=\"type\" value=\"" +
                   std::to_string(typeOf(n)) + "\"/>\n   </properties>\n  </object>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" width=\"6\" height=\"200\" tilewidth=\"87\" "
           "tileheight=\"87\">\n <objectgroup id=\"1\" name=\"level\">\n" +
           objects + " </objectgroup>\n</map>\n";
}

// Gives each test its own writable content folder in which the check finds nothing wrong, so
// whatever line a test then sees comes from the one thing it broke. Tests change files through
// writeAll or editLevel and only then call check, which runs the real program on the folder.
class CheckCommand : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folder. A process id can come round again, so anything an earlier run left under
        // the same name is deleted before the copy.
        root = fs::path(::testing::TempDir()) /
               ("sugary-check-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        // The copy below makes only the last folder of its target path, so the parent has to exist
        // by then.
        fs::create_directories(root / "Sugary_glen");
        fs::copy(fs::path(platform::defaultResourceRoot()) / "Sugary_glen" / "levels",
                 root / "Sugary_glen" / "levels", fs::copy_options::recursive);
        // The map's types must agree with the copied levels' own boss meteors, otherwise the
        // untouched copy would already report problems.
        writeAll(root / "Sugary_glen/map/map.tmx",
                 mapText([](int) { return true; }, [](int n) { return isBossLevel(n) ? 2 : 1; }));
        // One sound record each, naming a picture that exists.
        const std::pair<const char*, const char*> data[] = {
            {"starrewards",
             "rewardId=\"1\" beginLevel=\"1\" endLevel=\"10\" needStar=\"5\" GiftGold=\"100\""},
            {"dailygift", "id=\"1\" GiftGold=\"100\""},
            {"help", "Level=\"1\""},
            {"today", "QuestArea=\"1\" QuestLevel=\"1\""},
        };
        // The picture named here is one of the files copied with the levels, so the reference
        // resolves inside the test's folder and not in the shipped assets.
        for (const auto& [name, fields] : data)
            writeAll(root / "Sugary_glen" / (std::string(name) + ".xml"),
                     std::string("<?xml version=\"1.0\"?>\n<items>\n <item ") + fields +
                         " picture=\"Sugary_glen/levels/cell_bg.png\"/>\n</items>\n");
        // The only layout in the folder. Tests that need a broken one overwrite this same file, so
        // the number of layouts stays at one.
        writeAll(
            root / "csb_ui_glen/testLayer.csb.json",
            R"({"root": {"kind": "Node", "name": "Layer", "children": [)"
            R"({"kind": "ImageView", "name": "Image_bg", "picture": "Sugary_glen/levels/cell_bg.png"}]}})");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path level(int n) const { return root / "Sugary_glen/levels" / (std::to_string(n) + ".tmx"); }

    // Rewrites a level file's text: the first match of `pattern` becomes `replacement`.
    void editLevel(int n, const std::string& pattern, const std::string& replacement) {
        std::string text = readAll(level(n));
        // The replacement is a regex format, in which $1 and $2 stand for the pattern's groups.
        // Only the first match changes, so a pattern must be narrow enough to hit the intended
        // layer or property first.
        std::string edited = std::regex_replace(text, std::regex(pattern), replacement,
                                                std::regex_constants::format_first_only);
        // Catches a pattern that no longer fits the shipped file, which would leave the level
        // whole and make the test fail later for an unclear reason. A replacement equal to the old
        // text fails here too. The assertion leaves only this helper, so the calling test still
        // carries on.
        ASSERT_NE(edited, text) << "level " << n << " has nothing matching " << pattern;
        writeAll(level(n), edited);
    }

    LabRun check(const std::string& options = "") {
        // The folder is quoted for the shell, so a space in the temp path does no harm. The
        // options stay outside the quotes because they may hold several words, such as "--only
        // layouts --strict".
        return testsupport::runLab("check '" + root.string() + "' " + options);
    }
};

// Counts line ends, so a last line without one is not counted.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CheckCommand, ShippedLevelsWithAMapAndDataFilesAreAllWell) {
    LabRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The counts matter as much as the words: they prove that the check really visited all 200
    // levels, the four data files and the layout, and did not pass because it found nothing to
    // read.
    EXPECT_NE(run.out.find("all well: 200 levels, the level map, 4 data files, 1 layouts"), std::string::npos)
        << run.out;
}

// Several broken levels in one copy: each gives exactly its own line.
TEST_F(CheckCommand, EachBrokenLevelGivesItsOwnLine) {
    // The pattern and the replacement go to editLevel as they are; line is the text the check must
    // then print for that level, or at least its beginning.
    struct Case {
        int level;
        std::string pattern, replacement, line;
    };
    // The targets are set outright, so the cases hold whatever amounts the tuner gave the levels.
    const std::string targets =
        R"(name="target_index" value="[0-9,]*"/>(\s*)<property name="target_count" value="[0-9,]*")";
    // Group 1 is the white space between the two properties, put back unchanged. The pattern stops
    // at the closing quote of target_count, so the text added here must stop there as well and
    // leave the file's own "/>" standing.
    auto setTargets = [](const std::string& kind, const std::string& count) {
        return "name=\"target_index\" value=\"" + kind + "\"/>$1<property name=\"target_count\" value=\"" +
               count + "\"";
    };
    // In the cases that name an element, it is one above the target's kind: 29 gives element 30,
    // 68 gives 69 and 10 gives 11. Level 9's line stops at "the level holds", which leaves the
    // amount open. In the pattern of level 106 the targets come first, so the white space is still
    // group 1, and group 2 carries everything up to max_monster_count over unchanged.
    const Case cases[] = {
        {7, R"((<layer id="\d+" )name="jewels")", R"($1name="gems")",
         "Sugary_glen/levels/7.tmx: level has no \"jewels\" layer"},
        {8, targets, setTargets("29", "1"),
         "Sugary_glen/levels/8.tmx: target 1 (kind 29) asks for element 30, which is never collected (it "
         "only "
         "turns into element 32)"},
        {9, targets, setTargets("68", "999"),
         "Sugary_glen/levels/9.tmx: target 1 (kind 68) needs 999 of element 69; the level holds"},
        {76, R"(<layer id="\d+" name="symbol"[\s\S]*?</layer>)", "",
         "Sugary_glen/levels/76.tmx: target 1 (kind 16) asks for cakes, but the level has no exit cell"},
        {30, R"(name="moves" value="\d+")", R"(name="moves" value="0")",
         "Sugary_glen/levels/30.tmx: has no moves (\"moves\" is 0)"},
        {40, R"(name="ColorProbability" value="[0-9,]*")", R"(name="ColorProbability" value="0,0,0")",
         "Sugary_glen/levels/40.tmx: property \"ColorProbability\" gives no colour a weight above 0"},
        // Monster weights but none may stand at once: only the two placed ones (colour 2, element
        // 11) can be collected.
        {106, targets + R"(([\s\S]*?)name="max_monster_count" value="\d+")",
         setTargets("10", "4") + R"($2name="max_monster_count" value="0")",
         "Sugary_glen/levels/106.tmx: target 1 (kind 10) needs 4 of element 11; the level holds 2 and makes "
         "no "
         "more"},
    };
    // All levels are broken before the single run, which also shows that one bad level does not
    // stop the check from reaching the next.
    for (const Case& c : cases) editLevel(c.level, c.pattern, c.replacement);
    LabRun run = check("--only levels");
    EXPECT_EQ(run.exitCode, 1);
    for (const Case& c : cases)
        EXPECT_NE(run.out.find(c.line), std::string::npos) << "level " << c.level << ":\n" << run.out;
    // The searches above only prove that each line is there. Seven lines in total also rule out a
    // second complaint about a broken level and any complaint about the other 193.
    EXPECT_EQ(lineCount(run.out), static_cast<int>(std::size(cases))) << run.out;
    EXPECT_NE(run.err.find("7 problems"), std::string::npos) << run.err;
}

// A cell the level reader would leave out (a mask value no overlay has) is named too.
TEST_F(CheckCommand, ACellTheGameDropsIsNamed) {
    // The mask of gid 84 becomes gid 89, past the five overlays ("$01" then the digit 9).
    editLevel(130, R"((<layer id="\d+" name="masks"[\s\S]*?\b8)4\b)", "$019");
    // Value 8 for gid 89 means the mask values lie 81 below their gids, so the old gid 84 was
    // value 3, inside the allowed 1 to 5. The game merely ignores such a cell, yet the check
    // counts it as a problem and exits with 1.
    LabRun run = check("--only levels");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.out.find("Sugary_glen/levels/130.tmx: the game drops \"masks\" cell (1, 5) has value 8 (1 to 5 "
                     "allowed); ignored\n"),
        std::string::npos)
        << run.out;
}

// The rows are 2 3 4, 5 6 7 and 2 3 4 in gids. No gid occurs more than twice, so three alike can't
// be lined up by any swap.
TEST_F(CheckCommand, ABoardWithoutAFirstMoveIsReported) {
    // A 3 by 3 board of fixed pieces where no swap lines up three, and no column refills.
    writeAll(level(5), R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="3" height="3" tilewidth="87" tileheight="87">
 <properties>
  <property name="moves" value="10"/>
  <property name="ColorProbability" value="10,10,10,10,10,10"/>
  <property name="target_index" value="0"/>
  <property name="target_count" value="3"/>
 </properties>
 <tileset firstgid="1" name="cells" tilewidth="87" tileheight="87" tilecount="1" columns="1">
  <image source="cell_bg.svg" width="87" height="87"/>
 </tileset>
 <tileset firstgid="2" name="jewels" tilewidth="87" tileheight="87" tilecount="80" columns="10">
  <image source="jewel_tiles.svg" width="870" height="696"/>
 </tileset>
 <layer id="1" name="blocks" width="3" height="3"><data encoding="csv">1,1,1,1,1,1,1,1,1</data></layer>
 <layer id="2" name="jewels" width="3" height="3"><data encoding="csv">2,3,4,5,6,7,2,3,4</data></layer>
</map>
)");
    // The whole output is compared, so the small board must pass every other level check: it has
    // moves, colour weights above 0 and a target that draws no complaint.
    LabRun run = check("--only levels");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "Sugary_glen/levels/5.tmx: the starting board offers no possible first move (seed 1)\n");
}

// Two kinds of reference are tried. A layout names its picture by the path from the content root,
// while a tileset names it by the bare file name, looked for beside the level file.
TEST_F(CheckCommand, MissingPicturesAreNamedByTheFileThatNamesThem) {
    writeAll(root / "csb_ui_glen/testLayer.csb.json",
             R"({"root": {"kind": "Node", "name": "Layer", "children": [)"
             R"({"kind": "ImageView", "name": "Image_bg", "picture": "Sugary_glen/pic_bg/gone.png"}]}})");
    LabRun layout = check("--only layouts");
    EXPECT_EQ(layout.exitCode, 1);
    EXPECT_EQ(layout.out,
              "csb_ui_glen/testLayer.csb.json: names picture \"Sugary_glen/pic_bg/gone.png\", which "
              "does not exist\n");

    // A level tileset's picture: every level with a portal names it.
    fs::remove(root / "Sugary_glen/levels/channel_tiles.svg");
    // The layout is still broken at this point, and "--only levels" keeps it out, so exit code 1
    // can come only from the levels. Several levels may name the removed picture, hence the search
    // for level 19's line instead of a comparison of the whole output.
    LabRun levels = check("--only levels");
    EXPECT_EQ(levels.exitCode, 1);
    EXPECT_NE(levels.out.find(
                  "Sugary_glen/levels/19.tmx: tileset \"channels\" names picture \"channel_tiles.svg\", "
                  "which does not exist"),
              std::string::npos)
        << levels.out;
}

TEST_F(CheckCommand, TheLevelMapNeedsAnEntryPerLevelAndItsBossTypes) {
    // Three faults in one map. Level 37 has no entry. Level 55 is a boss level but falls through
    // both conditions to type 1. Level 60 is not a boss level and gets type 2. Together they show
    // that the type is compared with the level's own boss meteor in both directions.
    writeAll(root / "Sugary_glen/map/map.tmx",
             mapText([](int n) { return n != 37; },
                     [](int n) { return isBossLevel(n) && n != 55 ? 2
                                        : n == 60                 ? 2
                                                                  : 1; }));
    LabRun run = check("--only map");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.out,
        "Sugary_glen/map/map.tmx: has no entry for level 37\n"
        "Sugary_glen/map/map.tmx: level 55 has a boss meteor (\"boss_mode\") but its entry has type 1, not "
        "2\n"
        "Sugary_glen/map/map.tmx: entry for level 60 has type 2 (boss) but the level has no boss meteor "
        "(\"boss_mode\")\n");

    // Without the file there is one line for the whole map, not one for each of the 200 absent
    // entries.
    fs::remove(root / "Sugary_glen/map/map.tmx");
    LabRun missing = check("--only map");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out,
              "Sugary_glen/map/map.tmx: missing: the level map needs an entry for each of the 200 levels\n");
}

// Each of three files has a different fault: an item that is never closed, a file that is gone,
// and sound XML naming an absent picture. The fourth, starrewards.xml, stays as SetUp wrote it.
TEST_F(CheckCommand, DataFilesMustBeThereAndWellFormed) {
    writeAll(root / "Sugary_glen/help.xml", "<items><item></items>");
    fs::remove(root / "Sugary_glen/today.xml");
    writeAll(root / "Sugary_glen/dailygift.xml",
             "<items><item id=\"1\" GiftGold=\"100\" picture=\"Sugary_glen/pic_bg/nowhere.png\"/></items>");
    LabRun run = check("--only data");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("Sugary_glen/help.xml: is not well-formed XML"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Sugary_glen/today.xml: missing\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(
                  "Sugary_glen/dailygift.xml: names picture \"Sugary_glen/pic_bg/nowhere.png\", which does "
                  "not exist\n"),
              std::string::npos)
        << run.out;
    // Three lines for three faults: a file that can't be parsed or found gives one line and no
    // further ones about its content.
    EXPECT_EQ(lineCount(run.out), 3) << run.out;
}

// A record the game would drop when it reads the file is named, one line each.
TEST_F(CheckCommand, EachDataRecordTheGameDropsIsNamed) {
    // Stage 1 is within its limits and must stay silent. Stage 2 spans ten levels, 11 to 20, for
    // which at most 30 stars may be asked, so its 40 is refused.
    writeAll(root / "Sugary_glen/starrewards.xml",
             "<s><stages>"
             "<stage rewardId=\"1\" beginLevel=\"1\" endLevel=\"10\" needStar=\"5\" GiftGold=\"100\"/>"
             "<stage rewardId=\"2\" beginLevel=\"11\" endLevel=\"20\" needStar=\"40\"/>"
             "</stages></s>");
    // Gift 1 lies above the limit of 100000. Gift 2 sits on the lower edge with 0 gold, which is
    // allowed, so it must give no line.
    writeAll(root / "Sugary_glen/dailygift.xml",
             "<g><gifts><gift id=\"1\" GiftGold=\"9999999\"/><gift id=\"2\" GiftGold=\"0\" "
             "GiftOne=\"1\"/></gifts></g>");
    // The values are the ends of the 32-bit integer range, so the messages also show that such
    // numbers are read and printed unchanged.
    writeAll(root / "Sugary_glen/today.xml",
             "<t><areas><area QuestArea=\"1\" QuestLevel=\"-2147483648\"/>"
             "<area QuestArea=\"2\" QuestLevel=\"1\">"
             "<quest questId=\"1\" NeedElementId=\"2147483647\" NeedNum=\"5\" RewardId=\"8\" "
             "RewardNum=\"10\" weight=\"1\"/></area></areas></t>");
    LabRun run = check("--only data");
    EXPECT_EQ(run.exitCode, 1);
    // The order of the lines is part of the comparison. In today.xml the quest of area 2 is
    // reported before area 1 itself, although area 1 comes first in the file.
    EXPECT_EQ(
        run.out,
        "Sugary_glen/starrewards.xml: star stage 2 is dropped by the game: needStar 40 (1 to 30 for that "
        "range)\n"
        "Sugary_glen/dailygift.xml: gift 1 is dropped by the game: GiftGold 9999999 (0 to 100000 "
        "allowed)\n"
        "Sugary_glen/today.xml: quest area 2, quest 1 is dropped by the game: NeedElementId 2147483647 "
        "names no element (0 to 78 allowed)\n"
        "Sugary_glen/today.xml: quest area 1 is dropped by the game: QuestLevel -2147483648 (0 to 200 "
        "allowed)\n");
}

// One layout is checked twice. By default an absent font gives a line starting with "note:" and
// exit code 0; with --strict the same finding loses that prefix, counts as a problem and gives
// exit code 1.
TEST_F(CheckCommand, AbsentFontsAndSoundsAreNotedOrWithStrictCounted) {
    writeAll(root / "csb_ui_glen/testLayer.csb.json",
             R"({"root": {"kind": "Node", "name": "Layer", "children": [)"
             R"({"kind": "TextBMFont", "name": "Bfl", "font": "font/none.fnt", "text": "1"}]}})");
    LabRun relaxed = check("--only layouts");
    EXPECT_EQ(relaxed.exitCode, 0) << relaxed.out;
    EXPECT_NE(relaxed.out.find("note: csb_ui_glen/testLayer.csb.json: names font \"font/none.fnt\""),
              std::string::npos)
        << relaxed.out;
    LabRun strict = check("--only layouts --strict");
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.out,
              "csb_ui_glen/testLayer.csb.json: names font \"font/none.fnt\", which does not exist\n");
}

// Needs no content folder, so it does without the fixture and its copy of the levels.
TEST(CheckCommandArguments, HelpAndBadArguments) {
    auto exitOf = [](const std::string& args) {
        // Only the exit code is of interest here, so both output streams are thrown away.
        std::string cmd = std::string("'") + SUGARY_LAB_EXE + "' check " + args + " >/dev/null 2>&1";
        int status = system(cmd.c_str());
        // system() returns a wait status, not the exit code itself, so the code has to be taken
        // out of it. A run that did not end normally becomes -1, which none of the expectations
        // below accept.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitOf("--help"), 0);
    EXPECT_EQ(exitOf("--only nothing"), 2);
    // A folder that does not exist counts as a bad argument with code 2, which keeps it apart from
    // code 1 for problems found in the content.
    EXPECT_EQ(exitOf("/no/such/folder"), 2);
    EXPECT_EQ(exitOf("--colour"), 2);
}

}  // namespace
