/*
 * Formats a line into a fixed buffer and hands it to the installed sink or to standard error. One
 * mutex guards the sink, so it cannot be replaced while a line is being delivered.
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)> g_logSink;
}  // namespace

void logDebug(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 2047 characters and the terminating zero.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logSink) {
        // The sink runs with the lock held, so it must not call logDebug or setLogSink itself.
        g_logSink(buffer);
    } else {
        fprintf(stderr, "%s\n", buffer);
    }
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logSink = std::move(sink);
}

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink({});
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : m_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
