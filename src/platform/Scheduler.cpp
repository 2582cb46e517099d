/*
 * Each call of update() runs the queued functions, then the per-frame updates by priority, then
 * the timers. Callbacks may add or remove entries while the lists are walked by index, so during
 * the walk removals only mark entries, new updates wait in a list of their own, and new timers
 * land beyond the range being walked. The marked entries are erased and the waiting updates joined
 * when the walk is over. Pausing is kept apart, as a list of targets that covers both kinds of
 * entry.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace platform {

namespace {
// See Action.cpp: times this close to a deadline count as having reached it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void Scheduler::schedule(const SchedulerCallback& callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    assert(callback && "schedule of no callback");
    // The old timer goes before the new one is added, since removal by key and target would match
    // both.
    unschedule(key, target);
    m_timers.push_back({target, key, callback, std::max(0.f, interval), std::max(0.f, delay), repeat});
    // This pauses the target's other timers and its update too; passing false does not resume a
    // target already paused.
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (Timer& t : m_timers)
        if (t.target == target && t.key == key) t.removed = true;
    if (!m_updating) std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& t : m_timers)
        if (t.target == target) t.removed = true;
    if (!m_updating) std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

// A timer unscheduled earlier in the same frame may still be in the list, marked, and counts as
// gone.
bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.target == target && t.key == key && !t.removed; });
}

void Scheduler::scheduleUpdate(const void* target, int priority, const SchedulerCallback& update,
                               bool paused) {
    unscheduleUpdate(target);
    Update u{target, priority, update};
    // Inserting by priority while the list is being walked would shift entries under the
    // walk (one called twice, another skipped); such an update joins after the frame.
    if (m_updating)
        m_addedUpdates.push_back(u);
    else
        insertUpdate(u);
    if (paused) pauseTarget(target);
}

// Goes in before the first higher priority, so equals keep their order of arrival: a new 0 among
// 0, 0, 5 becomes the third entry.
void Scheduler::insertUpdate(const Update& u) {
    auto at = std::find_if(m_updates.begin(), m_updates.end(),
                           [&](const Update& o) { return o.priority > u.priority; });
    m_updates.insert(at, u);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (Update& u : m_updates)
        if (u.target == target) u.removed = true;
    // The waiting list is not being walked, so its entries can be erased at once even during a
    // frame.
    std::erase_if(m_addedUpdates, [&](const Update& u) { return u.target == target; });
    if (!m_updating) std::erase_if(m_updates, [](const Update& u) { return u.removed; });
}

void Scheduler::pauseTarget(const void* target) {
    // Listed once however often it is paused, so pauses do not nest and one resume ends them.
    if (!isTargetPaused(target)) m_paused.push_back(target);
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(m_paused, target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void Scheduler::performFunctionInCocosThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(fn));
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // The queue is emptied under the lock but run outside it, so a queued function may queue
        // another without deadlock; that one runs next frame.
        queued.swap(m_queue);
    }
    for (auto& fn : queued) fn();

    m_updating = true;
    size_t updates = m_updates.size();
    for (size_t i = 0; i < updates; ++i) {
        // Checked entry by entry, so a callback that removes or pauses a later target takes effect
        // within this frame.
        if (m_updates[i].removed || isTargetPaused(m_updates[i].target)) continue;
        SchedulerCallback cb = m_updates[i].callback;  // the entry may move during the call
        cb(dt);
    }

    // Timers added during this frame start counting next frame.
    size_t timers = m_timers.size();
    for (size_t i = 0; i < timers; ++i) {
        if (m_timers[i].removed || isTargetPaused(m_timers[i].target)) continue;
        m_timers[i].elapsed += dt;
        if (!m_timers[i].started) {
            if (m_timers[i].elapsed < m_timers[i].delay - kTimeEpsilon) continue;
            // The delay is over: fire now (when there was one), and measure the interval from
            // this moment on.
            m_timers[i].started = true;
            // The overshoot counts towards the interval: with a delay of 0.5 and frames of 0.2 the
            // timer fires at 0.6 and starts its interval with 0.1 already gone.
            m_timers[i].elapsed = std::max(0.0, m_timers[i].elapsed - m_timers[i].delay);
            if (m_timers[i].delay > 0) {
                Timer& t = m_timers[i];
                bool last = t.repeat != REPEAT_FOREVER && t.fired >= t.repeat;
                ++t.fired;
                // Marked before the call, because the callback may schedule timers and so move the
                // list, leaving t dangling.
                if (last) t.removed = true;
                SchedulerCallback cb = t.callback;
                cb(t.delay);
                continue;
            }
        }
        Timer& t = m_timers[i];
        // An interval of 0 is taken as this frame's own length, so the timer fires every frame.
        double interval = t.interval > 0 ? t.interval : dt;
        if (t.elapsed < interval - kTimeEpsilon) continue;
        // Fires once per frame and keeps the surplus: at an interval of 0.3, one frame of 1 s
        // fires once and leaves 0.7 for the next frames. The floor of 0 covers firing a hair early
        // within kTimeEpsilon.
        t.elapsed = std::max(0.0, t.elapsed - interval);
        // The repeat count excludes the first firing: with repeat 2 the timer fires at fired 0, 1
        // and 2, and the third is the last.
        bool last = t.repeat != REPEAT_FOREVER && t.fired >= t.repeat;
        ++t.fired;
        if (last) t.removed = true;
        SchedulerCallback cb = t.callback;
        cb(static_cast<float>(interval));
    }
    m_updating = false;
    std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
    std::erase_if(m_updates, [](const Update& u) { return u.removed; });
    std::vector<Update> added;
    added.swap(m_addedUpdates);
    for (const Update& u : added) insertUpdate(u);
}

// A timer 0.5 s into a delay of 2 gives 1.5, one 0.1 s into an interval of 0.3 gives 0.2, and the
// smaller is returned.
double Scheduler::untilNextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timer& t : m_timers) {
        if (t.removed || isTargetPaused(t.target)) continue;
        if (!t.started && t.delay > 0)
            next = std::min(next, std::max(0.0, t.delay - t.elapsed));
        else if (t.interval > 0)
            next = std::min(next, std::max(0.0, t.interval - t.elapsed));
        else
            return 0;
    }
    return next;
}

// Functions queued by performFunctionInCocosThread() are not part of the copy, and restore()
// leaves them queued.
Scheduler::Saved Scheduler::save() const {
    assert(!m_updating && "timers are saved between frames only");
    return {m_timers, m_updates, m_addedUpdates, m_paused};
}

void Scheduler::restore(Saved saved) {
    assert(!m_updating && "timers are put back between frames only");
    m_timers = std::move(saved.timers);
    m_updates = std::move(saved.updates);
    m_addedUpdates = std::move(saved.addedUpdates);
    m_paused = std::move(saved.paused);
}

void Scheduler::unscheduleAll() {
    m_addedUpdates.clear();
    m_paused.clear();
    if (m_updating) {
        // Called from a callback: the frame's walk still indexes these lists.
        for (Timer& t : m_timers) t.removed = true;
        for (Update& u : m_updates) u.removed = true;
    } else {
        m_timers.clear();
        m_updates.clear();
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

}  // namespace platform
