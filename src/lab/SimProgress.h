// The progress line of a long `sugary-lab sim` run: plays done of plays asked and the time left,
// redrawn twice a second on standard error when that is a terminal (nothing otherwise, so logs
// and pipes stay clean). A thread of its own draws it with write(2) only: the workers are forked
// while it runs, and a fork must never find a stdio lock held.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class SimProgress {
public:
    // `done` counts the plays finished; it must outlive this object.
    SimProgress(const std::atomic<size_t>& done, size_t asked);
    ~SimProgress();  // stops drawing and clears the line
    SimProgress(const SimProgress&) = delete;
    SimProgress& operator=(const SimProgress&) = delete;

    // "1234 of 20000 plays, 1:05 left": the time left at the pace so far ("..." before the
    // first play is done).
    static std::string line(size_t done, size_t asked, double elapsedSeconds);

private:
    void draw();

    const std::atomic<size_t>& m_done;
    const size_t m_asked;
    const std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;  // only when standard error is a terminal
};
