/*
 * Reads one option and its value per call, so a front end can try it at each position of its own
 * argument loop. The argv form copies at most two arguments and leaves the work to the vector
 * form. Options and index change only once the value has passed its checks.
 */
#include "host/HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// In seconds, and itself accepted. The error text below spells the number out, so the two must
// change together.
constexpr float kLongestDelay = 3600;
}  // namespace

const char* modeName(HostOptions::Mode mode) {
    switch (mode) {
        case HostOptions::Mode::Succeed:
            return "succeed";
        case HostOptions::Mode::Fail:
            return "fail";
        case HostOptions::Mode::Never:
            return "never";
    }
    // Reached only by a value cast from outside the enumeration.
    return "";
}

bool parseHostOption(const std::vector<std::string>& args, size_t& i, HostOptions& options,
                     std::string& error) {
    // Cleared first, so a message from an earlier call cannot make a foreign argument look like a
    // bad host option.
    error.clear();
    if (i >= args.size()) return false;
    const std::string& option = args[i];
    if (option != "--host" && option != "--host-delay" && option != "--host-log") return false;
    if (i + 1 >= args.size()) {
        error = option + " needs a value";
        return false;
    }
    const std::string& value = args[i + 1];
    if (option == "--host") {
        if (value == "succeed")
            options.mode = HostOptions::Mode::Succeed;
        else if (value == "fail")
            options.mode = HostOptions::Mode::Fail;
        else if (value == "never")
            options.mode = HostOptions::Mode::Never;
        else {
            error = "--host takes succeed, fail or never, not '" + value + "'";
            return false;
        }
    } else if (option == "--host-delay") {
        char* end = nullptr;
        errno = 0;
        double seconds = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so "2s" leaves end at the 's' and is
        // refused. Empty text would otherwise pass as 0, and "nan" is read whole, so both need
        // their own test.
        if (value.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(seconds) || seconds < 0 ||
            seconds > kLongestDelay) {
            error = "--host-delay takes seconds from 0 to 3600, not '" + value + "'";
            return false;
        }
        options.delaySeconds = static_cast<float>(seconds);
    } else {
        if (value.empty()) {
            error = "--host-log needs a file name";
            return false;
        }
        options.logPath = value;
    }
    i += 2;
    return true;
}

bool parseHostOption(int argc, char** argv, int& i, HostOptions& options, std::string& error) {
    if (i < 0 || i >= argc) {
        error.clear();
        return false;
    }
    // The min keeps the range inside argv when the option comes last; the copy then holds one
    // argument and the missing value is noticed.
    std::vector<std::string> args(argv + i, argv + std::min(argc, i + 2));
    size_t at = 0;
    if (!parseHostOption(args, at, options, error)) return false;
    // The index counts within the copy, so a success adds 2 to the caller's position.
    i += static_cast<int>(at);
    return true;
}

const char* hostOptionsUsage() {
    return "  --host succeed|fail|never  how the substitute host answers videos, checks and purchases\n"
           "  --host-delay SECONDS       game seconds before each answer (default 1)\n"
           "  --host-log FILE            write every message to the host to FILE, one JSON line each\n";
}
