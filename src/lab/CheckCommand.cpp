// sugary-lab check: validates every content file under a resource root, so a broken level, a
// missing picture or a map without an entry is found before a player finds it.
//
//   sugary-lab check [ROOT] [--strict] [--only levels|map|data|layouts]...
//
// Prints one line per problem ("FILE: what is wrong") and exits 1 when there is any; prints a
// summary and exits 0 when all is well; exits 2 on bad arguments.
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardSession.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"
#include "board/LevelsData.h"
#include "lab/LabCommand.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/TiledMap.h"
#include "platform/UILayout.h"
#include "shell/DataFiles.h"
#include "shell/RewardDataChecks.h"

namespace fs = std::filesystem;
using platform::FileUtils;

namespace {

constexpr int kLevels = 200;
constexpr const char* kMapFile = "Sugary_glen/map/map.tmx";
// Each file named here is parsed and scanned by checkDataFiles and counted in the summary.
constexpr const char* kDataFiles[] = {"Sugary_glen/starrewards.xml", "Sugary_glen/dailygift.xml",
                                      "Sugary_glen/help.xml", "Sugary_glen/today.xml"};
constexpr float kSettleSeconds = 60.f;  // virtual seconds a new board may take to come to rest
constexpr long kUnbounded = 1L << 30;   // "as many as the player wants": the level keeps making them

std::vector<std::string> g_gameLog;  // the game's log lines since the last level was read

void printUsage(FILE* out) {
    fprintf(out,
            "usage: sugary-lab check [ROOT] [--strict] [--only PART]...\n"
            "  ROOT      the resource root to check (default: the source assets folder)\n"
            "  --only PART  check only PART: levels, map, data (the XML data files) or layouts\n"
            "            (layouts include the fonts); repeatable; default: everything\n"
            "  --strict  also count fonts and sounds that a file names but that are absent (the game\n"
            "            draws such labels with the system font and plays a generated sound instead,\n"
            "            so by default they are only noted)\n"
            "checks, one line per problem as \"FILE: what is wrong\":\n"
            "  - each of the 200 levels (Sugary_glen/levels/N.tmx) loads within the level format's limits\n"
            "    (a cell the game would leave out, such as a mask value it does not know, is named),\n"
            "    names tileset pictures that exist, has moves and targets, settles and offers a first\n"
            "    move on seed 1, and its targets can be met by elements it holds or spawns;\n"
            "  - the level map (%s) has an entry with x, y and type for each level, and its boss\n"
            "    entries (type 2) are the levels with a boss meteor;\n"
            "  - the data files (starrewards, dailygift, help, today .xml) and every layout under\n"
            "    csb_ui_glen load, and each data record the game would drop (a gift too big, a quest\n"
            "    naming no element, a level outside the map) is named;\n"
            "  - every picture, sound, font and layout those files name exists; each font's page pictures "
            "exist.\n"
            "exit codes: 0 all is well (a summary is printed), 1 problems found, 2 bad arguments\n",
            kMapFile);
}

// Collects the outcome of the whole run: runCheck returns 1 when problems is above zero, while
// notes only show up in the summary. Lines are printed as they are found, so their order follows
// the order of the checks.
struct Report {
    bool strict = false;
    int problems = 0;
    int notes = 0;
    void problem(const std::string& file, const std::string& what) {
        printf("%s: %s\n", file.c_str(), what.c_str());
        ++problems;
    }
    void note(const std::string& file, const std::string& what) {
        // Under --strict a note becomes a full problem: it loses its "note:" prefix, is counted in
        // problems and so changes the exit code.
        if (strict) return problem(file, what);
        printf("note: %s: %s\n", file.c_str(), what.c_str());
        ++notes;
    }
};

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Only s is lowered, so tail must be given in lower case: "A.PNG" ends with ".png", but nothing
// ends with ".PNG".
bool endsWith(const std::string& s, const char* tail) {
    std::string t = tail;
    return s.size() >= t.size() && lower(s.substr(s.size() - t.size())) == t;
}

// [SECTION] Names inside files

enum class NameKind { NONE, PICTURE, SOUND, FONT, LAYOUT };

NameKind kindOfName(const std::string& value) {
    // Text with a line break or over 200 characters is taken as prose, so a long paragraph that
    // happens to end in ".png" is not looked up as a picture.
    if (value.find('\n') != std::string::npos || value.size() > 200) return NameKind::NONE;
    for (const char* ext : {".png", ".jpg", ".jpeg", ".svg"})
        if (endsWith(value, ext)) return NameKind::PICTURE;
    for (const char* ext : {".mp3", ".ogg", ".wav"})
        if (endsWith(value, ext)) return NameKind::SOUND;
    if (endsWith(value, ".fnt") || endsWith(value, ".ttf")) return NameKind::FONT;
    if (endsWith(value, ".csb")) return NameKind::LAYOUT;
    return NameKind::NONE;
}

// Every folder under the root: a picture named as an atlas frame may live in any of them.
std::vector<std::string> frameFolders(const std::string& root) {
    // The error_code forms make a folder that cannot be read end the walk instead of throwing. The
    // root itself is not in the list; pictureExists covers it by trying the bare name.
    std::vector<std::string> folders;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory()) folders.push_back(fs::relative(it->path(), root).string());
    return folders;
}

// Looks up the names found in content files and reports the absent ones. A missing picture or
// layout is a problem; a missing sound or font goes through note.
struct NameChecker {
    Report& report;
    std::vector<std::string> folders;

    bool pictureExists(const std::string& name) const {
        // The bare name is tried first, then the name inside each folder in turn, so "star.png"
        // passes as soon as one folder holds it.
        if (!platform::resolvePicture(name).empty()) return true;
        for (const auto& f : folders)
            if (!platform::resolvePicture(f + "/" + name).empty()) return true;
        return false;
    }
    bool fileExists(const std::string& name) const { return FileUtils::getInstance()->isFileExist(name); }

    void check(const std::string& file, const std::string& name) {
        switch (kindOfName(name)) {
            case NameKind::PICTURE:
                if (!pictureExists(name))
                    report.problem(file, "names picture \"" + name + "\", which does not exist");
                break;
            case NameKind::SOUND:
                if (!fileExists(name))
                    report.note(file, "names sound \"" + name + "\", which does not exist");
                break;
            case NameKind::FONT:
                if (!fileExists(name)) report.note(file, "names font \"" + name + "\", which does not exist");
                break;
            case NameKind::LAYOUT:
                // Files name a layout by its ".csb" name; layoutFileFor gives the file to look for
                // in its place.
                if (!fileExists(platform::CSLoader::layoutFileFor(name)))
                    report.problem(file, "names layout \"" + name + "\", which does not exist");
                break;
            case NameKind::NONE:
                break;
        }
    }
};

// [SECTION] Levels

// What the player can collect of each element id: what the board starts with (after its
// degrade chains) plus kUnbounded for what the level keeps making.
struct Supply {
    // Keyed by element id, plus two negative keys that cannot clash with an id: -2 and -4 gather
    // the specials that checkTargets adds in for kinds 21 and 22.
    std::map<int, long> count;
    void add(int id, long n) {
        long& c = count[id];
        // The total sticks at kUnbounded once either side reaches it: 3 plus kUnbounded is
        // kUnbounded, and adding one more leaves it there.
        c = (c >= kUnbounded || n >= kUnbounded) ? kUnbounded : c + n;
    }
    long of(int id) const {
        auto it = count.find(id);
        return it == count.end() ? 0 : it->second;
    }
};

// The element an element ends as when the player keeps hitting it (a rock's last stage, a
// seed's flower); only that last one is collected.
int lastStage(int id) {
    // Follows next until it is 0. The guard stops after kElementCount steps, so a chain that runs
    // in a circle cannot hang the check. Ids outside the table come back unchanged, before
    // jewelInfo is asked about them.
    for (int guard = 0; guard < kElementCount; ++guard) {
        if (id <= 0 || id >= kElementCount) return id;
        int next = jewelInfo(id).next;
        if (next == 0) return id;
        id = next;
    }
    return id;
}

// A list that cannot be parsed or is too short gives weight 0, which levelSupply takes as "not
// spawned".
long weightAt(const std::string& text, size_t index) {
    auto values = leveltext::parseIntList(text);
    return values && index < values->size() ? (*values)[index] : 0;
}

// Adds up, per element, what the layers place, what the spawn weights and level properties can
// make, and what matches can create. The order matters, since the chocolate rule looks at totals
// gathered before it. checkTargets compares the result with each target.
Supply levelSupply(const LevelInfo& info, const platform::TMXTiledMap& map, int level) {
    Supply s;
    // Element id for each mask value: mask 3 is element 16 and mask 5 is element 72. Index 0 is
    // filler, since only values 1 to 5 are looked up.
    static const int kMaskIds[6] = {0, 69, 70, 16, 71, 72};
    // The property must be present and a whole number of at least 0; value_or(-1) makes text that
    // is not a number count as off.
    bool chocolateSpreads = !map.getProperty("is_chocolate").empty() &&
                            leveltext::parseInt(map.getProperty("is_chocolate")).value_or(-1) >= 0;
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 11; ++col) {
            int jewel = LevelInfo::at(info.jewels, col, row);
            // Element 69 is skipped among the pieces; it is counted from the masks, where value 1
            // stands for it.
            if (jewel > 0 && jewel != 69) s.add(lastStage(jewel), 1);
            int mask = LevelInfo::at(info.masks, col, row);
            if (mask >= 1 && mask <= 5) s.add(kMaskIds[mask], 1);
            // A cover counts as one of element 27, whatever its value above 0.
            if (LevelInfo::at(info.covers, col, row) > 0) s.add(27, 1);
            // Ids 50 to 67 run in threes: the first two of each three count under -2 and the third
            // under -4. Element 50 gives 0 % 3 = 0, so -2; element 52 gives 2, so -4. This is on
            // top of the count under the piece's last stage.
            if (jewel >= 50 && jewel <= 67) s.add(-((jewel - 50) % 3 == 2 ? 4 : 2), 1);  // specials by type
        }
    // New pieces: "ColorProbability" weights ids 1 to 25.
    for (int k = 0; k < 25; ++k)
        if (info.colorProbability[k] > 0) s.add(lastStage(k + 1), kUnbounded);
    // Element firstId + i becomes endless when entry i of the weights is above 0 and the family is
    // switched on. For monsters, which start at 9, weights 0, 5, 0 make only element 10 endless.
    auto spawnFamily = [&](const char* weights, int firstId, int n, bool on) {
        for (int i = 0; i < n; ++i)
            if (on && weightAt(map.getProperty(weights), static_cast<size_t>(i)) > 0)
                s.add(firstId + i, kUnbounded);
    };
    // The refill makes an element of a family only while fewer than its most stand.
    auto atMost = [&](const char* property) {
        // A limit that is absent or not a whole number counts as 0 and switches its family off.
        return leveltext::parseInt(map.getProperty(property)).value_or(0) > 0;
    };
    spawnFamily("drop_monster_prob", 9, 6, atMost("max_monster_count"));
    spawnFamily("drop_cake_prob", 17, 4, atMost("max_cake_count"));
    // Time bombs need both limits above 0; either one at 0 means that none are dropped.
    spawnFamily("drop_timer_prob", 44, 6, atMost("drop_timer_count") && atMost("max_timer_count"));
    spawnFamily("drop_basket_prob", 73, 6, atMost("max_basket_count"));
    // Monsters, cakes and time bombs named by cell ("row,col" for monsters) take the place of
    // what the "jewels" layer draws there: count those it does not draw already.
    if (auto monsters = leveltext::parseEntries(map.getProperty("init_monsters_pos"), 2)) {
        auto colours = leveltext::parseIntList(map.getProperty("monster_colors"));
        for (size_t i = 0; colours && !colours->empty() && i < monsters->size(); ++i) {
            // Colours are dealt out in turn: with colours 0 and 2, three monsters get ids 9, 11
            // and 9. An entry is row then column while LevelInfo::at takes the column first, hence
            // e[1] before e[0] below.
            int id = static_cast<int>((*colours)[i % colours->size()]) + 9;
            const auto& e = (*monsters)[i];
            if (LevelInfo::at(info.jewels, static_cast<int>(e[1]), static_cast<int>(e[0])) != id)
                s.add(id, 1);
        }
    }
    if (auto cakes = leveltext::parseEntries(map.getProperty("init_cake_index_pos"), 3))
        for (const auto& e : *cakes) {
            // Cake entries are index, row, column: 2, 5, 7 is element 19 at row 5, column 7.
            int id = 17 + static_cast<int>(e[0]);
            if (LevelInfo::at(info.jewels, static_cast<int>(e[2]), static_cast<int>(e[1])) != id)
                s.add(id, 1);
        }
    if (auto bombs = leveltext::parseEntries(map.getProperty("init_timer_count_pos"), 3))
        for (const auto& e : *bombs) {
            int piece = LevelInfo::at(info.jewels, static_cast<int>(e[2]), static_cast<int>(e[1]));
            // Only a plain piece, id 1 to 6, adds a bomb here: piece 3 gives element 46. A cell
            // that the layer already draws as 44 to 49 went in with the other pieces above.
            if (piece >= 1 && piece <= 6) s.add(piece + 43, 1);
        }
    // Chocolate spreads only from chocolate, so element 42 or 43 must already have been counted at
    // this point.
    if (chocolateSpreads && (s.of(43) > 0 || s.of(42) > 0)) s.add(43, kUnbounded);
    // Only the presence of the property is tested; its value is not read.
    if (!map.getProperty("is_vine").empty()) {
        s.add(71, kUnbounded);
        s.add(72, kUnbounded);
    }
    // A boss meteor turns a piece into its element every few moves.
    if (auto boss = leveltext::parseIntList(map.getProperty("boss_mode"));
        boss && boss->size() == 2 && (*boss)[1] > 0)
        s.add(lastStage(static_cast<int>((*boss)[0])), kUnbounded);
    // Specials the board makes from matches, as the level number allows.
    if (level > 1) s.add(-2, kUnbounded);
    // Level 1 gets none of these three, level 2 only -2, level 3 also -4, and element 24 joins
    // from level 4.
    if (level > 2) s.add(-4, kUnbounded);
    if (level > 3) s.add(24, kUnbounded);
    return s;
}

// Problems with the targets: each must name something the level can produce enough of.
void checkTargets(const std::string& file, const LevelInfo& info, const platform::TMXTiledMap& map, int level,
                  Report& report) {
    if (info.targetCount < 1) report.problem(file, "has no targets, so it is won before the first move");
    Supply s = levelSupply(info, map, level);
    bool hasExit = false;
    for (int cell : info.symbols) hasExit = hasExit || cell > 0;
    // At most five targets are looked at, whatever targetCount says.
    for (int i = 0; i < info.targetCount && i < 5; ++i) {
        // Target kinds count from 0 and element ids from 1, so kind 8 asks for element 9.
        int kind = info.targetKind[i], need = info.targetNeed[i], id = kind + 1;
        std::string what = "target " + std::to_string(i + 1) + " (kind " + std::to_string(kind) + ")";
        if (need < 1) {
            report.problem(file,
                           what + " asks for " + std::to_string(need) + "; an amount must be at least 1");
            continue;
        }
        // The last id of the table, kElementCount - 1, is turned down along with those outside it.
        if (id < 1 || id >= kElementCount - 1) {
            report.problem(file, what + " names no element");
            continue;
        }
        long have = s.of(id);
        // Some kinds are met by a group and not by one element: kind 21 takes the -2 specials as
        // well as element 22, and kind 22 the -4 specials as well as element 23.
        if (kind == 21) have = s.of(-2) + s.of(22);
        if (kind == 22) have = s.of(-4) + s.of(23);
        // Kind 24 also accepts elements 36 to 41. The min holds the sum at kUnbounded while up to
        // six more endless supplies are added.
        if (kind == 24)
            for (int b = 36; b <= 41; ++b) have = std::min(kUnbounded, have + s.of(b));
        // A stage that turns into another element gets this one report; the continue keeps the
        // amount test from adding a second line for the same target.
        if (lastStage(id) != id) {
            report.problem(file, what + " asks for element " + std::to_string(id) +
                                     ", which is never collected (it only turns into element " +
                                     std::to_string(lastStage(id)) + ")");
            continue;
        }
        // An endless supply is 1073741824, far above a normal amount, so in practice this reports
        // only elements with a fixed count, such as 12 wanted where the level holds 9.
        if (have < need)
            report.problem(file, what + " needs " + std::to_string(need) + " of element " +
                                     std::to_string(id) + "; the level holds " + std::to_string(have) +
                                     " and makes no more");
        if (id >= 17 && id <= 20 && !hasExit)
            report.problem(file, what + " asks for cakes, but the level has no exit cell (\"symbol\" layer)");
    }
}

bool checkLevel(int n, NameChecker& names, Report& report, bool& bossLevel) {
    FileUtils* files = FileUtils::getInstance();
    std::string name = LevelsData::levelFileName(n);
    std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        report.problem(name, "missing");
        return false;
    }
    std::string error;
    platform::RefPtr<platform::TMXTiledMap> map(platform::TMXTiledMap::createWithError(path, error));
    if (!map) {
        report.problem(name, error.empty() ? "cannot be read as a tiled map" : error);
        return false;
    }
    if (!LevelCheck::check(*map, error)) {
        report.problem(name, error);
        return false;
    }
    for (const auto& tileset : map->getTilesets()) {
        if (tileset.imagePath.empty() || !files->isFileExist(tileset.imagePath))
            report.problem(name, "tileset \"" + tileset.name + "\" names picture \"" + tileset.imageSource +
                                     "\", which does not exist");
        else
            names.check(name, tileset.imagePath);
    }
    g_gameLog.clear();
    LevelInfo* info = LevelsData::sharedUserData()->loadLevelFile(n, path, &error);
    // A cell the level reader leaves out is a record the game drops: named as any problem.
    for (const std::string& line : g_gameLog)
        if (line.size() > 9 && line.compare(line.size() - 9, 9, "; ignored") == 0)
            report.problem(name, "the game drops " + line.substr(line.find(": ") + 2));
    g_gameLog.clear();
    if (!info) {
        report.problem(name, error.empty() ? "cannot be read as a level" : error);
        return false;
    }
    bossLevel = info->isBossLevel;
    if (info->moves < 1)
        report.problem(name, "has no moves (\"moves\" is " + std::to_string(info->moves) + ")");
    checkTargets(name, *info, *map, n, report);

    // The board the player starts from: it must come to rest and offer a swap.
    BoardSession::seed(1);
    BoardSession::setLevelNumber(n);
    BoardSession session;
    if (!session.load(path, n, &error)) {
        report.problem(name, "the board cannot be laid out: " + error);
        return false;
    }
    if (!session.waitUntilSettled(kSettleSeconds)) {
        report.problem(name, "the starting board does not come to rest (seed 1)");
        return false;
    }
    if (session.board()->isNoMatch())
        report.problem(name, "the starting board offers no possible first move (seed 1)");
    return true;
}

// [SECTION] The level map

void checkMap(const std::vector<bool>& bossLevels, const std::vector<bool>& levelRead, Report& report) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(kMapFile);
    if (path.empty()) {
        report.problem(kMapFile, "missing: the level map needs an entry for each of the 200 levels");
        return;
    }
    std::string error;
    platform::RefPtr<platform::TMXTiledMap> map(platform::TMXTiledMap::createWithError(path, error));
    if (!map) {
        report.problem(kMapFile, error.empty() ? "cannot be read as a tiled map" : error);
        return;
    }
    const platform::TMXObjectGroup* group = map->getObjectGroup("level");
    if (!group) {
        report.problem(kMapFile, "has no object group \"level\"");
        return;
    }
    // Entries are found by name, "1" to "200". Both vectors have kLevels + 1 places so that n can
    // index them directly; place 0 is unused.
    for (int n = 1; n <= kLevels; ++n) {
        const platform::TMXObject* entry = group->getObject(std::to_string(n));
        if (!entry) {
            report.problem(kMapFile, "has no entry for level " + std::to_string(n));
            continue;
        }
        // A bad x or y does not skip the rest, so one entry can give several lines. A bad type
        // does, because the boss comparison needs it.
        for (const char* key : {"x", "y"})
            if (!leveltext::parseDecimal(entry->getProperty(key)))
                report.problem(kMapFile,
                               "entry for level " + std::to_string(n) + " has no number \"" + key + "\"");
        auto type = leveltext::parseInt(entry->getProperty("type"));
        if (!type) {
            report.problem(kMapFile,
                           "entry for level " + std::to_string(n) + " has no whole number \"type\"");
            continue;
        }
        // For a level that was not read, its false in bossLevels says nothing, and comparing it
        // would wrongly blame an entry of type 2. For the others the two must agree both ways: a
        // boss needs type 2, and type 2 needs a boss.
        if (!levelRead[static_cast<size_t>(n)]) continue;
        bool boss = bossLevels[static_cast<size_t>(n)];
        if (boss && *type != 2)
            report.problem(kMapFile, "level " + std::to_string(n) +
                                         " has a boss meteor (\"boss_mode\") but its entry has type " +
                                         std::to_string(*type) + ", not 2");
        if (!boss && *type == 2)
            report.problem(kMapFile,
                           "entry for level " + std::to_string(n) +
                               " has type 2 (boss) but the level has no boss meteor (\"boss_mode\")");
    }
}

// [SECTION] Data files, layouts and fonts

void scanXml(const tinyxml2::XMLElement* e, const std::string& file, NameChecker& names) {
    // The loop takes the siblings and the recursion the children; a null element ends it at once.
    // Every attribute value and leading text is offered to names.check, which ignores strings
    // without a known file ending.
    for (; e; e = e->NextSiblingElement()) {
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            names.check(file, a->Value());
        if (const char* text = e->GetText()) names.check(file, text);
        scanXml(e->FirstChildElement(), file, names);
    }
}

void checkDataFiles(NameChecker& names, Report& report) {
    FileUtils* files = FileUtils::getInstance();
    for (const char* name : kDataFiles) {
        auto text = files->getStringFromFile(name);
        if (!text) {
            report.problem(name, "missing");
            continue;
        }
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS) {
            report.problem(name,
                           std::string("is not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?"));
            continue;
        }
        scanXml(doc.RootElement(), name, names);
    }
    // The game's own readers, so that every record it would drop is named here too.
    droppedDataRecords().clear();
    readStarRewards();
    readDailyGifts();
    readHelpItems();
    readDailyQuests();
    for (const DroppedRecord& d : droppedDataRecords())
        report.problem(d.file, d.record + " is dropped by the game: " + d.why);
    droppedDataRecords().clear();
}

// Every string value of a JSON text that looks like a file name (the layouts hold no escapes
// that matter for names).
std::vector<std::string> jsonStrings(const std::string& text) {
    // Takes every quoted string, keys included; telling them apart is not needed, because
    // names.check drops whatever does not end like a file name.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        std::string s;
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '"'; ++j) {
            // The backslash is dropped and the next character kept, so an escaped quote does not
            // end the string, and a\/b.png reads as a/b.png.
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            s += text[j];
        }
        out.push_back(s);
        // Puts i on the closing quote and the loop's ++i steps past it; otherwise that quote would
        // open a false string. A string left open runs to the end of the text and ends the scan.
        i = j;
    }
    return out;
}

// Loads each layout and its timeline, then looks up the names in its text. The return value is the
// number of layouts that loaded, for the summary; without the folder it is 0.
int checkLayouts(const std::string& root, NameChecker& names, Report& report) {
    int count = 0;
    fs::path folder = fs::path(root) / "csb_ui_glen";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    std::vector<fs::path> layouts;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && endsWith(it->path().string(), ".csb.json"))
            layouts.push_back(it->path());
    // A folder walk has no fixed order, so sorting keeps the report's lines in the same order from
    // run to run.
    std::sort(layouts.begin(), layouts.end());
    for (const auto& p : layouts) {
        std::string rel = fs::relative(p, root).string();
        std::string layoutName = fs::relative(p, folder).string();
        // "menu/shop.csb.json" becomes "menu/shop.csb". The name is relative to csb_ui_glen, the
        // folder that runCheck sets as a search path.
        layoutName = layoutName.substr(0, layoutName.size() - 5);  // without ".json"
        std::string error;
        platform::RefPtr<platform::Node> node(platform::CSLoader::createNode(layoutName, error));
        if (!node) {
            report.problem(rel, error.empty() ? "does not load" : error);
            continue;
        }
        platform::RefPtr<platform::ActionTimeline> timeline(
            platform::CSLoader::createTimeline(layoutName, error));
        // A failed timeline does not end the work on this layout: it still counts as loaded and
        // its names are still checked. Only a node that does not load skips the rest.
        if (!timeline) report.problem(rel, "its timeline does not load: " + error);
        ++count;
        if (auto text = FileUtils::getInstance()->getStringFromFile(p.string()))
            for (const auto& s : jsonStrings(*text)) names.check(rel, s);
    }
    return count;
}

// A bitmap font's page pictures (its "page ... file=" lines), next to the font.
void checkFonts(const std::string& root, Report& report) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || !endsWith(it->path().string(), ".fnt")) continue;
        auto text = FileUtils::getInstance()->getStringFromFile(it->path().string());
        if (!text) continue;
        std::string rel = fs::relative(it->path(), root).string();
        size_t at = 0;
        while ((at = text->find("file=\"", at)) != std::string::npos) {
            // Steps over the six characters of file=" so that at is the first letter of the name.
            // In file="a.png" the closing quote is then five further on, and substr gives a.png;
            // the next search starts from that quote.
            at += 6;
            size_t end = text->find('"', at);
            if (end == std::string::npos) break;
            std::string page = (it->path().parent_path() / text->substr(at, end - at)).string();
            // The page is looked up only beside its font, not in the other folders, and its
            // absence is a problem even without --strict.
            if (platform::resolvePicture(page).empty())
                report.problem(
                    rel, "names page picture \"" + text->substr(at, end - at) + "\", which does not exist");
            at = end;
        }
    }
}

// Reads a level's record only, for the map's boss entries when the levels themselves are not
// being checked.
bool readBossFlag(int n, bool& boss) {
    // A level that cannot be found or read gives false without a report, and checkMap then leaves
    // its boss type alone.
    std::string path = FileUtils::getInstance()->fullPathForFilename(LevelsData::levelFileName(n));
    LevelInfo* info = path.empty() ? nullptr : LevelsData::sharedUserData()->loadLevelFile(n, path);
    boss = info && info->isBossLevel;
    return info != nullptr;
}

int runCheck(const std::vector<std::string>& args) {
    static const std::set<std::string> kParts = {"levels", "map", "data", "layouts"};
    Report report;
    std::string root;
    std::set<std::string> parts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (a == "--strict") {
            report.strict = true;
        } else if (a == "--only") {
            if (i + 1 >= args.size() || !kParts.count(args[i + 1])) {
                fprintf(stderr, "sugary-lab check: --only needs one of levels, map, data, layouts\n");
                return 2;
            }
            parts.insert(args[++i]);
        } else if (!a.empty() && a[0] == '-') {
            fprintf(stderr, "sugary-lab check: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        } else if (root.empty()) {
            root = a;
        } else {
            fprintf(stderr, "sugary-lab check: more than one ROOT given ('%s' and '%s')\n", root.c_str(),
                    a.c_str());
            return 2;
        }
    }
    if (parts.empty()) parts = kParts;
    if (root.empty()) root = platform::defaultResourceRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        fprintf(stderr, "sugary-lab check: '%s' is not a folder\n", root.c_str());
        return 2;
    }
    root = fs::absolute(root, ec).lexically_normal().string();
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setSearchPaths({"csb_ui_glen"});
    // The game's own log lines (a layout that fails, a picture drawn as a stand-in) would repeat
    // what the report says; keep the report to one line per problem. The level reader's lines
    // are read for the cells it drops.
    platform::setLogSink([](const std::string& line) { g_gameLog.push_back(line); });

    NameChecker names{report, frameFolders(root)};
    std::vector<bool> boss(kLevels + 1, false), read(kLevels + 1, false);
    for (int n = 1; n <= kLevels; ++n) {
        bool isBoss = false;
        read[static_cast<size_t>(n)] =
            parts.count("levels") ? checkLevel(n, names, report, isBoss) : readBossFlag(n, isBoss);
        boss[static_cast<size_t>(n)] = isBoss;
    }
    if (parts.count("map")) checkMap(boss, read, report);
    if (parts.count("data")) checkDataFiles(names, report);
    int layouts = 0;
    if (parts.count("layouts")) {
        layouts = checkLayouts(root, names, report);
        checkFonts(root, report);
    }

    if (report.problems > 0) {
        fprintf(stderr, "sugary-lab check: %d problem%s under %s\n", report.problems,
                report.problems == 1 ? "" : "s", root.c_str());
        return 1;
    }
    std::string checked;
    if (parts.count("levels")) checked += std::to_string(kLevels) + " levels, ";
    if (parts.count("map")) checked += "the level map, ";
    if (parts.count("data")) checked += std::to_string(std::size(kDataFiles)) + " data files, ";
    if (parts.count("layouts")) checked += std::to_string(layouts) + " layouts, ";
    checked.resize(checked.size() - 2);  // the last ", "
    printf("all well: %s under %s (%d note%s)\n", checked.c_str(), root.c_str(), report.notes,
           report.notes == 1 ? "" : "s");
    return 0;
}

}  // namespace

LAB_COMMAND(check,
            "check [ROOT] [--strict] [--only PART]...  every content file: levels, map, data files, layouts "
            "(check --help)",
            runCheck);
