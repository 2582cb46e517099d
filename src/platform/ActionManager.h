// Runs every action in the order it was started, so that end callbacks falling in the same
// frame fire in start order. Actions of a paused target wait. An action started during a
// frame's step first runs on the next frame.
#pragma once

#include <vector>

#include "platform/Action.h"
#include "platform/Node.h"

namespace platform {

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused = false);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    // Whether `action` runs now (an action kept to be started again must not be running).
    bool isRunning(const Action* action) const;
    // Actions started so far: a frame that starts none only steps what already runs.
    unsigned long getActionsStarted() const { return m_started; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);  // one frame
    void removeAllActions();
    // Seconds until a running action (of a target not paused) or a part of it next ends;
    // infinity when none runs. Steps shorter than that change only the looks of the nodes.
    double untilNextEnd() const;

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };

public:
    // The running actions taken out of the walk (see SceneSnapshot): until they are put back
    // they neither step nor stop, and no removal reaches them.
    struct Held {
        std::vector<Entry> entries;
        std::vector<const Node*> pausedTargets;
    };
    Held hold();
    // Stops every action started since hold() and puts the held ones back as they were.
    void putBack(Held held);

private:
    void compact();

    std::vector<Entry> m_entries;
    unsigned long m_started = 0;
    std::vector<Entry> m_finished;  // room kept for the entries a compaction takes out
    std::vector<const Node*> m_pausedTargets;
    bool m_updating = false;
    bool m_anyRemoved = false;  // an entry is marked removed and waits for compact()
};

}  // namespace platform
