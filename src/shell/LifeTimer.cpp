#include "shell/LifeTimer.h"

#include <limits>

#include "platform/Clock.h"
#include "shell/LifeClock.h"

void Sleep(int milliseconds) {
    platform::Clock::sleep(milliseconds / 1000.0);
}

void* heartlivetimerproc(void* timer) {
    static_cast<LifeTimer*>(timer)->run();
    return nullptr;
}

void LifeTimer::start() {
    if (m_thread.joinable()) return;
    m_ticks = 0;
    m_finished = false;
    m_stopping = false;
    // Read here, not in the thread, so the first second counts from the call of start().
    m_firstTick = platform::Clock::now() + 1.0;
    m_thread = std::thread(heartlivetimerproc, this);
}

void LifeTimer::stop() {
    if (!m_thread.joinable()) return;
    m_stopping = true;
    // The thread may be just about to sleep when the first wake-up goes out; keep waking
    // it until it has seen the stop request.
    while (!m_finished.load()) {
        platform::Clock::wakeSleepers();
        std::this_thread::yield();
    }
    m_thread.join();
}

bool LifeTimer::waitForTicks(long count) {
    std::unique_lock<std::mutex> lock(m_tickMutex);
    m_tickSignal.wait(lock, [&] {
        if (m_ticks.load() >= count || m_finished.load()) return true;
        // Asleep until a second the clock has not reached (and the clock was not set back
        // under it): no more ticks will come by waiting.
        const double now = platform::Clock::now();
        return m_sleepingUntil > 0 && now < m_sleepingUntil && now >= m_sleptAt;
    });
    return m_ticks.load() >= count;
}

void LifeTimer::catchUp() {
    if (!isRunning()) return;
    waitForTicks(std::numeric_limits<long>::max());
}

void LifeTimer::run() {
    double nextTick = m_firstTick;
    while (!m_stopping.load()) {
        double now = platform::Clock::now();
        if (now < nextTick - 1.0) nextTick = now + 1.0;  // the clock was set back: count on from now
        while (now >= nextTick && !m_stopping.load()) {
            lifeTimerTick();
            nextTick += 1.0;
            std::lock_guard<std::mutex> lock(m_tickMutex);
            ++m_ticks;
            m_tickSignal.notify_all();
        }
        if (m_stopping.load()) break;
        {
            std::lock_guard<std::mutex> lock(m_tickMutex);
            m_sleepingUntil = nextTick;
            m_sleptAt = now;
            m_tickSignal.notify_all();
        }
        platform::Clock::sleepUntil(nextTick, now);
        std::lock_guard<std::mutex> lock(m_tickMutex);
        m_sleepingUntil = 0;
    }
    std::lock_guard<std::mutex> lock(m_tickMutex);
    m_finished = true;
    m_tickSignal.notify_all();
}
