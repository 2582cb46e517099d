// The "--store PATH" option shared by the desktop game and the lab, and the opening of the
// player's save: one SQLite file, by default "progress.db" in the player's data folder
// ($XDG_DATA_HOME/sugary-glen/, else ~/.local/share/sugary-glen/).
//
// A damaged save is never deleted: it is renamed aside with a timestamp and the previous
// complete save takes its place (or, when that is damaged too, the store starts empty, so
// the game starts from the defaults), and one notice says so on stderr.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/SqliteStore.h"

// Removes "--store PATH" or "--store=PATH" from `args` (the last one wins) and puts the path
// in `path`. False with `error` set when the option has no path.
bool takeStoreOption(std::vector<std::string>& args, std::optional<std::string>& path, std::string& error);

// "<data folder>/progress.db"; empty when the player has no home folder at all.
std::string defaultStorePath();

struct PlayerStoreOpened {
    bool ok = false;  // a store is in place and will keep saves
    platform::StoreOpenResult::Status status = platform::StoreOpenResult::Status::Failed;
    std::string path;          // the save file in use
    std::string setAsidePath;  // where a damaged save was moved, if one was
};

// Opens the save at `path` (default: defaultStorePath()) and makes it the process-wide
// KeyValueStore. A damaged file is set aside with a notice on `notices`; a file that cannot
// be opened at all is reported there too and leaves the current store in place (ok false:
// the caller should stop rather than play without saving). LookOnly never changes a file:
// a damaged save is reported and left where it is (ok false when nothing can be shown).
// Later notices about the save (storeNotice) go to the same place.
// The game refuses at once a save another process has open (the notice names it); a tool
// may wait up to `lockWaitSeconds` for it.
PlayerStoreOpened openPlayerStore(const std::optional<std::string>& path, const char* program = "sugary",
                                  FILE* notices = stderr,
                                  platform::SqliteStore::Mode mode = platform::SqliteStore::Mode::ReadWrite,
                                  double lockWaitSeconds = 0);

// Where notices about the player's save go, one line each as "<program>: <text>"
// (default "sugary" on stderr).
void setStoreNotices(const char* program, FILE* out);
void storeNotice(const std::string& text);
