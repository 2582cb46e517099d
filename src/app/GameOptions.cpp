/*
 * Turns the arguments after the program name into a filled GameOptions, or stops at the first bad
 * one with a single error line. The small parsers at the top check text and ranges, and write
 * their result only when the whole value is good. parseGameOptions first calls the shared helpers
 * for the value syntax and the store option, then walks the arguments once, offering each to the
 * host options before its own branches. Rules that span several options wait until the walk is
 * over, so the order on the command line does not matter to them.
 */
#include "app/GameOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/CommandLine.h"
#include "shell/ScreenScript.h"
#include "shell/StoreOption.h"

namespace {

bool parseInt(const std::string& text, long low, long high, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports a number too large for a long through errno and does not clear it on success,
    // so a value left by an earlier call would make a good number look bad.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // end stops at the first character that is not part of the number: at the "a" of "12a", at the
    // very start of "abc". Both bounds are allowed values, and out is untouched on failure.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// "COL,ROW,DIR" with a cell on the board and a direction code 1..4.
bool parseSwap(const std::string& text, ScriptedSwap& swap) {
    // For "3,4,2" a is 1 and b is 3, which gives the pieces "3", "4" and "2". With no comma at all
    // b is npos as well, so one test covers both cases. A third comma lands in the last piece,
    // where parseInt refuses it.
    size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
    if (b == std::string::npos) return false;
    long col, row, dir;
    if (!parseInt(text.substr(0, a), 0, 10, col) || !parseInt(text.substr(a + 1, b - a - 1), 0, 10, row) ||
        !parseInt(text.substr(b + 1), 1, 4, dir))
        return false;
    swap = {int(col), int(row), int(dir)};
    return true;
}

// "I,COL,ROW" with a booster 0..4 and a board cell, or "0" for the flash booster.
bool parseBooster(const std::string& text, ScriptedBooster& booster) {
    long i, col = 0, row = 0;
    size_t a = text.find(',');
    // Without a comma only 0 passes, and with commas only 1 to 4, so both "2" and "0,3,3" are
    // refused. The flash booster is tapped, not dragged, so its cell stays (0, 0).
    if (a == std::string::npos) {
        if (!parseInt(text, 0, 0, i)) return false;
        booster = {0, 0, 0};
        return true;
    }
    size_t b = text.find(',', a + 1);
    if (b == std::string::npos) return false;
    if (!parseInt(text.substr(0, a), 1, 4, i) || !parseInt(text.substr(a + 1, b - a - 1), 0, 10, col) ||
        !parseInt(text.substr(b + 1), 0, 10, row))
        return false;
    booster = {int(i), int(col), int(row)};
    return true;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // "450x800" splits at index 3. Both sides are checked before either is stored, so a bad height
    // leaves the width as it was too.
    size_t x = text.find('x');
    long lw, lh;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 64, 8192, lw) ||
        !parseInt(text.substr(x + 1), 64, 8192, lh))
        return false;
    w = int(lw);
    h = int(lh);
    return true;
}

}  // namespace

// Returns a string literal, which the caller must not free. Its numbers are written by hand and
// have to follow the code: 450x800 is the initial size in GameOptions, 10 is what BoardSandbox
// falls back to for other file names, and exit codes 2 and 3 come from prepareSandbox.
const char* gameUsage() {
    return "usage: sugary [options]\n"
           "With no options the whole game starts: the loading screen, then the level map.\n"
           "  --level LEVEL          play one level on the play screen: a level number or a level\n"
           "                         file (moves, targets, the win and the failure dialog)\n"
           "  --board LEVEL          the level's board alone, without the play screen (designers)\n"
           "  --level-number N       the level the special pieces are gated by (default: the\n"
           "                         level's number, or 10 for a file not named N.tmx)\n"
           "  --window WxH           window size in pixels (default 450x800)\n"
           "  --debug                start with the board's state shown (F1 toggles it)\n"
           "  --offscreen            no window: run headless and write a picture\n"
           "  --frames N             frames to run after the swaps (needed with --offscreen)\n"
           "  --screenshot FILE.png  offscreen: the picture at the end; window: F12 writes\n"
           "                         FILE-1.png, FILE-2.png, ..., and with --frames N the last\n"
           "                         frame of one level is FILE.png\n"
           "  --seed S               random seed (default: the clock); with --level or --board the\n"
           "                         window then plays as --offscreen does: the same board and the\n"
           "                         same swaps every run (a clock of its own from S seconds, 1/60 s\n"
           "                         a frame; the save is kept only with --store)\n"
           "  --swap COL,ROW,DIR     a swap to play once the board is ready (DIR 1 up, 2 down,\n"
           "                         3 left, 4 right); may be repeated\n"
           "  --store PATH           the player's saved state file\n"
           "  --boss                 with --level: play the level in boss mode\n"
           "  --booster I,COL,ROW    after the swaps, drag in-game booster I (1 hammer, 2 bomb,\n"
           "                         3 row, 4 column) onto cell (COL, ROW); --booster 0 taps the\n"
           "                         flash shuffle; may be repeated\n"
           "  --hold-booster I,COL,ROW  last, drag booster I (1 to 4) over the cell and keep it\n"
           "                         held there, its cells lit (for a picture)\n"
           "  --script FILE          with --offscreen: run the steps of FILE on the whole game\n"
           "                         (see sugary-lab script --help; one more step, shot NAME)\n"
           "  --shots DIR            where the script's shot NAME steps write NAME.png (default:\n"
           "                         build/shots/ under the working folder)\n"
           "  --clock TIME           with --script: the wall clock at the start, \"YYYY-MM-DD\n"
           "                         HH:MM:SS\" local time (default: now; with --seed, the fixed\n"
           "                         moment sugary-lab script uses), so that the same script, seed\n"
           "                         and clock play the same game as sugary-lab script\n"
           "  --verbose              the debug log on standard error (the host's answers, the\n"
           "                         lucky spin's draw); warnings are shown always\n"
           "  --help                 this text\n"
           "Every option takes its value as \"--name VALUE\" or \"--name=VALUE\".\n"
           "Exit codes: 0 done, 1 the game could not start or save, 2 bad arguments, a level that\n"
           "cannot be found or read, or no display; 3 the board never came to rest for a swap.\n"
           "In the window: drag a piece onto a neighbour to swap, F1 shows the board's state.\n"
           "Escape or Backspace is the phone's back key: in the whole game it closes the open\n"
           "dialog, does nothing on the map or the play screen, and on the home screen (the map's\n"
           "home button) saves and quits; with --level or --board it quits at once. Closing the\n"
           "window always quits (the whole game saves first). A resized window keeps the screen's\n"
           "shape, with black bars at the sides or at the top and bottom.\n";
}

// On false, fields set by earlier arguments keep their new values, so options is meant for use
// only after true. Of the options with a branch here, --swap and --booster add to a list when
// repeated; for the others that take a value, the last one counts.
bool parseGameOptions(std::vector<std::string> args, GameOptions& options, std::string& error) {
    // These are the names whose branches below never call value(); a new option without a value
    // belongs in this list as well.
    if (!platform::splitOptionValues(args, {"--help", "-h", "--offscreen", "--debug", "--boss", "--verbose"},
                                     error))
        return false;
    // The loop has no branch for --store, so this has to come before it.
    if (!takeStoreOption(args, options.storePath, error)) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string hostError;
        if (parseHostOption(args, i, options.host, hostError)) {
            // With i at 0 the unsigned index wraps round, and the loop's ++i brings it back to 0,
            // which is well defined.
            --i;  // it moved to the next unread argument; the loop steps once more
            continue;
        }
        // parseHostOption returning false has two meanings: with a message the host option was
        // bad, without one the argument is not a host option and goes on to the branches below.
        if (!hostError.empty()) {
            error = hostError;
            return false;
        }
        // Moves i onto the value, so that the loop's own step goes past it. With "--frames 60
        // --debug", i goes from 0 to 1 here and the next turn reads index 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--debug") {
            options.debugView = true;
        } else if (arg == "--level") {
            if (!value(options.level)) return false;
            // The level field starts as "1", so its content cannot tell whether the player chose a
            // level; this flag can. --board fills the same field but leaves the flag alone, which
            // is why the boss and booster check further down refuses --board without --level.
            options.levelChosen = true;
            if (options.level.empty()) {
                error = "--level needs a level number or a level file";
                return false;
            }
        } else if (arg == "--board") {
            if (!value(options.level)) return false;
            if (options.level.empty()) {
                error = "--board needs a level number or a level file";
                return false;
            }
            options.boardSandbox = true;
        } else if (arg == "--level-number") {
            if (!value(v)) return false;
            // 0 is refused because in levelNumber it means that the number comes from the level's
            // name.
            if (!parseInt(v, 1, 200, n)) {
                error = "--level-number needs a level from 1 to 200 (got \"" + v + "\")";
                return false;
            }
            options.levelNumber = int(n);
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // 0 frames is a real request. Negative numbers are refused, so the initial -1 can only
            // mean that the option was not given.
            if (!parseInt(v, 0, 10000000, n)) {
                error = "--frames needs a whole number of frames, 0 or more (got \"" + v + "\")";
                return false;
            }
            options.frames = int(n);
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The upper bound is the largest signed 32-bit number; -1 stays free to mean the
            // clock.
            if (!parseInt(v, 0, 2147483647L, n)) {
                error = "--seed needs a whole number from 0 (got \"" + v + "\")";
                return false;
            }
            options.seed = n;
        } else if (arg == "--swap") {
            if (!value(v)) return false;
            ScriptedSwap swap;
            // Only the form and the ranges are checked here. Whether the board accepts the swap is
            // known when playScriptedSwaps tries it.
            if (!parseSwap(v, swap)) {
                error = "--swap needs COL,ROW,DIR with COL and ROW 0..10 and DIR 1..4 (got \"" + v + "\")";
                return false;
            }
            options.swaps.push_back(swap);
        } else if (arg == "--boss") {
            options.boss = true;
        } else if (arg == "--booster" || arg == "--hold-booster") {
            if (!value(v)) return false;
            ScriptedBooster booster;
            // parseBooster lets a plain 0 through for both options, but the flash booster is
            // tapped and cannot be held over a cell.
            if (!parseBooster(v, booster) || (arg == "--hold-booster" && booster.index == 0)) {
                error = arg + " needs I,COL,ROW with I 1..4 and COL and ROW 0..10" +
                        (arg == "--booster" ? std::string(", or 0") : std::string()) + " (got \"" + v + "\")";
                return false;
            }
            if (arg == "--booster")
                options.boosters.push_back(booster);
            else
                options.heldBooster = booster;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--shots") {
            if (!value(options.shotsDir)) return false;
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            double start = 0;
            // Goes through a local, so clockStart holds a value only after a good --clock, and a
            // start of 0 still counts as given.
            if (!parseScriptClock(v, start)) {
                error = "--clock needs \"YYYY-MM-DD HH:MM:SS\" (got \"" + v + "\")";
                return false;
            }
            options.clockStart = start;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            if (!parseSize(v, options.windowWidth, options.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels, 64 to 8192 each (got \"" + v + "\")";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\" (try --help)";
            return false;
        }
    }
    // heldBooster is tested for being present, not for its content. One held booster is enough to
    // require --level.
    if ((options.boss || !options.boosters.empty() || options.heldBooster) && !options.levelChosen) {
        error = "--boss and the boosters are played on one level: add --level LEVEL";
        return false;
    }
    if (!options.script.empty() && !options.offscreen) {
        error = "--script runs offscreen: add --offscreen";
        return false;
    }
    if (options.clockStart && options.script.empty()) {
        error = "--clock sets the clock of a script: add --script FILE";
        return false;
    }
    if (!options.shotsDir.empty() && options.script.empty()) {
        error = "--shots needs --script FILE";
        return false;
    }
    // An offscreen run has no window whose closing could end it, so it needs a frame count, unless
    // a script is given. "--frames 0" passes, since only the initial -1 is below 0.
    if (options.offscreen && options.frames < 0 && options.script.empty()) {
        error = "--offscreen needs --frames N (how long to run before the picture)";
        return false;
    }
    return true;
}
