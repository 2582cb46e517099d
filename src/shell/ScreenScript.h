// ScreenScript: the scripted screen driver. It starts the whole game headless (loading
// scene, then the map) on the virtual clock, frames of 1/60 s, and runs a script of steps,
// one a line ('#' starts a comment):
//
//   wait SECONDS          step frames
//   tap NAME | tap X,Y    a touch began and ended on the topmost visible node NAME, or at a
//                         design point (origin lower left of the 512 by 911 screen); a tap
//                         first lets a scene change in progress finish
//   tap NAME in LAYOUT    the topmost visible NAME inside the shown dialog of that layout file
//                         ("tutorial" for a tutorial step)
//   drag X1,Y1 X2,Y2      touch began, moved in 10 steps, ended
//   swap COL,ROW,DIR      a slide on the live board, then frames until it is still or a
//                         dialog opens; swap hint slides the board's own hint, and does
//                         nothing once the level is won or lost
//   key back | key menu   key codes 6 and 7
//   clock +SECONDS        the wall clock jumps forward (time away from the game)
//   restart               save, end and start again on the same store
//   restart +SECONDS      the same with the game closed that long (the wall clock moves on)
//   dump                  one JSON line: the screen, its dialogs (the play screen's failure
//                         and lose layouts and a tutorial step among them) and their
//                         nodes, the player
//   shot NAME             a picture NAME.png (only when the caller can take pictures)
//
// Exit codes: 0 done; 2 a step that cannot be done (after the dumps so far), with
// "script line N: reason" on the error stream; 3 still busy after 120 s in one step.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

struct ScreenScriptOptions {
    long seed = 1;          // seeds the random generator after start-up
    double clockStart = 0;  // wall clock at the start, seconds since the epoch
    FILE* out = stdout;     // dumps
    FILE* err = stderr;     // step errors
    // A step that cannot be done is reported and the script goes on (a fuzzer's steps);
    // otherwise it ends the script. Still busy after 120 s ends it either way.
    bool keepGoing = false;
    // Writes a picture of the current frame; none: "shot" steps are accepted and skipped.
    std::function<bool(const std::string& name, std::string& error)> shot;
    // Steps one frame of 1/60 s in place of the plain director step (a caller that draws and
    // times every frame); none: the director steps alone.
    std::function<void()> stepFrame;
};

constexpr int kScriptSaveFailed = 1;  // exit code: every step ran, but some save of the progress failed

// Parses and runs a script; the process-wide store must be in place. Returns the exit code.
int runScreenScript(const std::string& scriptText, const ScreenScriptOptions& options);

// The wall clock a script starts at without --clock: with a seed given, a fixed moment
// (kRepeatableClockText, local time), so that the seed alone repeats the whole play, the daily
// rewards and the board's refills (reseeded from the clock) included; without one, now.
inline constexpr const char* kRepeatableClockText = "2026-01-01 12:00:00";
double repeatableScriptClock(bool seedGiven);

// "YYYY-MM-DD HH:MM:SS" in local time to seconds since the epoch; false when malformed.
bool parseScriptClock(const std::string& text, double& seconds);
