// Runs the built game as a player would start it and collects its exit code and output.
#pragma once

#include <cstdlib>
#include <string>

#include "../support/ProgramRun.h"

namespace apptest {

using GameRun = testsupport::ProgramRun;

// `env` is put before the command (e.g. "env -u DISPLAY"); `args` are passed as they are.
inline GameRun runGame(const std::string& args, const std::string& env = "") {
    return testsupport::runProgram(SUGARY_GAME_EXE, args, env);
}

inline std::string tempPng(const std::string& name) {
    char dir[] = "/tmp/sugary-shot-XXXXXX";
    std::string base = mkdtemp(dir) ? dir : "/tmp";
    return base + "/" + name;
}

}  // namespace apptest
