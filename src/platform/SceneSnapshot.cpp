/*
 * Copies nodes' tree links and looks into records and later writes them back over whatever has
 * happened since. The constructors and take() fill the records through record() and index them by
 * address; restore() uses that index to tell recorded nodes from newcomers, detaches the
 * newcomers, then lets putBack() rewrite each node. A snapshot of a scene also holds the running
 * actions, timers, clock and frame counters, while one of chosen nodes leaves those alone. Each
 * taking is put back once, by restore(), by the next take() or by the destructor.
 */
#include "platform/SceneSnapshot.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace platform {

SceneSnapshot::SceneSnapshot(Scene* scene) : m_scene(scene), m_takesClock(true) {
    Director* director = Director::getInstance();
    m_clock = Clock::now();
    m_frames = director->m_frames;
    m_elapsed = director->m_elapsed;
    // Only the number of listeners is kept, for the check at the end of restore(); the listeners
    // themselves are not put back.
    m_listeners = director->getEventDispatcher()->listenerCount();
    if (m_scene) record(m_scene, true);
    sortForLookUp();
    m_heldActions = director->getActionManager()->hold();
    m_timers = director->getScheduler()->save();
}

SceneSnapshot::SceneSnapshot(const std::vector<Node*>& whole, const std::vector<Node*>& alone)
    : m_scene(nullptr), m_takesClock(false) {
    take(whole, alone);
}

// A taking still outstanding is put back first, so two never overlap. On the first call from the
// constructor that restore() finds no records and changes nothing.
void SceneSnapshot::take(const std::vector<Node*>& whole, const std::vector<Node*>& alone) {
    assert(!m_takesClock && "a snapshot of a whole scene is taken once");
    if (!m_restored) restore();
    m_restored = false;
    m_count = 0;
    m_keptChildren.clear();
    for (Node* n : whole)
        if (n) record(n, true);
    for (Node* n : alone) {
        if (!n) continue;
        record(n, false);
        // These children get no record, so known() does not find them; this list keeps restore()
        // from throwing them out as newcomers.
        for (Node* child : n->m_children) m_keptChildren.push_back(child);
    }
    // restore() searches this list with binary_search, which needs it sorted.
    std::sort(m_keptChildren.begin(), m_keptChildren.end());
    sortForLookUp();
}

// The records stay in the order taken (a parent before its children); the look-ups of
// restore() go through an index sorted by address.
void SceneSnapshot::sortForLookUp() {
    m_byAddress.clear();
    m_byAddress.reserve(m_count);
    for (size_t i = 0; i < m_count; ++i) m_byAddress.emplace_back(m_nodes[i].node.get(), i);
    std::sort(m_byAddress.begin(), m_byAddress.end());
}

// Index 0 makes the smallest pair for an address, so the search lands on the node's first entry
// whatever its record number: looking for (A, 0) among (A, 2), (B, 0) stops at (A, 2).
bool SceneSnapshot::known(const Node* n) const {
    auto it = std::lower_bound(m_byAddress.begin(), m_byAddress.end(), std::make_pair(n, size_t{0}));
    return it != m_byAddress.end() && it->first == n;
}

SceneSnapshot::~SceneSnapshot() {
    if (!m_restored) restore();
}

void SceneSnapshot::record(Node* node, bool deep) {
    // Slots left over from an earlier taking are filled again before the list grows.
    NodeRecord& r = m_count < m_nodes.size() ? m_nodes[m_count] : m_nodes.emplace_back();
    // Counted before the recursion below, so a child takes the next slot and not this one.
    ++m_count;
    r.node = node;
    r.parent = node->m_parent;
    r.children = node->m_children;
    r.position = node->m_position;
    r.anchor = node->m_anchor;
    r.contentSize = node->m_contentSize;
    r.scaleX = node->m_scaleX;
    r.scaleY = node->m_scaleY;
    r.rotation = node->m_rotation;
    r.opacity = node->m_opacity;
    r.color = node->m_color;
    r.visible = node->m_visible;
    r.running = node->m_running;
    r.localZOrder = node->m_localZOrder;
    r.tag = node->m_tag;
    r.orderOfArrival = node->m_orderOfArrival;
    r.name = node->m_name;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        r.picture = sprite->m_picture;
        r.picturePath = sprite->m_path;
        r.textureRect = sprite->m_textureRect;
        r.flipX = sprite->m_flipX;
        r.flipY = sprite->m_flipY;
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        r.text = label->m_text;
    } else if (auto* armature = dynamic_cast<Armature*>(node)) {
        // A copy of its own, because the armature's animation goes on changing while frames are
        // played.
        if (armature->m_animation) r.animation = std::make_unique<ArmatureAnimation>(*armature->m_animation);
    } else if (auto* particles = dynamic_cast<ParticleSystemQuad*>(node)) {
        r.particleElapsed = particles->m_elapsed;
        r.particleActive = particles->m_active;
    }
    // The record may move as the list grows: the children are read from the node.
    if (deep)
        for (Node* child : node->m_children) record(child, true);
}

// Writes the fields directly, without setters or add and remove calls, so parent, running flag and
// arrival order come back exactly and no enter or exit callbacks run.
void SceneSnapshot::putBack(NodeRecord& r) {
    Node* node = r.node.get();
    node->m_parent = r.parent;
    node->m_children = r.children;
    node->m_position = r.position;
    node->m_anchor = r.anchor;
    node->m_contentSize = r.contentSize;
    node->m_scaleX = r.scaleX;
    node->m_scaleY = r.scaleY;
    node->m_rotation = r.rotation;
    node->m_opacity = r.opacity;
    node->m_color = r.color;
    node->m_visible = r.visible;
    node->m_running = r.running;
    node->m_localZOrder = r.localZOrder;
    node->m_tag = r.tag;
    node->m_orderOfArrival = r.orderOfArrival;
    node->m_name = r.name;
    // A transform worked out since the taking belongs to the overwritten position, scale and
    // rotation.
    node->m_transformDirty = true;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->m_picture = r.picture;
        sprite->m_path = r.picturePath;
        sprite->m_textureRect = r.textureRect;
        sprite->m_flipX = r.flipX;
        sprite->m_flipY = r.flipY;
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        label->m_text = r.text;
    } else if (auto* armature = dynamic_cast<Armature*>(node)) {
        if (r.animation && armature->m_animation) *armature->m_animation = *r.animation;
    } else if (auto* particles = dynamic_cast<ParticleSystemQuad*>(node)) {
        particles->m_elapsed = r.particleElapsed;
        particles->m_active = r.particleActive;
    }
}

void SceneSnapshot::restore() {
    if (m_restored) return;
    m_restored = true;
    // A node taken from its place and hung under a node made since must leave that node's
    // children, or the newcomer would let go of it (and its parent) when it goes.
    const auto used = std::span(m_nodes).first(m_count);
    for (NodeRecord& r : used) {
        Node* now = r.node->m_parent;
        if (now && now != r.parent && !known(now)) now->m_children.eraseObject(r.node.get());
    }
    // Nodes made since, hanging from the nodes of the snapshot: they leave as removed ones do.
    std::vector<RefPtr<Node>> strays;
    // Newcomers are gathered before any is touched, so no child list changes while it is walked.
    // The references also keep them alive when putBack() replaces the lists that held them.
    for (NodeRecord& r : used)
        for (Node* child : r.node->m_children)
            if (!known(child) && !std::binary_search(m_keptChildren.begin(), m_keptChildren.end(), child))
                strays.emplace_back(child);
    for (RefPtr<Node>& stray : strays) {
        // Only a node that is on stage gets onExit().
        if (stray->m_running) stray->onExit();
        stray->cleanup();
        stray->m_parent = nullptr;
    }
    // Each record owns a reference to its node, so even one removed from the tree in between still
    // exists here.
    for (NodeRecord& r : used) putBack(r);
    // This may drop the last reference to a newcomer, so it waits until the recorded tree is whole
    // again.
    strays.clear();
    // The records let go of their nodes and keep their room (names, pictures) for the next.
    for (NodeRecord& r : used) {
        r.node = nullptr;
        r.children.clear();
        r.animation.reset();
    }
    m_count = 0;
    if (!m_takesClock) return;

    Director* director = Director::getInstance();
    // The held actions and timers are moved out, which is fine because m_restored lets this part
    // run only once.
    director->getActionManager()->putBack(std::move(m_heldActions));
    director->getScheduler()->restore(std::move(m_timers));
    Clock::set(m_clock);
    director->m_frames = m_frames;
    director->m_elapsed = m_elapsed;
    assert(director->getEventDispatcher()->listenerCount() == m_listeners &&
           "a touch or key listener of the scene was removed while it was taken aside");
}

}  // namespace platform
