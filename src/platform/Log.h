// The platform's debug log (logcat on a phone, standard error on the desktop).
// Tests can capture the lines instead of printing them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// printf-style: one line to the debug log (a newline is added).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Routes log lines to a sink instead of standard error; an empty sink restores the default.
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
