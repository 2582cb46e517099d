// HostOptions: how the substitute host behaves, from the command line of either front end.
//
//   --host succeed|fail|never   answer every request with success, with failure, or not at all
//   --host-delay SECONDS        seconds of game time before an answer (0 to 3600; default 1)
//   --host-log FILE             also write every outgoing message to FILE, one JSON line each
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    enum class Mode { Succeed, Fail, Never };

    Mode mode = Mode::Succeed;
    float delaySeconds = 1.0f;
    std::string logPath;     // "" writes no log
    bool presenter = false;  // show the video and purchase overlays (desktop game)
};

const char* modeName(HostOptions::Mode mode);

// Reads the host option at args[i]. When args[i] is one, consumes it and its value, moves i
// to the next unread argument and returns true. Otherwise returns false and leaves i alone;
// `error` is then set when args[i] was a host option with a missing or bad value, and left
// empty when args[i] is simply not a host option.
bool parseHostOption(const std::vector<std::string>& args, size_t& i, HostOptions& options,
                     std::string& error);
// The same for a main's argv.
bool parseHostOption(int argc, char** argv, int& i, HostOptions& options, std::string& error);
// One line per option, for a --help text.
const char* hostOptionsUsage();
