/*
 * Keeps the scene tree: each node owns its children, holds a plain pointer to its parent, and
 * passes entering, leaving, cleanup and drawing down to them. Transforms and opacity combine along
 * the parent chain, both for drawing and for touch tests. Actions, timers and touch listeners live
 * in the director's managers, registered under the node's address, so cleanup() and the destructor
 * must take them out. Draw order is cached and checked again at each use.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Action.h"
#include "platform/Director.h"

namespace platform {

namespace {
// One counter for all nodes: a child gets a new number when it is inserted or its z-order is set,
// so a later number means a later arrival.
unsigned g_nextOrderOfArrival = 1;

ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::~Node() {
    // Children hold a pointer back to us; let them go first.
    for (Node* child : m_children) child->m_parent = nullptr;
    // The callback from scheduleUpdate() holds a bare pointer to this node, so timers must go
    // before the memory does.
    Scheduler* s = scheduler();
    s->unscheduleAllForTarget(this);
    s->unscheduleUpdate(this);
    // Paused targets are remembered by address; a later node at this address starts fresh.
    s->resumeTarget(this);
    actions()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

// [SECTION] Geometry

Rect Node::getBoundingBox() const {
    Transform t = getNodeToParentTransform();
    // Rotation can make any corner the outermost, so all four are transformed. A 100 by 50 node
    // turned by 90 degrees at scale 1 gets a box 50 wide and 100 high.
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({m_contentSize.width, 0}), t.apply({0, m_contentSize.height}),
                       t.apply({m_contentSize.width, m_contentSize.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// [SECTION] Look

uint8_t Node::getDisplayedOpacity() const {
    unsigned o = m_opacity;
    // Opacity multiplies up the tree in whole numbers, rounding down: 128 under a parent of 128
    // gives 128 * 128 / 255 = 64.
    for (Node* p = m_parent; p; p = p->m_parent) o = o * p->m_opacity / 255;
    return static_cast<uint8_t>(o);
}

bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// [SECTION] Tree

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has; a null child goes on to the checks in the next
    // overload.
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild of no node");
    assert(!child->m_parent && "node already has a parent; remove it first");
    assert(child != this && "a node cannot be its own child");
    // Asserts vanish when NDEBUG is defined, so the same cases are turned away here with the tree
    // left unchanged.
    if (!child || child->m_parent || child == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->m_name = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    child->m_parent = this;
    m_children.pushBack(child);
    // Comes last, so that onEnter() already finds its parent and scene. Under a node that is not
    // running, the child enters later through the parent's onEnter().
    if (m_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    RefPtr<Node> keep(child);  // stays alive until its exit hooks are done
    // Exit and cleanup run while the parent pointer is still set, so hooks can still reach the
    // scene.
    if (child->m_running) child->onExit();
    // Without cleanup the node's actions, timers and listeners stay registered, for a node that is
    // to be added again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a copy because removeChild() erases from m_children. A child that an earlier one's
    // exit hook already removed fails the parent check there and is skipped.
    Vector<Node> children = m_children;
    for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Looks at direct children only; where several share the tag, the first in the list wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Otherwise an empty name would match the first child that has none.
    if (name.empty()) return nullptr;
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    m_localZOrder = z;
    // Even an unchanged z-order makes the node the latest arrival. The parent is not told: its
    // next draw-order check finds the change.
    m_orderOfArrival = g_nextOrderOfArrival++;
}

// Returns a copy, for callers that may change the children while walking through them.
std::vector<Node*> Node::sortedChildren() const {
    const std::vector<Node*>& order = childrenInDrawOrder();
    return std::vector<Node*>(order.begin(), order.end());
}

// The kept order stands while it holds the same children and they are still in order. The
// check reads each child once, as drawing does anyway, and needs no notice from whoever
// changed the children (a snapshot puts a tree's children back directly).
bool Node::drawOrderIsCurrent() const {
    if (m_drawOrder.size() != m_children.size()) return false;
    uintptr_t sum = 0;
    for (Node* c : m_children) sum += reinterpret_cast<uintptr_t>(c);
    // This must come before the loop below: the kept list may point to nodes already destroyed,
    // and the sum compares addresses without following them.
    if (sum != m_drawOrderSum) return false;
    // Checking neighbours is enough to prove the whole list is in order.
    for (size_t i = 1; i < m_drawOrder.size(); ++i)
        if (m_drawOrder[i]->drawnBeforeSibling(m_drawOrder[i - 1])) return false;
    return true;
}

// The reference is to the kept list itself, which a later call may rebuild once the children have
// changed.
const std::vector<Node*>& Node::childrenInDrawOrder() const {
    if (drawOrderIsCurrent()) return m_drawOrder;
    m_drawOrder.assign(m_children.begin(), m_children.end());
    m_drawOrderSum = 0;
    for (Node* c : m_drawOrder) m_drawOrderSum += reinterpret_cast<uintptr_t>(c);
    // Insertion sort: stable, in place (no buffer to allocate) and one pass over children
    // that arrive in order, as most do.
    for (size_t i = 1; i < m_drawOrder.size(); ++i) {
        // With z-orders 0, 2, 1 the last child moves ahead of the 2 and stops behind the 0.
        // Children that compare equal do not pass each other.
        Node* moving = m_drawOrder[i];
        size_t j = i;
        for (; j > 0 && moving->drawnBeforeSibling(m_drawOrder[j - 1]); --j)
            m_drawOrder[j] = m_drawOrder[j - 1];
        m_drawOrder[j] = moving;
    }
    return m_drawOrder;
}

// The topmost ancestor counts only if it is a Scene, so a node in a detached tree gets null, while
// a scene gets itself.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// [SECTION] Coordinates

Transform Node::getNodeToParentTransform() const {
    // The matrix is kept until m_transformDirty is set, so a change to anything it is built from
    // has to set that flag.
    if (!m_transformDirty) return m_transform;
    // Clockwise rotation on a y-up screen is a negative mathematical angle.
    float radians = -m_rotation * static_cast<float>(M_PI) / 180.f;
    // A rotation of 90 gives cosine 0 and sine -1, so at scale 1 the x axis maps to (0, -1): it
    // points down, a clockwise turn.
    float cs = std::cos(radians), sn = std::sin(radians);
    // The offset is position minus the transformed anchor. Unrotated at scale 2, with the anchor
    // at (50, 25) and the position at (200, 100), it comes to (100, 50).
    Vec2 anchor = getAnchorPointInPoints();
    Transform t;
    t.a = cs * m_scaleX;
    t.b = sn * m_scaleX;
    t.c = -sn * m_scaleY;
    t.d = cs * m_scaleY;
    // The anchor lands on the position.
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last.
    for (Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

// [SECTION] Actions

Action* Node::runAction(Action* action) {
    assert(action && "runAction of no action");
    if (!action) return nullptr;
    // An action started on a paused node starts paused too, and runs once resume() is called.
    actions()->addAction(action, this, isPaused());
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// [SECTION] Timers

void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate(
        this, 0, [this](float dt) { update(dt); }, false);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, isPaused(), key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
    // The per-frame update is registered apart from the keyed timers, so it needs its own removal.
    scheduler()->unscheduleUpdate(this);
}

// Pauses this node's timers and actions only; its children go on running.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// Only the scheduler is asked, which is why pause() and resume() must always change both managers
// together.
bool Node::isPaused() const {
    return scheduler()->isTargetPaused(this);
}

// [SECTION] Life in the scene

void Node::onEnter() {
    // Set before the children are walked, so a child added by a hook enters at once through
    // insertChild().
    m_running = true;
    Vector<Node> children = m_children;
    // The hooks may change the tree during this walk over a copy: the parent check skips a child
    // that was taken away, and the running check one that has already entered.
    for (Node* c : children)
        if (c->m_parent == this && !c->m_running) c->onEnter();
}

void Node::onExit() {
    m_running = false;
    Vector<Node> children = m_children;
    // A child that an earlier hook removed has had its onExit() already, and the running check
    // keeps it from getting a second one.
    for (Node* c : children)
        if (c->m_running) c->onExit();
}

// Strips the whole subtree of actions, timers and listeners but leaves the tree itself in place.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node> children = m_children;
    for (Node* c : children) c->cleanup();
}

// [SECTION] Drawing

DrawState Node::drawStateUnder(const DrawState& parentState) {
    DrawState state;
    state.world = parentState.world * getNodeToParentTransform();
    state.opacity = static_cast<uint8_t>(unsigned(parentState.opacity) * m_opacity / 255);
    // Unlike opacity, colour is not combined with the parent's: each node draws in its own.
    state.color = m_color;
    return state;
}

void Node::visit(Canvas& canvas, const DrawState& parentState) {
    // Hiding a node hides its whole subtree, since the children are visited only from here.
    if (!m_visible) return;
    DrawState state = drawStateUnder(parentState);
    const std::vector<Node*>& children = childrenInDrawOrder();
    size_t i = 0;
    // Children with negative z-order are drawn behind the node's own content.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) children[i]->visit(canvas, state);
    draw(canvas, state);
    // Goes on where the first loop stopped, which works only because the list is sorted: with
    // z-orders -1, 0 and 3 the drawing order is -1, the node itself, 0, 3.
    for (; i < children.size(); ++i) children[i]->visit(canvas, state);
}

}  // namespace platform
