// sugary-lab: the headless lab. Scripted play, bots and checks run the same game code as the
// desktop game, with no window, no sound device and a virtual clock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "lab/LabCommand.h"
#include "platform/CommandLine.h"
#include "platform/Log.h"

namespace lab {

namespace {
// The list is a local static, built on the first call, so a registerCommand that runs during
// another file's static initialisation finds it ready.
std::vector<LabCommand>& registry() {
    static std::vector<LabCommand> list;
    return list;
}

void printHelp(FILE* out) {
    fprintf(out,
            "sugary-lab: the Sugary Glen headless lab (virtual time, no window)\n"
            "usage: sugary-lab COMMAND [ARGS...]\n\ncommands:\n");
    // auto drops the reference, so this sorts a copy; the registry keeps its registration order.
    auto list = registry();
    std::sort(list.begin(), list.end(),
              [](const LabCommand& a, const LabCommand& b) { return strcmp(a.name, b.name) < 0; });
    for (const auto& c : list) fprintf(out, "  %s\n", c.usage);
    fprintf(out,
            "  --help            this text\n\n"
            "COMMAND --help shows a command's options; every option takes its value either as\n"
            "\"--name VALUE\" or as \"--name=VALUE\". Every command also takes --verbose, which\n"
            "shows the game's debug log (the host's answers, the lucky spin's draw) on standard\n"
            "error; warnings (content the game cannot use, a save that failed) are shown always.\n");
}
// The command's no-value options from its space-separated list, with the help options.
std::vector<std::string> flagsOf(const LabCommand& command) {
    std::vector<std::string> flags = {"--help", "-h"};
    // A null flags pointer counts as an empty list, which leaves just the two help options.
    std::istringstream words(command.flags ? command.flags : "");
    for (std::string word; words >> word;) flags.push_back(word);
    return flags;
}
}  // namespace

// The constant result lets a call initialise a variable, so a command can register before main
// runs.
bool registerCommand(const LabCommand& command) {
    registry().push_back(command);
    return true;
}

const std::vector<LabCommand>& commands() {
    return registry();
}

}  // namespace lab

int main(int argc, char** argv) {
    // A missing command is a usage error: the help goes to stderr with exit code 2. Help that was
    // asked for goes to stdout with 0.
    if (argc < 2 || !strcmp(argv[1], "--help") || !strcmp(argv[1], "-h") || !strcmp(argv[1], "help")) {
        lab::printHelp(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // Names are not checked for duplicates: the first one registered wins.
    for (const auto& c : lab::commands()) {
        if (!strcmp(c.name, argv[1])) {
            std::vector<std::string> args(argv + 2, argv + argc);
            // --verbose is taken out wherever it stands, before the options are split, since
            // flagsOf does not list it. From {a, --verbose, b} std::remove makes {a, b, leftover}
            // and returns the leftover's position, which is the end when nothing matched.
            auto verbose = std::remove(args.begin(), args.end(), std::string("--verbose"));
            if (verbose != args.end()) platform::setLogVerbose(true);
            args.erase(verbose, args.end());
            std::string error;
            if (!platform::splitOptionValues(args, lab::flagsOf(c), error)) {
                fprintf(stderr, "sugary-lab %s: %s\n", c.name, error.c_str());
                return 2;
            }
            return c.run(args);
        }
    }
    fprintf(stderr, "sugary-lab: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}
