#include "platform/Input.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/Node.h"

namespace platform {

namespace {
// Whether a listener's node takes input now: in the running scene, visible, not paused.
bool nodeTakesInput(const Node* node) {
    if (!node) return true;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running || node->getScene() != running) return false;
    if (!node->isVisibleOnScreen()) return false;
    return !node->isPaused();
}

// The entry with this order in a list sorted by order, or none.
template <class E>
E* findEntry(std::vector<E>& entries, unsigned order) {
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const E& e, unsigned o) { return e.order < o; });
    return it != entries.end() && it->order == order ? &*it : nullptr;
}

// A node's ancestors from the root of its tree down to the node itself.
void pathFromRoot(const Node* node, std::vector<const Node*>& path) {
    path.clear();
    for (const Node* n = node; n; n = n->getParent()) path.push_back(n);
    std::reverse(path.begin(), path.end());
}

// Whether the node at path `a` is drawn before the one at path `b` (distinct nodes of one
// tree), as a walk of the whole tree in drawing order would find: a node is drawn after its
// children of negative z-order and before the others. Only the two paths are read.
bool drawnBefore(const std::vector<const Node*>& a, const std::vector<const Node*>& b) {
    size_t i = 1;  // both start at the same root
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size()) return b[i]->getLocalZOrder() >= 0;  // a holds b
    if (i == b.size()) return a[i]->getLocalZOrder() < 0;   // b holds a
    return a[i]->drawnBeforeSibling(b[i]);
}
}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

void EventDispatcher::indexEntry(const Ref* listener, const Node* node, unsigned order) {
    m_ordersByListener[listener].push_back(order);
    if (node) m_ordersByNode[node].push_back(order);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* l, Node* node) {
    assert(l && node && "a scene-graph listener needs a node");
    if (!l || !node) return;
    indexEntry(l, node, m_nextOrder);
    m_touch.push_back({RefPtr<EventListenerTouchOneByOne>(l), node, 0, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* l, int priority) {
    if (!l) return;
    indexEntry(l, nullptr, m_nextOrder);
    m_touch.push_back({RefPtr<EventListenerTouchOneByOne>(l), nullptr, priority, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerKeyboard* l, Node* node) {
    if (!l || !node) return;
    indexEntry(l, node, m_nextOrder);
    m_keys.push_back({RefPtr<EventListenerKeyboard>(l), node, 0, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerKeyboard* l, int priority) {
    if (!l) return;
    indexEntry(l, nullptr, m_nextOrder);
    m_keys.push_back({RefPtr<EventListenerKeyboard>(l), nullptr, priority, m_nextOrder++});
}

void EventDispatcher::markRemoved(unsigned order, std::vector<RefPtr<Ref>>& released) {
    auto mark = [&](auto& entries) {
        auto* e = findEntry(entries, order);
        if (!e || e->removed) return e != nullptr;
        e->removed = true;
        if constexpr (requires { e->claimed; }) e->claimed = false;
        ++m_removedCount;
        released.emplace_back(e->listener.get());
        e->listener.reset();
        return true;
    };
    if (!mark(m_touch)) mark(m_keys);
}

void EventDispatcher::markAllRemoved(std::unordered_map<const void*, std::vector<unsigned>>& index,
                                     const void* key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    std::vector<unsigned> orders = std::move(it->second);
    index.erase(it);
    std::vector<RefPtr<Ref>> released;
    for (unsigned order : orders) markRemoved(order, released);
    compact();
    // `released` goes last: a listener freed here may free a node, which removes its own.
}

void EventDispatcher::removeEventListener(Ref* listener) {
    markAllRemoved(m_ordersByListener, listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
    markAllRemoved(m_ordersByNode, node);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<Ref>> released;
    for (auto& e : m_touch) markRemoved(e.order, released);
    for (auto& e : m_keys) markRemoved(e.order, released);
    m_ordersByListener.clear();
    m_ordersByNode.clear();
    compact();
    m_touchActive = false;
}

void EventDispatcher::compact() {
    if (m_dispatching > 0) return;
    const size_t total = m_touch.size() + m_keys.size();
    if (m_removedCount == 0 || m_removedCount * 2 < total) return;
    std::erase_if(m_touch, [](const TouchEntry& e) { return e.removed; });
    std::erase_if(m_keys, [](const KeyEntry& e) { return e.removed; });
    m_removedCount = 0;
    m_ordersByListener.clear();
    m_ordersByNode.clear();
    for (const auto& e : m_touch) indexEntry(e.listener.get(), e.node, e.order);
    for (const auto& e : m_keys) indexEntry(e.listener.get(), e.node, e.order);
}

template <class E>
std::vector<E*> EventDispatcher::ordered(std::vector<E>& entries) {
    // Scene-graph listeners first, topmost node first (reverse drawing order; listeners of one
    // node in the order they were added); then fixed-priority ones, lowest priority first.
    // Only the listeners' own nodes are placed: a whole-scene walk per dispatch costs as
    // much as the scene is big, and the board's scene holds a node per piece and effect.
    struct Placed {
        std::vector<const Node*> path;  // empty when the node is not in the running scene
        E* entry;
    };
    Scene* running = Director::getInstance()->getRunningScene();
    std::vector<Placed> graph;
    std::vector<E*> fixed;
    for (E& e : entries) {
        if (e.removed) continue;
        if (!e.node) {
            fixed.push_back(&e);
            continue;
        }
        Placed placed{{}, &e};
        pathFromRoot(e.node, placed.path);
        if (!running || placed.path.front() != running) placed.path.clear();
        graph.push_back(std::move(placed));
    }
    // Topmost first; nodes outside the running scene after them, as they were added.
    std::stable_sort(graph.begin(), graph.end(), [](const Placed& a, const Placed& b) {
        if (a.path.empty() || b.path.empty()) return b.path.empty() && !a.path.empty();
        if (a.path.back() == b.path.back()) return false;
        return drawnBefore(b.path, a.path);
    });
    std::stable_sort(fixed.begin(), fixed.end(), [](E* a, E* b) { return a->priority < b->priority; });
    std::vector<E*> out;
    for (auto& g : graph) out.push_back(g.entry);
    out.insert(out.end(), fixed.begin(), fixed.end());
    return out;
}

void EventDispatcher::dispatchTouchBegan(Vec2 location) {
    if (!m_enabled) return;
    if (m_touchActive) dispatchTouchCancelled();  // one touch at a time
    m_currentTouch.setTouchInfo(location, true);
    m_touchActive = true;
    ++m_dispatching;
    // Entries may be added by a handler (the vector may grow); work on a snapshot of orders.
    std::vector<unsigned> targets;
    for (auto* e : ordered(m_touch)) targets.push_back(e->order);
    Event event;
    for (unsigned order : targets) {
        TouchEntry* it = findEntry(m_touch, order);
        if (!it || it->removed || !it->listener->isEnabled() || !nodeTakesInput(it->node)) continue;
        // A copy of the handler: it may replace or clear itself while it runs.
        RefPtr<EventListenerTouchOneByOne> l = it->listener;
        auto began = l->onTouchBegan;
        bool claimed = began ? began(&m_currentTouch, &event) : false;
        it = findEntry(m_touch, order);  // the handler may have added listeners
        if (it && !it->removed) it->claimed = claimed;
        if (event.isStopped()) break;
    }
    --m_dispatching;
    compact();
}

namespace {
enum class Phase { Moved, Ended, Cancelled };
}

static void dispatchPhase(std::vector<unsigned>& targets, auto& entries, Touch* touch, Phase phase) {
    Event event;
    for (unsigned order : targets) {
        auto* it = findEntry(entries, order);
        if (!it || it->removed || !it->claimed) continue;
        auto l = it->listener;
        if (phase != Phase::Moved) it->claimed = false;
        // A copy of the handler: it may replace or clear itself while it runs.
        std::function<void(Touch*, Event*)> handler = phase == Phase::Moved   ? l->onTouchMoved
                                                      : phase == Phase::Ended ? l->onTouchEnded
                                                                              : l->onTouchCancelled;
        if (handler) handler(touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(Vec2 location) {
    if (!m_enabled || !m_touchActive) return;
    m_currentTouch.setTouchInfo(location, false);
    dispatchClaimed(static_cast<int>(Phase::Moved));
}

void EventDispatcher::dispatchTouchEnded(Vec2 location) {
    if (!m_touchActive) return;
    m_currentTouch.setTouchInfo(location, false);
    m_touchActive = false;
    dispatchClaimed(static_cast<int>(Phase::Ended));
}

void EventDispatcher::dispatchTouchCancelled() {
    if (!m_touchActive) return;
    m_touchActive = false;
    dispatchClaimed(static_cast<int>(Phase::Cancelled));
}

void EventDispatcher::dispatchClaimed(int phase) {
    ++m_dispatching;
    std::vector<unsigned> targets;
    for (auto* e : ordered(m_touch)) targets.push_back(e->order);
    dispatchPhase(targets, m_touch, &m_currentTouch, static_cast<Phase>(phase));
    --m_dispatching;
    compact();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    dispatchKey(keyCode, true);
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    dispatchKey(keyCode, false);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    if (!m_enabled) return;
    ++m_dispatching;
    std::vector<unsigned> targets;
    for (auto* e : ordered(m_keys)) targets.push_back(e->order);
    Event event;
    for (unsigned order : targets) {
        KeyEntry* it = findEntry(m_keys, order);
        if (!it || it->removed || !it->listener->isEnabled() || !nodeTakesInput(it->node)) continue;
        auto l = it->listener;
        // A copy of the handler: it may replace or clear itself while it runs.
        std::function<void(int, Event*)> handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(keyCode, &event);
        if (event.isStopped()) break;
    }
    --m_dispatching;
    compact();
}

}  // namespace platform
