#include "host/HostLogFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

HostLogFile::HostLogFile(const std::string& path) : m_path(path) {
    m_file = fopen(path.c_str(), "w");
    if (!m_file) platform::logWarning("host log: cannot write '%s': %s", path.c_str(), strerror(errno));
}

HostLogFile::~HostLogFile() {
    if (m_file) fclose(m_file);
}

void HostLogFile::writeLine(const std::string& json) {
    if (!m_file) return;
    // Messages are compact JSON, so a line break inside one cannot happen; guard anyway.
    for (char c : json) fputc(c == '\n' ? ' ' : c, m_file);
    fputc('\n', m_file);
    fflush(m_file);
}
