// Runs the built game as a player would start it and collects its exit code and output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace apptest {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// `env` is put before the command (e.g. "env -u DISPLAY"); `args` are passed as they are.
inline GameRun runGame(const std::string& args, const std::string& env = "") {
    char dir[] = "/tmp/sugary-run-XXXXXX";
    std::string base = mkdtemp(dir) ? dir : "/tmp";
    std::string cmd =
        env + " '" + SUGARY_GAME_EXE + "' " + args + " >" + base + "/out 2>" + base + "/err </dev/null";
    int status = std::system(cmd.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    run.out = slurp(base + "/out");
    run.err = slurp(base + "/err");
    return run;
}

inline std::string tempPng(const std::string& name) {
    char dir[] = "/tmp/sugary-shot-XXXXXX";
    std::string base = mkdtemp(dir) ? dir : "/tmp";
    return base + "/" + name;
}

}  // namespace apptest
