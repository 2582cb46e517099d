// The lab's commands register themselves here, one file per command, so `sugary-lab`
// grows a command by adding a file. A command returns the process exit code.
//
// Before a command runs, "--name=value" has been split into "--name value" (see
// platform/CommandLine.h), so a command reads only the spaced form. Every command answers
// "--help" with its usage on standard output and exit code 0.
#pragma once

#include <string>
#include <vector>

namespace lab {

using LabMain = int (*)(const std::vector<std::string>& args);

struct LabCommand {
    const char* name;   // first argument that selects it ("play", "save", ...)
    const char* usage;  // one line for --help
    LabMain run;
    // Space-separated options of the command that take no value ("--screen --json"), so
    // "--screen=1" is refused instead of read as two arguments; none for most commands.
    const char* flags = nullptr;
};

// Called from static registrars; returns true so it can initialise a static.
bool registerCommand(const LabCommand& command);
const std::vector<LabCommand>& commands();

}  // namespace lab

// Registers a command from a .cpp file of the lab: LAB_COMMAND(play, "play LEVEL ...", runPlay)
#define LAB_COMMAND(ident, usage, fn) \
    static const bool lab_registered_##ident = ::lab::registerCommand({#ident, usage, fn})
// The same for a command with options that take no value: LAB_COMMAND_FLAGS(play, ..., "--screen")
#define LAB_COMMAND_FLAGS(ident, usage, fn, flags) \
    static const bool lab_registered_##ident = ::lab::registerCommand({#ident, usage, fn, flags})
