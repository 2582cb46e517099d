// One writer at a time on a save: a lock file "<save>.lock" beside the save, held with
// flock() for as long as a game or tool has the save open for writing. The holder writes
// its process id and name into it, so a second one can say who has the save.
//
// flock() belongs to the open lock file alone: SQLite's own locks on the save (POSIX
// record locks, which any close() of the save file by this process drops) are not touched
// by it, and it ends with the process however the process ends, so a killed game never
// leaves the save locked. The lock file is removed when the lock is let go.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SaveFileLock {
public:
    // Takes the lock of the save at `savePath`, trying again for up to `waitSeconds` (real
    // time) while another process holds it. None, with `problem` naming the holder ("in use
    // by sugary-lab (process 4321)") or the system's reason, when it cannot be had.
    static std::unique_ptr<SaveFileLock> acquire(const std::string& savePath, double waitSeconds,
                                                 std::string& problem);
    ~SaveFileLock();  // removes the lock file, then lets go
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    static std::string lockPathFor(const std::string& savePath);  // "<save>.lock"

private:
    SaveFileLock(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

    int m_fd = -1;
    std::string m_path;
};

}  // namespace platform
