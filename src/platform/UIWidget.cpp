// ui::Widget: see UIWidget.h for the contract.
#include "platform/UIWidget.h"

#include "platform/Director.h"
#include "platform/UIListView.h"

namespace platform::ui {

// Provides the picture helpers and the touch handling shared by the layout widgets. A touch passes
// the checks in onTouchBegan, which sets m_pressActive; moves update the highlight, and the
// release decides between click and cancel. Along the way the handlers report to the nearest
// enclosing ListView, which can call cancelPress to turn a press into a scroll. Handlers hold a
// reference to the widget while callbacks run.
Sprite* makeWidgetPicture(const std::string& picture, TextureResType type) {
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(picture)
                                         : Sprite::create(picture);
}

void stretchPicture(Sprite* picture, Size size) {
    if (!picture) return;
    Size own = picture->getContentSize();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(size.width / 2, size.height / 2);
    // A 50x20 picture in a 100x60 area is scaled by 2 and 3, without keeping its proportions. A
    // zero side keeps scale 1.
    picture->setScale(own.width > 0 ? size.width / own.width : 1,
                      own.height > 0 ? size.height / own.height : 1);
}

Widget* Widget::create() {
    return createNode<Widget>();
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    // Disabling leaves the listener registered; onTouchBegan checks the flag instead, so enabling
    // again adds no second one.
    if (!enabled || m_listener) return;
    // Registered on first use, so labels and images never cost the dispatcher anything.
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Without this, a press begun before disabling would stay highlighted.
    if (!enabled) cancelPress();
}

void Widget::setBright(bool bright) {
    m_bright = bright;
}

void Widget::setHighlighted(bool highlighted) {
    // onPressStateChanged runs on real changes only, though moves call this repeatedly.
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::cancelPress() {
    // No callback is called here. With the flag down, a later onTouchEnded stops before its
    // callbacks, so no click follows.
    m_pressActive = false;
    setHighlighted(false);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // Testing in local space takes the widget's own position, scale and rotation into account.
    Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local)) return false;
    // A part scrolled out of a list (or outside any clipping panel) cannot be touched.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* panel = dynamic_cast<const Layout*>(n);
        if (!panel || !panel->isClippingEnabled()) continue;
        Vec2 p = panel->convertToNodeSpace(worldPoint);
        Size s = panel->getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
    }
    return true;
}

ListView* Widget::scrollingList() {
    // A list scrolls by touches on itself as well as on its items.
    for (Node* n = this; n; n = n->getParent())
        if (auto* list = dynamic_cast<ListView*>(n)) return list;
    return nullptr;
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
}

void Widget::onPictureSizeKnown(Size pictureSize) {
    // Pictures don't resize a widget whose size was set to stay fixed.
    if (m_ignoreSize) setContentSize(pictureSize);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    if (!m_touchEnabled || !m_enabled || !isVisibleOnScreen() || !hitTest(touch->getLocation())) return false;
    RefPtr<Widget> keep(this);  // a handler may remove the widget
    m_pressActive = true;
    setHighlighted(true);
    if (m_swallow) event->stopPropagation();
    if (m_touchCallback) m_touchCallback(this, TouchEventType::BEGAN);
    // Looked up after the callback, which may have taken the widget out of its list.
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!m_pressActive) return;
    RefPtr<Widget> keep(this);
    // Sliding off the widget drops the highlight but keeps the press, so sliding back restores it.
    setHighlighted(hitTest(touch->getLocation()));
    if (m_touchCallback) m_touchCallback(this, TouchEventType::MOVED);
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::MOVED, this, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    // Comes before the press check, so that the list ends its drag even when the press was already
    // cancelled.
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::ENDED, this, touch);
    if (!m_pressActive) return;  // cancelled by a scroll or by being disabled
    // Decided before the callbacks run, since they may move or disable the widget. A release
    // outside it reports CANCELED.
    bool click = m_enabled && hitTest(touch->getLocation());
    m_pressActive = false;
    setHighlighted(false);
    if (m_touchCallback) m_touchCallback(this, click ? TouchEventType::ENDED : TouchEventType::CANCELED);
    // The click handler runs last, after the ENDED callback.
    if (click && m_clickCallback) m_clickCallback(this);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    if (!m_pressActive) return;
    RefPtr<Widget> keep(this);
    cancelPress();
    if (m_touchCallback) m_touchCallback(this, TouchEventType::CANCELED);
}

}  // namespace platform::ui
