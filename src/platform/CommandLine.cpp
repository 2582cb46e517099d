/*
 * Rewrites an argument list so that an option and its value are separate entries, and detects a
 * request for help. The new list is built aside and replaces the caller's only on success, so a
 * refusal leaves the arguments untouched.
 */
#include "platform/CommandLine.h"

#include <algorithm>

namespace platform {

bool splitOptionValues(std::vector<std::string>& args, const std::vector<std::string>& flags,
                       std::string& error) {
    std::vector<std::string> split;
    split.reserve(args.size());
    for (const std::string& arg : args) {
        size_t equals = arg.find('=');
        // "--=x" names no option; it stays whole for the parser to refuse.
        if (arg.rfind("--", 0) != 0 || equals == std::string::npos || equals == 2) {
            split.push_back(arg);
            continue;
        }
        std::string name = arg.substr(0, equals);
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            error = name + " takes no value (got \"" + arg + "\")";
            return false;
        }
        split.push_back(name);
        // "--name=a=b" gives "--name" and "a=b", while "--name=" gives "--name" and an empty
        // entry.
        split.push_back(arg.substr(equals + 1));
    }
    args = std::move(split);
    return true;
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace platform
