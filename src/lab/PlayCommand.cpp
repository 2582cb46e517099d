// sugary-lab play: plays a level headless with scripted swaps and prints the board as JSON.
//
//   sugary-lab play LEVEL [--level-number N] [--seed S] [--assets DIR] [--swap COL,ROW,DIR]...
//                   [--hint-moves N] [--screen [--continue coins|video|decline]...
//                   [--store PATH] [--booster I[,COL,ROW]]... [--pre-booster P]...
//                   [--game-mode normal|boss]]
//
// With --screen the board is hosted in the play screen, started as the level intro starts
// it, with the player's store, so moves, targets, the win and the failure dialog are played
// too; the JSON then also gives the play screen's state.
//
// Exit codes: 0 done; 2 bad arguments or a level file that cannot be read or is no level;
// 3 the board did not settle within 120 s of virtual time.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardSession.h"
#include "board/GameBoard.h"
#include "board/LevelText.h"
#include "board/LevelsData.h"
#include "host/SubstituteHost.h"
#include "lab/LabCommand.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "play/GameLayer.h"
#include "play/PlayFields.h"
#include "play/PlayState.h"
#include "play/PreLevelPurchase.h"
#include "play/ScreenPlay.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/StoreOption.h"

namespace {

constexpr float kSettleLimit = 120.f;  // seconds of virtual time per wait

using SwapRequest = PlayedSwap;

// One --booster: in-game booster `index` used on cell (col, row) (the flash booster: tapped).
struct BoosterRequest {
    int index = 0, col = 0, row = 0;
    // Written back by runOnScreen; stays false when play ends before this booster's turn.
    bool used = false;
};

struct PreBoosterRequest {
    int index = 0;
    // Written back when the booster is chosen before play, and printed in pre_booster_uses.
    bool selected = false;
};

// --swap and --booster are played in the order given.
struct ScreenAction {
    bool booster = false;
    size_t item = 0;  // index into swaps or boosters
};

// Carries the request in and the outcome out: parseOptions fills it, then the play code marks
// swaps and boosters with what became of them, and the printing code reads the same object. Hint
// moves are appended to swaps as they are played, so the list can end up longer than the command
// line gave.
struct PlayOptions {
    std::string level;
    std::string levelPath;
    // Used as it stands when LEVEL is a file path and no --level-number is given.
    int levelNumber = 10;
    long seed = 1;
    std::vector<SwapRequest> swaps;
    bool screen = false;                        // hosted in the play screen
    // Used up from the front by settleScreen.
    std::vector<ScreenPlay::Answer> continues;  // answers to the failure dialogs, in order
    std::optional<std::string> storePath;       // the player's store (none: a fresh one in memory)
    int hintMoves = 0;  // swaps chosen by the board's hint search after the listed ones
    std::vector<BoosterRequest> boosters;
    std::vector<PreBoosterRequest> preBoosters;
    std::vector<ScreenAction> actions;  // swaps and boosters in command-line order
    GAME_MODE mode = GAME_MODE_NORMAL;
    // Noted while parsing and checked only after the last argument, so --screen may come after the
    // options that need it. When several such options are given, the error names the last one.
    bool screenOnly = false;  // an option that needs --screen was given
    std::string screenOnlyName;
};

void printUsage(FILE* out) {
    fprintf(
        out,
        "usage: sugary-lab play LEVEL [--level-number N] [--seed S] [--assets DIR] [--swap COL,ROW,DIR]...\n"
        "                       [--hint-moves N] [--screen [--continue ANSWER]... [--store PATH]\n"
        "                       [--booster I,COL,ROW]... [--pre-booster P]... [--game-mode MODE]]\n"
        "  LEVEL              a level file, or a number 1 to 200 (Sugary_glen/levels/N.tmx under the "
        "assets)\n"
        "  --level-number N   the level the specials are gated by (default: LEVEL's number, or 10)\n"
        "  --seed S           seeds the random generator and starts the clock at S seconds (default 1)\n"
        "  --assets DIR       the resource root (default: the source assets folder)\n"
        "  --swap COL,ROW,DIR a slide from cell (COL, ROW) (0 to 10, row 0 at the bottom);\n"
        "                     DIR 1 up, 2 down, 3 left, 4 right; repeatable, played in order\n"
        "  --screen           host the board in the play screen (normal mode and no pre-level\n"
        "                     boosters unless asked): moves, targets, the win and the failure dialog are "
        "played;\n"
        "                     after the last swap frames run until the screen waits for a swap,\n"
        "                     shows the failure dialog or has recorded a win\n"
        "  --continue ANSWER  with --screen: answers the next failure dialog: coins (pays 250 or\n"
        "                     300), video (watches the continue video) or decline; repeatable, used\n"
        "                     in order; without one the play stops at the first failure dialog\n"
        "  --store PATH       with --screen: the player's store read and saved as in the game\n"
        "                     (default: a fresh store in memory); as in the game, a win keeps\n"
        "                     its stars only on a level the store has unlocked\n"
        "  --booster I,COL,ROW  with --screen: drags in-game booster I (1 hammer, 2 bomb, 3 row,\n"
        "                     4 column) from its panel slot and releases it over cell (COL, ROW);\n"
        "                     --booster 0 taps the flash shuffle; repeatable, played in order with\n"
        "                     the swaps, each once the screen takes input; an empty stock buys one\n"
        "                     in the booster shop when the coins allow\n"
        "  --pre-booster P    with --screen: selects pre-level booster P (0 extra flash, 1 line\n"
        "                     blaster, 2 five moves) before play, bought from the stock or with\n"
        "                     coins as the level intro would; repeatable\n"
        "  --game-mode MODE   with --screen: normal (default) or boss (the level as map entry\n"
        "                     level + 999)\n"
        "  --hint-moves N     then up to N swaps (0 to 10000), each the board's hint on the settled\n"
        "                     board; stops early when the board has no move; listed in swaps too\n"
        "                     (not with --screen)\n"
        "prints one JSON object: level_number, seed, score, moves_made, swaps, cells, grid,\n"
        "monsters_escaped and bombs_exploded (monsters that climbed out and time bombs that went off).\n"
        "each cell: pos, col, row, hole, id, special, mask, cover and count (a time bomb's counter, else "
        "0).\n"
        "a monster escaping or a time bomb going off loses the level: later swaps are not played.\n"
        "With --screen it adds moves_left, targets ([{kind, got, need}] in slot order), stars,\n"
        "state (\"playing\", \"won\" or \"failed\"), fail_kind (\"moves\", \"monster\", \"bomb\",\n"
        "\"stuck\" or null), coins and reshuffles. A swap the screen never got to is reported not\n"
        "accepted. \"stuck\": three reshuffles in a row gave no swap, so the lose dialog opened.\n"
        "It also adds boosters (the five in-game stocks after the play), pre_boosters (the three\n"
        "pre-level stocks) and, in boss mode, boss_defeated and boss_left (the boss's health left,\n"
        "0 to 1). With --booster: booster_uses ([{index, col, row, used}] per --booster; a booster\n"
        "that is locked, empty without the coins for the shop, or dropped where it lights nothing\n"
        "is not used and costs nothing); with --pre-booster: pre_booster_uses ([{index, selected}]).\n"
        "\"grid\" is 11 strings, row 10 first; %s\n"
        "exit codes: 0 done, 2 bad arguments or level, 3 the board did not settle in 120 s\n",
        BoardSession::gridLegend());
}

// Returns 2 so that callers can write "return fail(...)" for bad arguments and unplayable levels
// alike.
int fail(const std::string& message) {
    fprintf(stderr, "sugary-lab play: %s\n", message.c_str());
    return 2;
}

// Decides whether LEVEL is a number or a path: "12" is a level number, "12.tmx" a file. A file
// whose name is only digits has to be given with a folder, as "./12". Empty text is no number.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Returns 0 when the options are good, else the exit code (after printing why).
int parseOptions(std::vector<std::string> args, PlayOptions& o, bool& helpShown) {
    // Remembers that the number was chosen by hand, because LEVEL's own number is known only after
    // the loop and must not replace it.
    bool levelNumberGiven = false;
    std::string assets;
    std::string storeError;
    // Takes --store and its path out of args, which is why args is a copy. The loop below has no
    // branch for --store and would refuse it as unknown.
    if (!takeStoreOption(args, o.storePath, storeError)) return fail(storeError);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then goes on to the next option. The value
        // is taken whatever it starts with, so "--swap -1,0,1" reaches the range check with its
        // own message and is not mistaken for an option. Returns false when the option is the last
        // argument.
        auto value = [&](const char* name, std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            (void)name;
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            // The return value is 0 for good options too, so this flag is what tells runPlay to
            // stop without playing. Arguments after --help are not looked at.
            helpShown = true;
            return 0;
        } else if (a == "--level-number") {
            if (!value("--level-number", v)) return fail("--level-number needs a number");
            auto n = leveltext::parseInt(v);
            if (!n || *n < 1 || *n > 200)
                return fail("--level-number must be a number from 1 to 200, not '" + v + "'");
            o.levelNumber = static_cast<int>(*n);
            levelNumberGiven = true;
        } else if (a == "--seed") {
            if (!value("--seed", v)) return fail("--seed needs a number");
            auto n = leveltext::parseInt(v);
            if (!n || *n < 0) return fail("--seed must be a whole number of 0 or more, not '" + v + "'");
            o.seed = *n;
        } else if (a == "--assets") {
            if (!value("--assets", v)) return fail("--assets needs a folder");
            assets = v;
        } else if (a == "--swap") {
            if (!value("--swap", v)) return fail("--swap needs COL,ROW,DIR");
            auto parts = leveltext::parseIntList(v);
            // Refuses empty pieces such as "3,,4,1" or "3,4,1,", whatever the list parser makes of
            // them. The test for an empty string has to stay first, because front() and back() may
            // not be called on one.
            bool stray =
                v.empty() || v.find(",,") != std::string::npos || v.front() == ',' || v.back() == ',';
            if (!parts || parts->size() != 3 || stray)
                return fail("--swap must be COL,ROW,DIR, not '" + v + "'");
            SwapRequest s{static_cast<int>((*parts)[0]), static_cast<int>((*parts)[1]),
                          static_cast<int>((*parts)[2])};
            if (s.col < 0 || s.col > 10 || s.row < 0 || s.row > 10)
                return fail("--swap cell (" + std::to_string(s.col) + ", " + std::to_string(s.row) +
                            ") is outside the board (0 to 10)");
            if (s.dir < 1 || s.dir > 4)
                return fail("--swap direction must be 1 to 4, not " + std::to_string(s.dir));
            // The size before the push is the index the new swap is about to get: the third --swap
            // records 2. Swapping these two lines would make each action point one past its swap.
            o.actions.push_back({false, o.swaps.size()});
            o.swaps.push_back(s);
        } else if (a == "--booster") {
            if (!value("--booster", v)) return fail("--booster needs I,COL,ROW or 0");
            auto parts = leveltext::parseIntList(v);
            bool stray =
                v.empty() || v.find(",,") != std::string::npos || v.front() == ',' || v.back() == ',';
            if (!parts || stray || (parts->size() != 1 && parts->size() != 3))
                return fail("--booster must be I,COL,ROW or 0, not '" + v + "'");
            BoosterRequest b;
            b.index = static_cast<int>((*parts)[0]);
            if (b.index < 0 || b.index > 4)
                return fail("--booster index must be 0 to 4, not " + std::to_string(b.index));
            // The short form without a cell is only for booster 0, which is tapped and not
            // dropped. "0,3,4" is accepted as well, and its cell is checked and reported like the
            // others.
            if (parts->size() == 1 && b.index != 0)
                return fail("--booster " + std::to_string(b.index) + " needs the cell: I,COL,ROW");
            if (parts->size() == 3) {
                b.col = static_cast<int>((*parts)[1]);
                b.row = static_cast<int>((*parts)[2]);
                if (b.col < 0 || b.col > 10 || b.row < 0 || b.row > 10)
                    return fail("--booster cell (" + std::to_string(b.col) + ", " + std::to_string(b.row) +
                                ") is outside the board (0 to 10)");
            }
            // Same order as for swaps: the index is taken before the push. The true marks it as an
            // index into boosters, so "--swap, --booster, --swap" gives swap 0, booster 0, swap 1.
            o.actions.push_back({true, o.boosters.size()});
            o.boosters.push_back(b);
            o.screenOnly = true;
            o.screenOnlyName = "--booster";
        } else if (a == "--pre-booster") {
            if (!value("--pre-booster", v)) return fail("--pre-booster needs 0, 1 or 2");
            auto n = leveltext::parseInt(v);
            if (!n || *n < 0 || *n > 2) return fail("--pre-booster must be 0, 1 or 2, not '" + v + "'");
            // Not added to actions: these are chosen before play starts, so their place among the
            // swaps has no meaning.
            o.preBoosters.push_back({static_cast<int>(*n), false});
            o.screenOnly = true;
            o.screenOnlyName = "--pre-booster";
        } else if (a == "--game-mode") {
            if (!value("--game-mode", v)) return fail("--game-mode needs normal or boss");
            if (v == "boss") {
                o.mode = GAME_MODE_BOSS;
            } else if (v == "normal") {
                o.mode = GAME_MODE_NORMAL;
            } else {
                return fail("--game-mode must be normal or boss, not '" + v + "'");
            }
            // Set for "normal" too, although that is the default, so the option is refused without
            // --screen whichever mode it names.
            o.screenOnly = true;
            o.screenOnlyName = "--game-mode";
        } else if (a == "--screen") {
            o.screen = true;
        } else if (a == "--continue") {
            if (!value("--continue", v)) return fail("--continue needs coins, video or decline");
            if (v == "coins") {
                o.continues.push_back(ScreenPlay::Answer::Coins);
            } else if (v == "video") {
                o.continues.push_back(ScreenPlay::Answer::Video);
            } else if (v == "decline") {
                o.continues.push_back(ScreenPlay::Answer::Decline);
            } else {
                return fail("--continue must be coins, video or decline, not '" + v + "'");
            }
        } else if (a == "--hint-moves") {
            if (!value("--hint-moves", v)) return fail("--hint-moves needs a number");
            auto n = leveltext::parseInt(v);
            if (!n || *n < 0 || *n > 10000)
                return fail("--hint-moves must be a number from 0 to 10000, not '" + v + "'");
            o.hintMoves = static_cast<int>(*n);
        } else if (!a.empty() && a[0] == '-') {
            // Reached only after the known options have been tried, so a misspelt option is
            // reported and not taken for the LEVEL.
            return fail("unknown option '" + a + "' (try --help)");
        } else if (o.level.empty()) {
            // An empty argument also lands here and leaves level empty, so it ends in the "no
            // LEVEL given" message unless a real one follows.
            o.level = a;
        } else {
            return fail("more than one LEVEL given ('" + o.level + "' and '" + a + "')");
        }
    }
    if (o.level.empty()) return fail("no LEVEL given (try --help)");
    // These checks wait until the loop is done because options may come in either order:
    // "--continue coins --screen" is as good as the reverse.
    if (!o.screen && !o.continues.empty())
        return fail("--continue answers the play screen's dialogs: add --screen");
    if (!o.screen && o.storePath) return fail("--store is read by the play screen: add --screen");
    if (!o.screen && o.screenOnly)
        return fail(o.screenOnlyName + " is played on the play screen: add --screen");

    platform::FileUtils* files = platform::FileUtils::getInstance();
    // Has to come before the file lookup below, which searches under this root. It is set for a
    // LEVEL given as a path as well.
    files->setResourceRoot(assets.empty() ? platform::defaultResourceRoot() : assets);
    if (allDigits(o.level)) {
        auto n = leveltext::parseInt(o.level);
        // Digits alone do not make a usable number: "0" and "201" are out of range, and a string
        // too long for the integer parser gives no value.
        if (!n || *n < 1 || *n > 200) return fail("level number must be 1 to 200, not " + o.level);
        // An explicit --level-number wins: "play 42 --level-number 7" loads the map of level 42
        // with the specials gated as on level 7.
        if (!levelNumberGiven) o.levelNumber = static_cast<int>(*n);
        std::string name = LevelsData::levelFileName(static_cast<int>(*n));
        o.levelPath = files->fullPathForFilename(name);
        if (o.levelPath.empty())
            return fail("level file " + name + " not found under " + files->getResourceRoot());
    } else {
        // A path is taken from the working folder, not the resource root.
        std::error_code ec;
        o.levelPath = std::filesystem::absolute(o.level, ec).string();
        // Opened and closed again only to report an unreadable path here, before any game state is
        // set up. The test of ec keeps a path that could not be made absolute from being opened.
        FILE* f = ec ? nullptr : fopen(o.levelPath.c_str(), "rb");
        if (!f) return fail("cannot open level file " + o.level);
        fclose(f);
    }
    return 0;
}

// The play fields of the board, then `screenMembers` when the play screen hosts it.
void printResult(const PlayOptions& o, GameBoard* board, const std::string& screenMembers = "") {
    printf("%s\n", playFieldsJson(o.levelNumber, o.seed, o.swaps, board, screenMembers).c_str());
}

// [SECTION] --screen

std::string screenFields(GameLayer* screen, ScreenPlay::State state) {
    return playScreenMembers(screen, state);
}

// What became of each --booster and --pre-booster (present only when some were given).
std::string boosterUseFields(const PlayOptions& o) {
    std::string out;
    // Each part starts with a comma because it is appended after members that are already there.
    // With neither option given the result is empty and the JSON gains nothing.
    if (!o.boosters.empty()) {
        out += ",\"booster_uses\":[";
        for (size_t k = 0; k < o.boosters.size(); ++k) {
            const BoosterRequest& b = o.boosters[k];
            // The comma goes before each item but the first, so no trailing comma has to be
            // removed.
            out += std::string(k ? "," : "") + "{\"index\":" + std::to_string(b.index) +
                   ",\"col\":" + std::to_string(b.col) + ",\"row\":" + std::to_string(b.row) +
                   ",\"used\":" + (b.used ? "true" : "false") + "}";
        }
        out += "]";
    }
    if (!o.preBoosters.empty()) {
        out += ",\"pre_booster_uses\":[";
        for (size_t k = 0; k < o.preBoosters.size(); ++k)
            out += std::string(k ? "," : "") + "{\"index\":" + std::to_string(o.preBoosters[k].index) +
                   ",\"selected\":" + (o.preBoosters[k].selected ? "true" : "false") + "}";
        out += "]";
    }
    return out;
}

// Steps until the screen is idle, answering failure dialogs with the next --continue. Returns
// 0 with the state reached, or 3 when the screen never came to rest.
int settleScreen(ScreenPlay& play, std::vector<ScreenPlay::Answer>& continues, ScreenPlay::State& state) {
    // Goes round again after an accepted answer, because the continued play can fail a second
    // time. With two "--continue coins", the first failure takes the first answer, and the next
    // failure, if it comes in the same wait, the second. What is left over stays in continues for
    // the next call.
    for (;;) {
        if (!play.waitUntilIdle(kSettleLimit, &state)) {
            fprintf(stderr, "the play screen did not settle\n");
            return 3;
        }
        // Rest is final when the level has not failed, when no answer is left, or when the lose
        // dialog is open, which is not given a continue.
        if (state != ScreenPlay::State::Failed || continues.empty() || play.screen()->isLoseDialogOpen())
            return 0;
        ScreenPlay::Answer answer = continues.front();
        // Removed before it is tried, so an answer that is refused is used up too and cannot be
        // tried twice.
        continues.erase(continues.begin());
        // A continue that could not be had (too few coins, no video) leaves the dialog open.
        if (!play.answerFailure(answer)) {
            // Read again because the attempt may have changed the screen since the wait reported
            // its state. This still counts as settled, so the caller prints the result and does
            // not exit with 3.
            state = play.state();
            return 0;
        }
    }
}

// Sets things up in a fixed order: level check, store, player state, app, host, boosters, seed,
// screen. Each action then waits for the screen to settle before it is played, and the outcome is
// written back into o for printing. Returns 0 for a lost level as well as a won one; only a bad
// level, a bad store or a screen that does not settle gives another code.
int runOnScreen(PlayOptions& o) {
    // A level that cannot be played is refused before the player's store is opened, so
    // nothing is saved for it.
    std::string error;
    if (!LevelsData::sharedUserData()->loadLevelFile(o.levelNumber, o.levelPath, &error))
        return fail(error.empty() ? "cannot load " + o.levelPath : error);
    // Declared before the play screen, so it is destroyed after it: locals go in reverse order,
    // and the screen saves as it leaves.
    std::unique_ptr<GameApp> app;
    if (o.storePath) {
        PlayerStoreOpened store = openPlayerStore(o.storePath, "sugary-lab play");
        if (!store.ok) return fail("cannot open the store " + *o.storePath);
    } else {
        // Without --store the play gets a store of its own in memory, so it neither reads nor
        // changes a save file.
        platform::KeyValueStore::setInstance(std::make_unique<platform::MemoryStore>());
    }
    // Comes after the store is chosen and before loadSetting: a reset after loading would throw
    // away the progress just read.
    resetPlayerState();
    app = std::make_unique<GameApp>();
    app->loadSetting();
    g_App = app.get();
    // Installed before the screen starts and kept until the function returns, so that a host is
    // there when a failure dialog is answered with the continue video.
    auto host = SubstituteHost::install(HostOptions{});

    // The level intro's part: the chosen pre-level boosters, bought as play is pressed.
    for (PreBoosterRequest& p : o.preBoosters) p.selected = selectPreLevelBooster(p.index);
    buySelectedPreLevelBoosters();

    // Seeded after the setup above and right before the start, so random numbers drawn during the
    // setup cannot shift the ones the level gets. Moving it up could change the board for the same
    // seed.
    BoardSession::seed(o.seed);
    ScreenPlay play;
    play.setGameMode(o.mode);
    if (!play.start(o.levelPath, o.levelNumber, &error)) {
        g_App = nullptr;
        return fail(error.empty() ? "cannot load " + o.levelPath : error);
    }
    // A placeholder: settleScreen replaces it before it is read, and the call after the loop does
    // so when there are no actions.
    ScreenPlay::State state = ScreenPlay::State::Busy;
    for (const ScreenAction& action : o.actions) {
        // Settling first means the action meets a screen that takes input, and also that a failure
        // caused by the previous action has been answered before the next one is tried.
        if (int code = settleScreen(play, o.continues, state)) return code;
        // A won level, or a failure left unanswered, ends the play here. The remaining actions are
        // skipped and are reported as not accepted or not used.
        if (state != ScreenPlay::State::Playing) break;
        if (action.booster) {
            BoosterRequest& b = o.boosters[action.item];
            b.used = play.useBooster(b.index, b.col, b.row);
        } else {
            SwapRequest& s = o.swaps[action.item];
            // Stored in the list and not only in a local, because the printing code reads o.swaps.
            s.accepted = play.swap(s.col, s.row, s.dir);
        }
    }
    // Lets the last action run its course, so the JSON shows the board at rest. With no actions
    // this is the only wait.
    if (int code = settleScreen(play, o.continues, state)) return code;
    printResult(o, play.board(), screenFields(play.screen(), state) + boosterUseFields(o));
    // The play screen saves what it changed when it leaves, as in the game.
    return 0;
}

// Parses, then takes one of two ways: --screen hands over to runOnScreen, and otherwise the board
// is played alone in a BoardSession. In the second way the listed swaps come first and the hint
// moves follow.
int runPlay(const std::vector<std::string>& args) {
    PlayOptions o;
    bool helpShown = false;
    // Comes before the help test: a non-zero code has already been explained on standard error,
    // while 0 may still mean that only the help was printed.
    if (int code = parseOptions(args, o, helpShown)) return code;
    if (helpShown) return 0;
    if (o.screen && o.hintMoves > 0)
        return fail("--hint-moves plays the board alone; it does not go with --screen");
    if (o.screen) return runOnScreen(o);

    // Seed and level number are set before the session is built and loaded, so the first filling
    // of the board already follows them.
    BoardSession::seed(o.seed);
    BoardSession::setLevelNumber(o.levelNumber);
    BoardSession session;
    std::string error;
    if (!session.load(o.levelPath, o.levelNumber, &error))
        return fail(error.empty() ? "cannot load " + o.levelPath : error);

    // Returns false only when one of the two waits runs out, which the callers turn into exit code
    // 3. A swap the board refuses is no error: accepted records it, and the play goes on. Each
    // wait has its own limit, so one swap can take up to 240 s of virtual time.
    auto play = [&](SwapRequest& s) {
        if (!session.waitUntilTouchable(kSettleLimit)) return false;
        s.accepted = session.swap(s.col, s.row, s.dir);
        return session.waitUntilSettled(kSettleLimit);
    };
    for (SwapRequest& s : o.swaps) {
        // A level lost to an escaped monster or a time bomb takes no more swaps.
        if (g_GameOver) continue;
        if (!play(s)) {
            fprintf(stderr, "board did not settle\n");
            return 3;
        }
    }
    // N is an upper limit. The game-over test is made again before each round because the previous
    // swap may have lost the level.
    for (int i = 0; i < o.hintMoves && !g_GameOver; ++i) {
        // The hint has to be searched on a board at rest; cells still falling would give a move
        // that no longer fits when it is played.
        if (!session.waitUntilTouchable(kSettleLimit)) {
            fprintf(stderr, "board did not settle\n");
            return 3;
        }
        int cell = -1, dir = 0;
        // A result other than 1 means no move was found, which ends the play normally with exit
        // code 0.
        if (session.board()->findBestTip(&cell, &dir) != 1) break;
        // Cells are numbered row by row from row 0. With 11 columns, cell 25 is column 25 % 11 = 3
        // and row 25 / 11 = 2.
        o.swaps.push_back({cell % GameBoard::kCols, cell / GameBoard::kCols, dir});
        // Played through the stored entry, so that accepted is set in the list that gets printed.
        // A copy would lose it.
        if (!play(o.swaps.back())) {
            fprintf(stderr, "board did not settle\n");
            return 3;
        }
    }
    // Also reached when the level was lost or the hints ran out: both are ordinary results with
    // exit code 0.
    printResult(o, session.board());
    return 0;
}

}  // namespace

LAB_COMMAND(
    play,
    "play LEVEL [--level-number N] [--seed S] [--assets DIR] [--swap COL,ROW,DIR]... [--hint-moves N] "
    "[--screen [--continue coins|video|decline]... [--store PATH] [--booster I,COL,ROW]... "
    "[--pre-booster P]... [--game-mode normal|boss]]  (play --help)",
    runPlay);
