// CommandLine: the one reading of "--name=value" shared by the desktop game and every lab
// command. Each parser then sees options only as "--name value", so both spellings work for
// every option of both tools, and a player never meets an option that takes one form only.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Splits each "--name=value" into "--name" and "value" (at the first '='; the value may be
// empty or hold more '='). Arguments that do not start with "--" are left alone. `flags`
// lists the options that take no value: "--flag=x" for one of them is refused, false with
// `error` naming it.
bool splitOptionValues(std::vector<std::string>& args, const std::vector<std::string>& flags,
                       std::string& error);

// True when "--help" or "-h" is among the arguments.
bool asksForHelp(const std::vector<std::string>& args);

}  // namespace platform
