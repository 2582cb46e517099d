// Per-frame and interval callbacks per target, with pause and resume per target.
//
// An interval timer fires each time its accumulated time reaches the interval (at most
// once per interval, carrying the remainder), so "every 0.3 s" fires 3 times in one second.
// Timers of a paused target neither fire nor accumulate time.
#pragma once

#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

using SchedulerCallback = std::function<void(float)>;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    // Calls `callback(dt)` every `interval` seconds (0: every frame), `repeat` more times after
    // the first (REPEAT_FOREVER: forever), the first time after `delay` seconds. A timer with
    // the same target and key replaces the old one.
    void schedule(const SchedulerCallback& callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void scheduleOnce(const SchedulerCallback& callback, const void* target, float delay,
                      const std::string& key) {
        schedule(callback, target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Every-frame update of a target (run before interval timers, lower priority first).
    void scheduleUpdate(const void* target, int priority, const SchedulerCallback& update, bool paused);
    void unscheduleUpdate(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs a function on the main thread at the start of the next frame (safe from any thread).
    void performFunctionInCocosThread(std::function<void()> fn);

    void update(float dt);  // one frame
    void unscheduleAll();
    // Seconds until an interval timer or a delayed one next fires; 0 when a timer runs every
    // frame; infinity when none is due. Every-frame updates (scheduleUpdate) are not counted:
    // a caller that steps many frames' time at once hands them the whole time in one call.
    double untilNextTimer() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        SchedulerCallback callback;
        float interval, delay;
        unsigned repeat;  // further firings after the first; REPEAT_FOREVER: forever
        unsigned fired = 0;
        double elapsed = 0;
        bool started = false;  // delay over
        bool removed = false;
    };
    struct Update {
        const void* target;
        int priority;
        SchedulerCallback callback;
        bool removed = false;
    };
    void insertUpdate(const Update& u);

public:
    // Every timer and update as they stand, to be put back (see SceneSnapshot). Their targets
    // must outlive the copy.
    struct Saved {
        std::vector<Timer> timers;
        std::vector<Update> updates, addedUpdates;
        std::vector<const void*> paused;
    };
    Saved save() const;
    void restore(Saved saved);

private:
    std::vector<Timer> m_timers;
    std::vector<Update> m_updates;
    std::vector<Update> m_addedUpdates;  // scheduled while updates run; joined after the frame
    std::vector<const void*> m_paused;
    bool m_updating = false;
    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
};

}  // namespace platform
