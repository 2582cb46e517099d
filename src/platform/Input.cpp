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

// Position of every node in drawing order, for ordering scene-graph listeners.
void drawingOrder(Node* node, std::vector<const Node*>& out) {
    auto children = node->sortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawingOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) drawingOrder(children[i], out);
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

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* l, Node* node) {
    assert(l && node && "a scene-graph listener needs a node");
    if (!l || !node) return;
    m_touch.push_back({RefPtr<EventListenerTouchOneByOne>(l), node, 0, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* l, int priority) {
    if (!l) return;
    m_touch.push_back({RefPtr<EventListenerTouchOneByOne>(l), nullptr, priority, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerKeyboard* l, Node* node) {
    if (!l || !node) return;
    m_keys.push_back({RefPtr<EventListenerKeyboard>(l), node, 0, m_nextOrder++});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerKeyboard* l, int priority) {
    if (!l) return;
    m_keys.push_back({RefPtr<EventListenerKeyboard>(l), nullptr, priority, m_nextOrder++});
}

void EventDispatcher::removeEventListener(Ref* listener) {
    for (auto& e : m_touch)
        if (e.listener.get() == listener) e.removed = true;
    for (auto& e : m_keys)
        if (e.listener.get() == listener) e.removed = true;
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
    for (auto& e : m_touch)
        if (e.node == node) e.removed = true;
    for (auto& e : m_keys)
        if (e.node == node) e.removed = true;
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : m_touch) e.removed = true;
    for (auto& e : m_keys) e.removed = true;
    compact();
    m_touchActive = false;
}

void EventDispatcher::compact() {
    if (m_dispatching > 0) return;
    std::erase_if(m_touch, [](const TouchEntry& e) { return e.removed; });
    std::erase_if(m_keys, [](const KeyEntry& e) { return e.removed; });
}

template <class E>
std::vector<E*> EventDispatcher::ordered(std::vector<E>& entries) {
    // Scene-graph listeners first, topmost node first (reverse drawing order; listeners of one
    // node in the order they were added); then fixed-priority ones, lowest priority first.
    std::vector<const Node*> order;
    if (Scene* running = Director::getInstance()->getRunningScene()) drawingOrder(running, order);
    auto rank = [&](const Node* n) {
        auto it = std::find(order.begin(), order.end(), n);
        return it == order.end() ? -1L : static_cast<long>(it - order.begin());
    };
    std::vector<std::pair<long, E*>> graph;
    std::vector<E*> fixed;
    for (E& e : entries) {
        if (e.removed) continue;
        if (e.node)
            graph.push_back({rank(e.node), &e});
        else
            fixed.push_back(&e);
    }
    std::stable_sort(graph.begin(), graph.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::stable_sort(fixed.begin(), fixed.end(), [](E* a, E* b) { return a->priority < b->priority; });
    std::vector<E*> out;
    for (auto& g : graph) out.push_back(g.second);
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
        auto it = std::find_if(m_touch.begin(), m_touch.end(),
                               [&](const TouchEntry& e) { return e.order == order; });
        if (it == m_touch.end() || it->removed || !it->listener->isEnabled() || !nodeTakesInput(it->node))
            continue;
        // A copy of the handler: it may replace or clear itself while it runs.
        RefPtr<EventListenerTouchOneByOne> l = it->listener;
        auto began = l->onTouchBegan;
        bool claimed = began ? began(&m_currentTouch, &event) : false;
        it = std::find_if(m_touch.begin(), m_touch.end(),
                          [&](const TouchEntry& e) { return e.order == order; });
        if (it != m_touch.end()) it->claimed = claimed;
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
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.order == order; });
        if (it == entries.end() || it->removed || !it->claimed) continue;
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
        auto it =
            std::find_if(m_keys.begin(), m_keys.end(), [&](const KeyEntry& e) { return e.order == order; });
        if (it == m_keys.end() || it->removed || !it->listener->isEnabled() || !nodeTakesInput(it->node))
            continue;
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
