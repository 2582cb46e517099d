// Node: the scene graph's element. Position, anchor, content size, scale, rotation, opacity,
// visibility, z-order, tag and name; children drawn in z-order (ties in order of arrival);
// actions and timers run on it through the director's action manager and scheduler.
//
// A parent holds its children. Removing a node with clean-up stops its actions, timers and
// touch listeners (and those of its descendants); removing it without clean-up leaves them
// running. Rotation is in degrees, clockwise, as on screen.
#pragma once

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace platform {

class Action;
class Scene;

using SchedulerFunc = std::function<void(float)>;

class Node : public Ref {
    friend class SceneSnapshot;  // takes and puts back the looks
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }

    // [SECTION] Geometry
    virtual void setPosition(Vec2 p) {
        m_position = p;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    void setAnchorPoint(Vec2 a) {
        m_anchor = a;
        m_transformDirty = true;
    }
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    virtual void setContentSize(Size s) {
        m_contentSize = s;
        m_transformDirty = true;
    }
    Size getContentSize() const { return m_contentSize; }
    void setScale(float s) {
        m_scaleX = m_scaleY = s;
        m_transformDirty = true;
    }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
        m_transformDirty = true;
    }
    void setScaleX(float s) {
        m_scaleX = s;
        m_transformDirty = true;
    }
    void setScaleY(float s) {
        m_scaleY = s;
        m_transformDirty = true;
    }
    float getScale() const { return m_scaleX; }  // the x scale, as for a uniform scale
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees) {
        m_rotation = degrees;
        m_transformDirty = true;
    }
    float getRotation() const { return m_rotation; }
    // Box of the content in the parent's space (after scale and rotation).
    Rect getBoundingBox() const;

    // [SECTION] Look
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const;  // own opacity times every ancestor's
    virtual void setColor(Color3B c) { m_color = c; }
    Color3B getColor() const { return m_color; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Visible itself and through every ancestor up to the root.
    bool isVisibleOnScreen() const;
    void setCascadeOpacityEnabled(bool) {}  // opacity always cascades here

    // [SECTION] Tree
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return m_parent; }
    // Among siblings: whether this one is drawn before `sibling` (z-order, then arrival).
    bool drawnBeforeSibling(const Node* sibling) const {
        if (m_localZOrder != sibling->m_localZOrder) return m_localZOrder < sibling->m_localZOrder;
        return m_orderOfArrival < sibling->m_orderOfArrival;
    }
    const Vector<Node>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    // Room for `count` children, so that children added later (up to that many) allocate nothing.
    void reserveChildren(size_t count) {
        m_children.reserve(count);
        m_drawOrder.reserve(count);
    }
    Node* getChildByTag(int tag) const;                   // first direct child with the tag, or none
    Node* getChildByName(const std::string& name) const;  // direct children only
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // Children in drawing order: by z-order, ties in order of arrival.
    std::vector<Node*> sortedChildren() const;
    // The same order, kept between frames: put in order again only once a child came, left or
    // changed its z-order. Valid until the children next change.
    const std::vector<Node*>& childrenInDrawOrder() const;
    // The scene this node is in, or none.
    Scene* getScene() const;
    bool isRunning() const { return m_running; }

    // [SECTION] Coordinates
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const {
        return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
    }
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const {
        return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
    }

    // [SECTION] Actions (run by the director's action manager)
    Action* runAction(Action* action);  // returns the action
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // [SECTION] Timers (run by the director's scheduler)
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Every `interval` seconds (0: every frame), `repeat` more times after the first
    // (REPEAT_FOREVER: no end), first after `delay`. `key` names the timer for unscheduling.
    void schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pausing stops this node's own timers, actions and touch listeners; resume continues them.
    virtual void pause();
    virtual void resume();
    bool isPaused() const;

    // [SECTION] Life in the scene
    virtual void onEnter();  // joined a running scene
    virtual void onExit();   // left it
    // Stops actions, timers and listeners of this node and every descendant.
    virtual void cleanup();

    // [SECTION] Drawing
    virtual void visit(Canvas& canvas, const DrawState& parentState);
    virtual void draw(Canvas& canvas, const DrawState& state) {}

    Node() = default;

protected:
    ~Node() override;

    // This node's drawing state under its parent's: transform, cascaded opacity, colour.
    DrawState drawStateUnder(const DrawState& parentState);

    void insertChild(Node* child, int localZOrder);

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    Node* m_parent = nullptr;
    Vector<Node> m_children;
    bool m_running = false;
    mutable bool m_transformDirty = true;
    mutable Transform m_transform;

private:
    bool drawOrderIsCurrent() const;

    mutable std::vector<Node*> m_drawOrder;  // the children as last put in drawing order
    mutable uintptr_t m_drawOrderSum = 0;    // their addresses added up, to see a changed set
};

// Helper for create(): constructs, runs init(), autoreleases; none when init() fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace platform
