/*
 * Shows a container node through a clipped window and scrolls by moving that container, whose
 * position is itself the scroll offset. Drags, direct jumps and animated scrolls all pass through
 * clampOffset(), which keeps the content from being pulled away from the view's edges. The
 * delegate hears of each direct move, but of an animated one only when it ends.
 */
#include "platform/ScrollView.h"

#include <algorithm>

#include "platform/Director.h"

namespace platform {

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* v = createNode<ScrollView>();
    v->m_viewSize = viewSize;
    // The base version is named because this class's own setContentSize() sizes the container, not
    // the view.
    v->Node::setContentSize(viewSize);
    if (container) v->setContainer(container);
    return v;
}

bool ScrollView::init() {
    Layer::init();
    setContainer(Layer::create());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!m_touchEnabled || !isVisibleOnScreen()) return false;
        Vec2 local = convertToNodeSpace(t->getLocation());
        if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) return false;
        m_dragging = true;
        m_touchMoved = false;
        m_touchLast = t->getLocation();
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) {
        if (!m_dragging) return;
        Vec2 d = t->getLocation() - m_touchLast;
        m_touchLast = t->getLocation();
        // The locked axis is cleared before the length test, so a purely sideways drag on a
        // vertical view does not count as movement.
        if (m_direction == ScrollDirection::VERTICAL) d.x = 0;
        if (m_direction == ScrollDirection::HORIZONTAL) d.y = 0;
        if (d.length() > 0) m_touchMoved = true;
        // The step is added to the clamped offset, not to where the drag began: after pulling 50
        // past the end, moving back 10 scrolls by 10 at once.
        setContentOffset(getContentOffset() + d);
    };
    listener->onTouchEnded = [this](Touch*, Event*) { m_dragging = false; };
    listener->onTouchCancelled = [this](Touch*, Event*) { m_dragging = false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

ScrollView::~ScrollView() {
    // An animated scroll reports to this view when it ends: it must not outlive the view.
    if (m_container) m_container->stopAllActions();
}

void ScrollView::setContainer(Node* c) {
    if (m_container) removeChild(m_container);
    m_container = c;
    if (c) {
        // With the anchor at the corner, the position is the container's lower left corner, which
        // the offset limits assume.
        c->setAnchorPoint({0, 0});
        c->setPosition(0, 0);
        addChild(c);
    }
}

void ScrollView::setContentSize(Size s) {
    if (m_container) m_container->setContentSize(s);
}

Size ScrollView::getContainerSize() const {
    return m_container ? m_container->getContentSize() : Size{};
}

// A view 300 wide over content 1000 wide gives -700, or -200 at scale 0.5. Content narrower than
// the view gives 0, which pins it and keeps the lower limit from exceeding the upper, as
// std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContainerSize();
    float sx = m_container ? m_container->getScaleX() : 1, sy = m_container ? m_container->getScaleY() : 1;
    return {std::min(0.f, m_viewSize.width - c.width * sx), std::min(0.f, m_viewSize.height - c.height * sy)};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!m_container) return;
    Vec2 o = clampOffset(offset);
    if (animated) {
        setContentOffsetInDuration(o, 0.15f);
        return;
    }
    m_container->setPosition(o);
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    if (!m_container) return;
    Vec2 o = clampOffset(offset);
    // An earlier scroll still running would pull against the new one; this also ends other actions
    // on the container.
    m_container->stopAllActions();
    m_container->runAction(Sequence::create(MoveTo::create(duration, o), CallFunc::create([this] {
                                                if (m_delegate) m_delegate->scrollViewDidScroll(this);
                                            })));
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2{};
}

void ScrollView::draw(Canvas&, const DrawState&) {}

// Replaces the usual visit so that the children are drawn between pushClip() and popClip(). The
// hidden case returns before the push, keeping the two paired.
void ScrollView::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_visible) return;
    DrawState state = drawStateUnder(parentState);
    canvas.pushClip({0, 0, m_viewSize.width, m_viewSize.height}, state);
    for (Node* child : childrenInDrawOrder()) child->visit(canvas, state);
    canvas.popClip();
}

}  // namespace platform
