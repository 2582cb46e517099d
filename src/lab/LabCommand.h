// The lab's commands register themselves here, one file per command, so `sugary-lab`
// grows a command by adding a file. A command returns the process exit code.
#pragma once

#include <string>
#include <vector>

namespace lab {

using LabMain = int (*)(const std::vector<std::string>& args);

struct LabCommand {
    const char* name;   // first argument that selects it ("play", "save", ...)
    const char* usage;  // one line for --help
    LabMain run;
};

// Called from static registrars; returns true so it can initialise a static.
bool registerCommand(const LabCommand& command);
const std::vector<LabCommand>& commands();

}  // namespace lab

// Registers a command from a .cpp file of the lab: LAB_COMMAND(play, "play LEVEL ...", runPlay)
#define LAB_COMMAND(ident, usage, fn) \
    static const bool lab_registered_##ident = ::lab::registerCommand({#ident, usage, fn})
