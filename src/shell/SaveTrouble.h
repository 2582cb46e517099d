// When the progress cannot be saved (a full disk, a file size limit, a save folder that
// became read-only): the real reason goes to standard error once per reason, a small notice
// stays on screen above every scene, and the save is tried again every few seconds until it
// succeeds. What the player has earned stays in the globals meanwhile, so the first save that
// goes through keeps all of it.
//
// GameApp::saveSetting reports every save here. Main thread only.
#pragma once

#include <string>

namespace platform {
class KeyValueStore;
}

// One save's result. `problem` is the store's reason for a failure, or for a backup it could
// not keep while the save itself went through (reported, not shown on screen).
void reportSaveResult(bool saved, const std::string& problem);

// Makes the store's changes lasting and reports the result as above: every write of the
// player's progress goes through here, so a failed one is retried and shown.
bool flushAndReport(platform::KeyValueStore* store);

bool savesFailing();   // the last save failed
bool anySaveFailed();  // some save failed since the process started (the lab's exit code)
// Forgets every failure and stops retrying (tests, a second start).
void resetSaveTrouble();

constexpr float kSaveRetrySeconds = 5;  // between tries while saves fail
// The on-screen notice's node name, on the running scene while saves fail.
constexpr const char* kSaveProblemNoticeName = "SaveProblemNotice";
