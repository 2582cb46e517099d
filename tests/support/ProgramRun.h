// Runs one of the built programs as a shell would start it and collects its exit code and
// both outputs. Every run writes into a folder of its own: CTest runs cases side by side.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` as one shell word, whatever quotes it holds.
inline std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `env` is put before the command (e.g. "env -u DISPLAY"); `args` are passed as they are,
// shell-quoted already where they need it. Standard input is empty, as for a launcher.
inline ProgramRun runProgram(const std::string& exe, const std::string& args, const std::string& env = "") {
    char dir[] = "/tmp/sugary-run-XXXXXX";
    ProgramRun run;
    if (!mkdtemp(dir)) {
        run.err = "no folder for the run's output";
        return run;
    }
    std::string base = dir;
    std::string cmd = env + " " + shellQuoted(exe) + " " + args + " >" + shellQuoted(base + "/out") + " 2>" +
                      shellQuoted(base + "/err") + " </dev/null";
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(base + "/out");
    run.err = readAll(base + "/err");
    std::filesystem::remove_all(base);
    return run;
}

}  // namespace testsupport
