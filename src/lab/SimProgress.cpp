// The progress line of `sugary-lab sim` (see SimProgress.h).
#include "lab/SimProgress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

// Draws a progress line from a background thread that sleeps on a condition variable between
// redraws. The destructor sets the stop flag, wakes the thread and joins it before clearing the
// line.
SimProgress::SimProgress(const std::atomic<size_t>& done, size_t asked)
    : m_done(done), m_asked(asked), m_start(std::chrono::steady_clock::now()) {
    if (!isatty(STDERR_FILENO)) return;
    m_thread = std::thread([this] {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_stop; })) draw();
    });
}

SimProgress::~SimProgress() {
    if (!m_thread.joinable()) return;
    {
        // Without the mutex, the flag could change between the thread's test and its sleep, and
        // the wake-up would be missed until the timeout.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // Joining first means no redraw can follow the clear.
    m_thread.join();
    static const char kClear[] = "\r\033[K";
    ssize_t n = write(STDERR_FILENO, kClear, sizeof kClear - 1);
    (void)n;
}

std::string SimProgress::line(size_t done, size_t asked, double elapsedSeconds) {
    char left[32] = "...";
    // Keeps the division from a zero divisor and asked - done from wrapping around.
    if (done > 0 && done <= asked) {
        // 50 of 200 plays in 20 s leaves 20 * 150 / 50 = 60 s, shown as 1:00.
        long seconds =
            std::lround(elapsedSeconds * static_cast<double>(asked - done) / static_cast<double>(done));
        if (seconds >= 3600)
            snprintf(left, sizeof left, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        else
            snprintf(left, sizeof left, "%ld:%02ld", seconds / 60, seconds % 60);
    }
    char text[96];
    snprintf(text, sizeof text, "%zu of %zu plays, %s left", done, asked, left);
    return text;
}

void SimProgress::draw() {
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    std::string text = "\r\033[Ksim: " + line(m_done.load(), m_asked, elapsed);
    ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    (void)n;
}
