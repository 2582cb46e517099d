// SceneSnapshot: a scene at rest taken aside, so that a few frames can be played on it and
// everything put back as it was: each node's place in the tree and its looks (transform,
// opacity, colour, visibility, picture, text, armature play, particle time), the timers and
// per-frame updates, the paused targets, the virtual clock and the director's frame count.
//
// Actions cannot be copied mid-run, so the actions running when the snapshot is taken are
// held instead: until it is put back they neither step nor stop, whatever the frames in
// between do to their targets. Actions started in between are stopped when it is put back,
// and nodes made in between leave the tree. A bot uses this to try a move and come back.
//
// Everything a node refers to that is not listed above (a subclass's own fields, a game
// object's fields) is the caller's to keep.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Action.h"
#include "platform/ActionManager.h"
#include "platform/Armature.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace platform {

class Scene;

class SceneSnapshot {
public:
    explicit SceneSnapshot(Scene* scene);
    // Only some nodes of a scene: each of `whole` with everything under it, and each of `alone`
    // by itself (its looks and its list of children, so nodes hung under it since leave it
    // and nodes taken from it come back). The clock, actions and timers are not taken: for a
    // caller that plays its frames on a clock of its own (Director::useClock) and touches no
    // other node.
    SceneSnapshot(const std::vector<Node*>& whole, const std::vector<Node*>& alone);
    // Holds nothing until take(): one snapshot taken again and again keeps its room.
    SceneSnapshot() : m_scene(nullptr), m_takesClock(false), m_restored(true) {}
    void take(const std::vector<Node*>& whole, const std::vector<Node*>& alone);
    ~SceneSnapshot();  // puts the scene back if restore() was not called
    SceneSnapshot(const SceneSnapshot&) = delete;
    SceneSnapshot& operator=(const SceneSnapshot&) = delete;

    void restore();
    size_t nodeCount() const { return m_count; }

private:
    struct NodeRecord {
        RefPtr<Node> node;
        Node* parent;
        Vector<Node> children;
        Vec2 position, anchor;
        Size contentSize;
        float scaleX, scaleY, rotation;
        uint8_t opacity;
        Color3B color;
        bool visible, running;
        int localZOrder, tag;
        unsigned orderOfArrival;
        std::string name;
        // The looks of the subclasses that moves change.
        std::string picture, picturePath, text;
        Rect textureRect;
        bool flipX = false, flipY = false;
        std::unique_ptr<ArmatureAnimation> animation;
        double particleElapsed = 0;
        bool particleActive = false;
    };
    void record(Node* node, bool deep);
    void putBack(NodeRecord& r);
    void sortForLookUp();
    bool known(const Node* n) const;

    Scene* m_scene;
    bool m_takesClock;                // false: only nodes (see the second constructor)
    std::vector<NodeRecord> m_nodes;  // the first m_count in use; the rest kept for their room
    size_t m_count = 0;
    std::vector<std::pair<const Node*, size_t>> m_byAddress;  // (node, record) sorted by node
    std::vector<const Node*> m_keptChildren;                  // children of the nodes taken alone, sorted
    ActionManager::Held m_heldActions;
    Scheduler::Saved m_timers;
    double m_clock = 0;
    unsigned long m_frames = 0;
    double m_elapsed = 0;
    size_t m_listeners = 0;
    bool m_restored = false;
};

}  // namespace platform
