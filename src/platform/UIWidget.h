// ui::Widget: the base of every UI layout node kind, and the one place touches are handled.
// A widget with touch enabled registers a one-touch listener on the director's event
// dispatcher, tied to the widget so it goes when the widget is cleaned up. A touch that
// begins on the widget is its own: it stops there (the screen beneath does not see it)
// unless swallowing is turned off; the widget is pressed while the touch stays on it, and
// a touch that began and ends on an enabled widget is its click. A disabled, hidden or
// paused widget takes no touch; a part scrolled out of a clipping panel takes none either.
// Inside a list view, a drag longer than a few units scrolls the list and is no click.
#pragma once

#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/Sprite.h"

namespace platform::ui {

class ListView;

// Where a widget's picture comes from: a file under the resource root or an atlas frame.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// A picture node for a widget, from a file or an atlas frame.
Sprite* makeWidgetPicture(const std::string& picture, TextureResType type);
// Stretches a widget's picture over its content, centred; none is fine.
void stretchPicture(Sprite* picture, Size size);

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();

    // Touch enabled: the widget takes touches at all (see the banner).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget takes no touch and, for a button, shows its disabled picture.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Bright is the look only: a button that is not bright shows its disabled picture.
    virtual void setBright(bool bright);
    bool isBright() const { return m_bright; }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    bool isHighlighted() const { return m_highlighted; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ccWidgetClickCallback callback) { m_clickCallback = std::move(callback); }

    // Whether a design-space point falls on the widget and inside every clipping ancestor.
    bool hitTest(Vec2 worldPoint) const;
    // Ends the current press without a click (a list view took the touch for scrolling).
    void cancelPress();

    // Editor-style sizing: true lets the content size follow the widget's picture.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

    Widget() { m_anchor = {0.5f, 0.5f}; }

protected:
    virtual void onPressStateChanged() {}
    virtual void onPictureSizeKnown(Size pictureSize);  // follows it when sizing is ignored
    ListView* scrollingList();                          // this list or the nearest list around the widget

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_swallow = true;
    bool m_highlighted = false;
    bool m_ignoreSize = true;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void setHighlighted(bool highlighted);

    RefPtr<EventListenerTouchOneByOne> m_listener;
    bool m_pressActive = false;  // this widget claimed the current touch
    ccWidgetTouchCallback m_touchCallback;
    ccWidgetClickCallback m_clickCallback;
};

}  // namespace platform::ui
