// HostLogFile: every message the game sent to the host, one JSON text per line.
//
// The file is started afresh when opened and each line is flushed at once, so a run that
// stops early still leaves every message it sent. A file that cannot be opened is reported
// once through the debug log; the game goes on without the log.
#pragma once

#include <cstdio>
#include <string>

class HostLogFile {
public:
    explicit HostLogFile(const std::string& path);
    ~HostLogFile();
    HostLogFile(const HostLogFile&) = delete;
    HostLogFile& operator=(const HostLogFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }
    void writeLine(const std::string& json);

private:
    std::string m_path;
    FILE* m_file = nullptr;
};
