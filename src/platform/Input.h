// One-touch and key-released input.
//
// Touch listeners belong to a node (scene-graph priority) or have a fixed priority. A touch
// goes to every listener whose node is in the running scene, visible and not paused, topmost
// node first (the reverse of drawing order); then fixed-priority listeners, lowest first.
// Listeners do not swallow: every one sees the touch begin. Only listeners whose began
// handler returned true see it move and end.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace platform {

class Node;

class Touch {
public:
    Vec2 getLocation() const { return m_location; }  // design space
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    int getID() const { return 0; }
    void setTouchInfo(Vec2 location, bool first) {
        m_previous = first ? location : m_location;
        if (first) m_start = location;
        m_location = location;
    }

private:
    Vec2 m_location, m_previous, m_start;
};

class Event {
public:
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    bool m_stopped = false;
};

// Key codes the game listens for.
enum KeyCode : int { KEY_BACK = 6, KEY_BACKSPACE = 7 };

class EventListenerTouchOneByOne : public Ref {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }

private:
    bool m_swallow = false;
    bool m_enabled = true;
};

class EventListenerKeyboard : public Ref {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }

private:
    bool m_enabled = true;
};

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* l, Node* node);
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* l, int priority);
    void addEventListenerWithSceneGraphPriority(EventListenerKeyboard* l, Node* node);
    void addEventListenerWithFixedPriority(EventListenerKeyboard* l, int priority);
    void removeEventListener(Ref* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return m_touch.size() + m_keys.size() - m_removedCount; }

    // Front ends call these with design-space locations.
    void dispatchTouchBegan(Vec2 location);
    void dispatchTouchMoved(Vec2 location);
    void dispatchTouchEnded(Vec2 location);
    void dispatchTouchCancelled();
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    bool isTouchActive() const { return m_touchActive; }
    void setEnabled(bool e) { m_enabled = e; }

private:
    struct TouchEntry {
        RefPtr<EventListenerTouchOneByOne> listener;
        Node* node;  // none for fixed priority
        int priority;
        unsigned order;
        bool claimed = false;  // began returned true for the current touch
        bool removed = false;
    };
    struct KeyEntry {
        RefPtr<EventListenerKeyboard> listener;
        Node* node;
        int priority;
        unsigned order;
        bool removed = false;
    };
    template <class E>
    std::vector<E*> ordered(std::vector<E>& entries);
    // Marks the entry with this order removed and lets go of its listener (into `released`,
    // so nothing is destroyed while the lists are being changed).
    void markRemoved(unsigned order, std::vector<RefPtr<Ref>>& released);
    void markAllRemoved(std::unordered_map<const void*, std::vector<unsigned>>& index, const void* key);
    void indexEntry(const Ref* listener, const Node* node, unsigned order);
    // Drops removed entries once they are at least half of the lists, so tearing down a
    // screen of N widgets costs O(N), not O(N^2). Never while a dispatch walks the lists.
    void compact();
    void dispatchKey(int keyCode, bool pressed);
    void dispatchClaimed(int phase);  // moved, ended or cancelled, to listeners that claimed

    // Both lists are sorted by `order` (entries are appended with a growing order and
    // compaction keeps the order), so an entry is found by binary search.
    std::vector<TouchEntry> m_touch;
    std::vector<KeyEntry> m_keys;
    size_t m_removedCount = 0;  // entries marked removed, still in the lists
    // Orders of the entries of each listener and of each node; may name entries already
    // removed (rebuilt at every compaction).
    std::unordered_map<const void*, std::vector<unsigned>> m_ordersByListener;
    std::unordered_map<const void*, std::vector<unsigned>> m_ordersByNode;
    Touch m_currentTouch;
    bool m_touchActive = false;
    bool m_enabled = true;
    unsigned m_nextOrder = 0;
    int m_dispatching = 0;
};

}  // namespace platform
