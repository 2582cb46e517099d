// The node kinds of UI layouts (namespace platform::ui): panels, image views, buttons,
// bitmap-font and plain text labels, loading bars and list views. Each is a Node, so a
// screen finds them by name one level at a time (getChildByName) and moves, hides or
// animates them like any node.
//
// Touch: a widget with touch enabled (buttons by default, panels when the layout says so)
// registers a one-touch listener on the director's event dispatcher, tied to the widget so
// it goes when the widget is cleaned up. A touch that begins on the widget is its own:
// it stops there (the screen beneath does not see it) unless swallowing is turned off; the
// widget is pressed while the touch stays on it, and a touch that began and ends on an
// enabled widget is its click. A disabled, hidden or paused widget takes no touch. A touch
// that drags inside a list view scrolls the list and is no longer a click.
#pragma once

#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"

namespace platform::ui {

class ListView;

// Where a widget's picture comes from: a file under the resource root or an atlas frame.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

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
    virtual void onPictureSizeKnown(Size pictureSize);   // follows it when sizing is ignored
    ListView* scrollingList();             // this list or the nearest list around the widget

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
    bool m_pressActive = false;           // this widget claimed the current touch
    ccWidgetTouchCallback m_touchCallback;
    ccWidgetClickCallback m_clickCallback;
};

// A panel: a sized area with an optional colour fill and background picture; with
// clipping on, its children are drawn only inside it.
class Layout : public Widget {
public:
    static Layout* create();

    void setBackGroundColor(Color3B color) { m_fillColor = color; m_fill = true; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_fillOpacity = opacity; }
    void setBackGroundColorEnabled(bool fill) { m_fill = fill; }
    bool isBackGroundColorEnabled() const { return m_fill; }
    Color4B getBackGroundColor4B() const { return {m_fillColor.r, m_fillColor.g, m_fillColor.b, m_fillOpacity}; }
    void setBackGroundImage(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    Sprite* getBackGroundImage() const { return m_background; }
    void setClippingEnabled(bool clip) { m_clipping = clip; }
    bool isClippingEnabled() const { return m_clipping; }

    void setContentSize(Size size) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;
    void draw(Canvas& canvas, const DrawState& state) override;

    Layout() { m_anchor = {0, 0}; m_ignoreSize = false; }

protected:
    RefPtr<Sprite> m_background;
    bool m_fill = false;
    Color3B m_fillColor;
    uint8_t m_fillOpacity = 255;
    bool m_clipping = false;
};

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& picture, TextureResType type = TextureResType::LOCAL);

    // Changes the picture; a file name, or a frame name with PLIST.
    void loadTexture(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return m_picture; }
    Sprite* getVirtualRenderer() const { return m_sprite; }

    void setContentSize(Size size) override;
    bool init() override;

protected:
    RefPtr<Sprite> m_sprite;
    std::string m_picture;
};

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& picture, TextureResType type = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    Label* getTitleRenderer() const { return m_title; }

    // The picture shown now: "normal", "pressed" or "disabled".
    std::string currentLook() const;
    Sprite* getRendererNormal() const { return m_normal; }
    Sprite* getRendererClicked() const { return m_pressed; }
    Sprite* getRendererDisabled() const { return m_disabled; }

    void setContentSize(Size size) override;
    bool init() override;

    void setEnabled(bool enabled) override;
    void setBright(bool bright) override;

protected:
    void onPressStateChanged() override;

private:
    void loadInto(RefPtr<Sprite>& slot, const std::string& picture, TextureResType type, bool sizes);
    void updateLook();
    void layoutChildren();

    RefPtr<Sprite> m_normal, m_pressed, m_disabled;
    RefPtr<Label> m_title;
};

// A text in a bitmap font (by .fnt name); drawn with a stand-in font when the file is absent.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return m_label->getFont(); }
    Label* getVirtualRenderer() const { return m_label; }
    bool init() override;

protected:
    void fitToLabel();
    RefPtr<Label> m_label;
};

// A plain text in a system or TrueType font.
class Text : public TextBMFont {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float size);

    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    void setFontName(const std::string& font);
    void setTextColor(Color4B color) { m_label->setTextColor(color); }
};

// A horizontal bar filled to a percentage, from the left (LEFT) or from the right.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& picture, float percent = 0);

    void loadTexture(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void setPercent(float percent);                 // clamped to 0..100
    float getPercent() const { return m_percent; }
    void setDirection(Direction d);
    Direction getDirection() const { return m_direction; }
    ProgressTimer* getVirtualRenderer() const { return m_bar; }

    void setContentSize(Size size) override;
    bool init() override;

private:
    void layoutBar();

    RefPtr<ProgressTimer> m_bar;
    float m_percent = 0;
    Direction m_direction = Direction::LEFT;
};

// A vertical list of items, first item at the top, clipped to its size; dragging scrolls it.
class ListView : public Layout {
public:
    static ListView* create();

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);   // an index past the end appends
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(size_t index) const;
    const Vector<Widget>& getItems() const { return m_items; }
    size_t getIndex(Widget* item) const;                 // items.size() when absent

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBar; }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }

    // The node the items sit in; it moves when the list scrolls.
    Layout* getInnerContainer() const { return m_inner; }
    Size getInnerContainerSize() const { return m_inner->getContentSize(); }
    // How far the list is scrolled down from the top: 0 shows the first item.
    float getScrolledDistance() const { return m_scrolled; }
    void jumpToTop() { scrollTo(0); }
    void jumpToBottom() { scrollTo(maxScroll()); }
    void scrollTo(float distance);
    // Items placed again (after an item changed size).
    void refreshView();

    void setContentSize(Size size) override;
    void draw(Canvas& canvas, const DrawState& state) override;
    bool init() override;

    // A touch on an item: the list may turn it into a scroll (see the banner).
    void interceptTouch(Widget::TouchEventType type, Widget* sender, Touch* touch);

private:
    float maxScroll() const;
    void dragBegan(Vec2 location);
    bool dragMoved(Vec2 location);   // true once the drag counts as a scroll

    Vector<Widget> m_items;
    RefPtr<Layout> m_inner;
    float m_margin = 0;
    float m_scrolled = 0;
    bool m_scrollBar = true;
    bool m_bounce = false;
    bool m_dragging = false, m_scrolling = false;
    Vec2 m_dragStart, m_dragLast;
};

}  // namespace platform::ui
