// sugary-lab: the headless lab. Scripted play, bots and checks run the same game code as the
// desktop game, with no window, no sound device and a virtual clock.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lab/LabCommand.h"

namespace lab {

namespace {
std::vector<LabCommand>& registry() {
    static std::vector<LabCommand> list;
    return list;
}

void printHelp(FILE* out) {
    fprintf(out,
            "sugary-lab: the Sugary Glen headless lab (virtual time, no window)\n"
            "usage: sugary-lab COMMAND [ARGS...]\n\ncommands:\n");
    auto list = registry();
    std::sort(list.begin(), list.end(),
              [](const LabCommand& a, const LabCommand& b) { return strcmp(a.name, b.name) < 0; });
    for (const auto& c : list) fprintf(out, "  %s\n", c.usage);
    fprintf(out, "  --help            this text\n");
}
}  // namespace

bool registerCommand(const LabCommand& command) {
    registry().push_back(command);
    return true;
}

const std::vector<LabCommand>& commands() {
    return registry();
}

}  // namespace lab

int main(int argc, char** argv) {
    if (argc < 2 || !strcmp(argv[1], "--help") || !strcmp(argv[1], "-h") || !strcmp(argv[1], "help")) {
        lab::printHelp(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const auto& c : lab::commands()) {
        if (!strcmp(c.name, argv[1])) {
            std::vector<std::string> args(argv + 2, argv + argc);
            return c.run(args);
        }
    }
    fprintf(stderr, "sugary-lab: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}
