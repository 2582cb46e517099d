// The platform's debug log (logcat on a phone, standard error on the desktop), at two levels:
// debug lines (the host's answers, the lucky spin's draw, what a run did) are shown only when
// the log is verbose; warnings (content the game cannot use, a save that failed) always are.
// Tests can capture the lines of both levels instead of printing them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// printf-style: one debug line (a newline is added); on standard error only when verbose.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style: one warning line; always on standard error.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether debug lines reach standard error (off until a front end's --verbose turns it on).
void setLogVerbose(bool verbose);
bool logVerbose();

// Routes log lines of both levels to a sink instead of standard error; an empty sink restores
// the default.
void setLogSink(std::function<void(const std::string&)> sink);

// Captures every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;  // some line contains the text

private:
    std::vector<std::string> m_lines;
};

}  // namespace platform
