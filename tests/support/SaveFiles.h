// Removes a save file and what the game keeps beside it, so a test starts from no save at
// all: a save missing beside its backup is a save the game restores from that backup.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

inline void removeSave(const std::string& path) {
    for (const char* suffix : {"", ".backup", ".lock", "-journal"}) std::remove((path + suffix).c_str());
}

}  // namespace testsupport
