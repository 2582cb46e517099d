#include "platform/ActionManager.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace platform {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target);
    if (!action || !target) return;
    for (const Entry& e : m_entries)
        if (e.action.get() == action && !e.removed) {
            assert(false && "action is already running; clone it to run it twice");
            return;
        }
    action->startWithTarget(target);
    ++m_started;
    m_entries.push_back({RefPtr<Action>(action), RefPtr<Node>(target), false});
    // Room for every entry to end at once, made while the list grows (a frame that allocates
    // anyway), so that a compaction never allocates.
    if (m_finished.capacity() < m_entries.capacity()) m_finished.reserve(m_entries.capacity());
    if (paused) pauseTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries)
        if (e.action.get() == action && !e.removed) {
            e.removed = true;
            m_anyRemoved = true;
            e.action->stop();
            break;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : m_entries)
        if (e.target.get() == target && !e.removed) {
            e.removed = true;
            m_anyRemoved = true;
            e.action->stop();
        }
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries)
        if (e.target.get() == target && !e.removed && e.action->getTag() == tag) {
            e.removed = true;
            m_anyRemoved = true;
            e.action->stop();
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (Entry& e : m_entries)
        if (e.target.get() == target && !e.removed && e.action->getTag() == tag) {
            e.removed = true;
            m_anyRemoved = true;
            e.action->stop();
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : m_entries)
        if (e.target.get() == target && !e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.target.get() == target && !e.removed;
    }));
}

bool ActionManager::isRunning(const Action* action) const {
    for (const Entry& e : m_entries)
        if (e.action.get() == action && !e.removed) return true;
    return false;
}

size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    std::erase(m_pausedTargets, target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions started during this frame (appended below `count`) first run next frame.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed) continue;
        if (isTargetPaused(m_entries[i].target.get())) continue;
        // The entry holds both while the step runs, whatever a callback does: entries are
        // only marked removed during the walk and dropped by the compaction after it. A
        // callback may append entries (which moves the vector, not the objects).
        Action* action = m_entries[i].action.get();
        action->step(dt);
        if (action->isDone() && !m_entries[i].removed) {
            m_entries[i].removed = true;
            m_anyRemoved = true;
            action->stop();
        }
    }
    m_updating = false;
    compact();
}

double ActionManager::untilNextEnd() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : m_entries) {
        if (e.removed || isTargetPaused(e.target.get())) continue;
        next = std::min(next, e.action->untilNextEnd());
        if (next <= 0) break;
    }
    return next;
}

void ActionManager::compact() {
    if (!m_anyRemoved) return;  // most frames nothing ends
    m_anyRemoved = false;
    // Dropping an entry releases its target, which may free it (and its children, whose
    // actions are then removed from this very list): move the finished entries out first, so
    // the list is whole while they go. Both vectors keep their room from frame to frame.
    std::vector<Entry> finished;
    finished.swap(m_finished);
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.removed)
            finished.push_back(std::move(e));
        else if (kept != i)
            m_entries[kept++] = std::move(e);
        else
            ++kept;
    }
    m_entries.resize(kept);
    finished.clear();
    // A compaction run while these were released may have kept its own vector meanwhile.
    if (finished.capacity() > m_finished.capacity()) m_finished.swap(finished);
}

ActionManager::Held ActionManager::hold() {
    assert(!m_updating && "actions are held between frames only");
    compact();
    Held held{std::move(m_entries), m_pausedTargets};
    m_entries.clear();
    return held;
}

void ActionManager::putBack(Held held) {
    assert(!m_updating && "actions are put back between frames only");
    std::vector<Entry> started;
    started.swap(m_entries);
    for (Entry& e : started)
        if (!e.removed) e.action->stop();
    // Letting go of them may free their targets, whose going touches the paused list.
    started.clear();
    m_entries = std::move(held.entries);
    m_pausedTargets = std::move(held.pausedTargets);
    m_anyRemoved = false;
}

void ActionManager::removeAllActions() {
    if (m_updating) {
        // Called from an action's callback: the frame's walk still indexes the list.
        for (Entry& e : m_entries)
            if (!e.removed) {
                e.removed = true;
                m_anyRemoved = true;
                e.action->stop();
            }
        m_pausedTargets.clear();
        return;
    }
    std::vector<Entry> old;
    old.swap(m_entries);
    for (Entry& e : old) e.action->stop();
    m_pausedTargets.clear();
}

}  // namespace platform
