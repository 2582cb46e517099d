/*
 * Formats each line into a fixed buffer and passes it, under one mutex, to the sink if one is set,
 * or else to standard error, where debug lines also need the verbose flag. LogCapture is a sink
 * that lasts as long as the object.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)> g_logSink;
std::atomic<bool> g_verbose{false};

void logLine(bool debug, const char* format, va_list args) {
    char buffer[2048];
    // Text beyond 2047 bytes is cut off; the last byte holds the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logSink) {
        // The mutex is held here, so a sink must not log or change the sink itself.
        g_logSink(buffer);
    } else if (!debug || g_verbose) {
        fprintf(stderr, "%s\n", buffer);
    }
}
}  // namespace

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(true, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(false, format, args);
    va_end(args);
}

void setLogVerbose(bool verbose) {
    g_verbose = verbose;
}

bool logVerbose() {
    return g_verbose;
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logSink = std::move(sink);
}

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it must be gone before m_lines is.
    setLogSink({});
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : m_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
