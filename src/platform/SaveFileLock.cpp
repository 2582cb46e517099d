#include "platform/SaveFileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform {

namespace {

constexpr auto kRetryEvery = std::chrono::milliseconds(20);

// "sugary-lab (process 4321)" from the lock file's "4321 sugary-lab"; "another process"
// when the holder has not written it yet.
std::string holderOf(int fd) {
    char text[128] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    char name[100] = {};
    if (got <= 0 || sscanf(text, "%ld %99s", &pid, name) < 1 || pid <= 0) return "another process";
    std::string who = name[0] ? name : "a process";
    return who + " (process " + std::to_string(pid) + ")";
}

// This program's name for the lock file ("sugary", "sugary-lab").
const char* programName() {
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "sugary";
#endif
}

// Whether `fd` is still the file named `path`: a holder removes the lock file as it lets go,
// so a lock won on a file no longer named so is a lock nobody else will ask for.
bool stillNamed(int fd, const std::string& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

std::string SaveFileLock::lockPathFor(const std::string& savePath) {
    return savePath + ".lock";
}

std::unique_ptr<SaveFileLock> SaveFileLock::acquire(const std::string& savePath, double waitSeconds,
                                                    std::string& problem) {
    const std::string path = lockPathFor(savePath);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    for (;;) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = "its lock file '" + path + "' cannot be made: " + strerror(errno);
            return nullptr;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0 && stillNamed(fd, path)) {
            char text[128];
            int size = snprintf(text, sizeof text, "%ld %s\n", static_cast<long>(getpid()), programName());
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text, static_cast<size_t>(size), 0) != size) {
                // The lock holds without the name; a second process just cannot say who has it.
            }
            return std::unique_ptr<SaveFileLock>(new SaveFileLock(fd, path));
        }
        const bool busy = locked != 0 && errno == EWOULDBLOCK;
        if (locked != 0 && !busy) {
            problem = "its lock file '" + path + "' cannot be locked: " + strerror(errno);
            ::close(fd);
            return nullptr;
        }
        if (busy && std::chrono::steady_clock::now() >= deadline) {
            problem = "it is in use by " + holderOf(fd) + "; one game or tool at a time can change a save";
            ::close(fd);
            return nullptr;
        }
        ::close(fd);
        if (busy) std::this_thread::sleep_for(kRetryEvery);
    }
}

SaveFileLock::~SaveFileLock() {
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

}  // namespace platform
