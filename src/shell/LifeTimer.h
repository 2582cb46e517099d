// The life timer thread: once a second of the platform clock it runs lifeTimerTick() (the
// life clock and the three countdowns, which are atomic: PlayerState.h). It keeps its own
// schedule of whole seconds and waits for each with Clock::sleepUntil, so on the virtual
// clock it wakes exactly when a frame crosses a second, and a jump of N seconds still
// moves the counters N times, in order. A clock set back restarts the schedule from the
// new time instead of stalling until the old time comes round again.
//
// start() once after loadSetting; stop() wakes the thread (Clock::wakeSleepers) and joins
// it, for tests and a clean exit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Waits m milliseconds on the platform clock (virtual in tests).
void Sleep(int milliseconds);

class LifeTimer;
// Body of the timer thread; `timer` is the LifeTimer that owns it. Returns once stopped.
void* heartlivetimerproc(void* timer);

class LifeTimer {
public:
    LifeTimer() = default;
    ~LifeTimer() { stop(); }
    LifeTimer(const LifeTimer&) = delete;
    LifeTimer& operator=(const LifeTimer&) = delete;

    void start();  // no effect while already running
    void stop();   // returns once the thread has ended
    bool isRunning() const { return m_thread.joinable(); }

    long ticks() const { return m_ticks.load(); }  // seconds counted since start()
    // Blocks until at least `count` seconds have been counted; true when they were. Returns
    // false instead of waiting when the thread has stopped, or sleeps until a second the
    // clock has not reached yet. Lets a test advance the virtual clock, then read the counters.
    bool waitForTicks(long count);
    // Blocks until every second the clock has reached is counted (at once when the thread
    // is not running), so a headless driver reads the counters as a frame left them.
    void catchUp();

private:
    friend void* heartlivetimerproc(void* timer);
    void run();

    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_finished{true};  // the thread has left its loop (or never ran)
    std::atomic<long> m_ticks{0};
    double m_firstTick = 0;  // clock time of the first second; set before the thread starts
    std::mutex m_tickMutex;
    std::condition_variable m_tickSignal;
    double m_sleepingUntil = 0;  // the second the thread sleeps until; 0 while awake (m_tickMutex)
    double m_sleptAt = 0;        // the clock when it went to sleep (m_tickMutex)
};
