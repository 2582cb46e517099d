// sugary-lab script: the whole game headless, driven by a script of taps, drags, swaps, key
// presses, clock jumps and restarts, with JSON dumps of the screen, its dialogs and the
// player's state.
//
//   sugary-lab script FILE [--store PATH] [--assets DIR] [--seed S] [--clock "YYYY-MM-DD HH:MM:SS"]
//                          [--host succeed|fail|never] [--host-delay S]
//
// Exit codes: 0 done; 2 bad arguments or a step that cannot be done; 3 the game was still
// busy after 120 s of virtual time in one step.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/SubstituteHost.h"
#include "lab/LabCommand.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "shell/ScreenScript.h"
#include "shell/StoreOption.h"

namespace {

// Plays a script of taps, swaps and restarts against the whole game in virtual time, without a
// window. runScript sorts the arguments into script options and host options and reads the script
// file into memory. It then sets up what the game finds through global access, namely the resource
// root, the store and the substitute host, and lets runScreenScript run the steps and supply the
// exit code. Bad arguments and an unreadable script end with code 2 before any of that setup
// starts.
void printUsage(FILE* out) {
    fprintf(out,
            "usage: sugary-lab script FILE [--store PATH] [--assets DIR] [--seed S]\n"
            "                         [--clock \"YYYY-MM-DD HH:MM:SS\"] [--host succeed|fail|never] "
            "[--host-delay S]\n"
            "Starts the whole game headless (loading scene, then the level map) in virtual time, frames of\n"
            "1/60 s, and runs the steps of FILE, one a line ('#' starts a comment):\n"
            "  wait SECONDS         step frames\n"
            "  tap NAME             touch the centre of the topmost visible node named NAME (the map's\n"
            "                       level buttons are level_1 .. level_200, its bar buttons are named\n"
            "                       after their handlers: onBuyLife, onAddCoin, onShop, onBack, ...)\n"
            "  tap NAME in LAYOUT   the same within one shown dialog (its layout file, or tutorial)\n"
            "  tap X,Y              touch a design point (origin at the lower left of the 512x911 screen)\n"
            "  drag X1,Y1 X2,Y2     touch, move in 10 steps, release\n"
            "  swap COL,ROW,DIR     a slide on the live board (DIR 1 up, 2 down, 3 left, 4 right), then\n"
            "                       frames until the board is still or a dialog opens\n"
            "  swap hint            the same with the move the board itself would hint; once the level\n"
            "                       is won or lost it does nothing (a level plays out with as many\n"
            "                       hints as it has moves)\n"
            "  key back | key menu  key codes 6 and 7\n"
            "  clock +SECONDS       the wall clock jumps forward (time away from the game)\n"
            "  restart              the game saves, ends and starts again on the same store\n"
            "  restart +SECONDS     the same, with the game closed for SECONDS of wall clock\n"
            "                       in between (a night away: the next start is a new day)\n"
            "  dump                 one JSON line: line, time, scene (loading, map, home, play),\n"
            "                       dialogs (layout files of those shown, topmost first: the play\n"
            "                       screen's failureLayer.csb and loseLayer.csb, and tutorial for a\n"
            "                       tutorial step, included), nodes\n"
            "                       (name, visible, text, enabled), player (coins, lives, time,\n"
            "                       unlimited, level, stars, boosters, pre_boosters, pre_selected,\n"
            "                       daily: sign_index, sign_taken, gift_taken, star_index, quests:\n"
            "                       state, progress, needed of each of the three), map (offset,\n"
            "                       balloon_level, busy) on the map, tutorial (level, step, text) while\n"
            "                       a tutorial step shows, and on the play screen play: the object\n"
            "                       sugary-lab play --screen prints (level_number, seed, score,\n"
            "                       moves_made, swaps made by this script on the board, cells, grid,\n"
            "                       ..., moves_left, targets, stars, state, fail_kind, coins, reshuffles)\n"
            "  shot NAME            a picture (only with sugary --offscreen --script; skipped here)\n"
            "options:\n"
            "  --store PATH         the player's save file (default: a fresh store in memory)\n"
            "  --assets DIR         the resource root (default: the source assets folder)\n"
            "  --seed S             random seed after start-up (default 1)\n"
            "  --clock TIME         wall clock at the start, local time (default: now; with --seed, a\n"
            "                       fixed moment, %s, so that --seed alone repeats a play)\n"
            "%s"
            "exit codes: 0 done, 1 every step ran but the progress could not be saved at some point\n"
            "(the reason on standard error), 2 bad arguments or a step that cannot be done (\"script\n"
            "line N: reason\" on standard error, after the dumps so far), 3 still busy after 120 s in\n"
            "one step\n",
            kRepeatableClockText, hostOptionsUsage());
}

// Prints the reason and returns 2, so an error can be reported and the command ended in one
// statement.
int fail(const std::string& message) {
    fprintf(stderr, "sugary-lab script: %s\n", message.c_str());
    return 2;
}

// Help is looked for in the whole list before anything is parsed, so it is shown even when other
// arguments are wrong.
int runScript(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        }
    }
    std::optional<std::string> storePath;
    std::string error;
    // Handled before the loop, which has no case for --store and would refuse it as unknown. An
    // unset storePath later selects the store in memory.
    if (!takeStoreOption(args, storePath, error)) return fail(error);
    ScreenScriptOptions options;
    HostOptions host;
    std::string file, assets;
    // These record that the option was given, which the values cannot tell: "--seed 1" equals the
    // default seed but still changes the default clock.
    bool seedGiven = false, clockGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string hostError;
        if (parseHostOption(args, i, host, hostError)) {
            // Cancels the loop's ++i, so the next round looks at the index parseHostOption left
            // behind. At index 0 the unsigned value wraps round and the ++i brings it back to 0.
            --i;
            continue;
        }
        // False with a message means a host option with a bad value; false without one means the
        // argument is no host option and is tried below.
        if (!hostError.empty()) return fail(hostError);
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It returns false at the end of the list and accepts a value that
        // starts with '-'.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--assets") {
            if (!value(assets)) return fail("--assets needs a folder");
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            char* end = nullptr;
            long seed = std::strtol(v.c_str(), &end, 10);
            // The empty text needs its own test, because strtol leaves end on the terminating zero
            // for it, just as for a good number. "12x" is caught by *end and "-1" by the sign.
            if (v.empty() || *end || seed < 0)
                return fail("--seed must be a whole number of 0 or more, not '" + v + "'");
            options.seed = seed;
            seedGiven = true;
        } else if (a == "--clock") {
            clockGiven = true;
            if (!value(v)) return fail("--clock needs \"YYYY-MM-DD HH:MM:SS\"");
            if (!parseScriptClock(v, options.clockStart))
                return fail("--clock must be \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'");
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option '" + a + "' (try --help)");
        } else if (file.empty()) {
            // The first argument that is no option is the script; a second one is an error, so a
            // forgotten option name does not silently replace the file.
            file = a;
        } else {
            return fail("more than one script given ('" + file + "' and '" + a + "')");
        }
    }
    if (file.empty()) return fail("no script FILE given (try --help)");
    std::error_code ec;
    // fopen can open a folder for reading on Linux, and the failing reads would then look like an
    // empty script. With the error_code form a missing path does not throw; it goes on to the
    // fopen message.
    if (std::filesystem::is_directory(file, ec)) return fail(file + " is a folder, not a script");
    // Decided after the loop because --seed may stand anywhere on the line. With a seed the
    // default is a fixed moment, otherwise the present.
    if (!clockGiven) options.clockStart = repeatableScriptClock(seedGiven);
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return fail("cannot open script " + file);
    std::string text;
    char buffer[4096];
    // Appends whatever was read until a read gives nothing: a file of 10000 bytes arrives as 4096,
    // 4096 and 1808. Binary mode leaves line ends as they are in the file.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    fclose(f);

    // Set before the game starts, because it is the folder the game's files are looked up in. An
    // empty --assets counts as not given.
    platform::FileUtils::getInstance()->setResourceRoot(assets.empty() ? platform::defaultResourceRoot()
                                                                       : assets);
    if (storePath) {
        PlayerStoreOpened store = openPlayerStore(storePath, "sugary-lab script");
        // A store that cannot be opened ends with 2 here, where the save command uses 1.
        if (!store.ok) return 2;
    } else {
        // Without --store the run begins with no progress and does not touch the player's own
        // save.
        platform::KeyValueStore::useMemoryBackend();
    }
    // Kept in a variable, although nothing reads it, so that what install returns lives until
    // runScreenScript has finished.
    auto substitute = SubstituteHost::install(host);
    return runScreenScript(text, options);
}

}  // namespace

// The form without flags is enough: apart from --help, the options in the usage text take a value.
LAB_COMMAND(
    script,
    "script FILE [--store PATH] [--assets DIR] [--seed S] [--clock TIME] [--host ...]  (script --help)",
    runScript);
