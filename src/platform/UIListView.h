// ui::ListView: a vertical list of widgets in a UI layout, the first item on top, each
// centred across the list and `itemsMargin` apart. It clips its items to its size and
// scrolls when dragged, on a gap or on an item (the drag then is no click); the scroll
// stays between the top item and the bottom one. Items can be added, inserted and removed.
#pragma once

#include "platform/UIPanel.h"
#include "platform/Vector.h"

namespace platform::ui {

class ListView : public Layout {
public:
    static ListView* create();

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);  // an index past the end appends
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(size_t index) const;
    const Vector<Widget>& getItems() const { return m_items; }
    size_t getIndex(Widget* item) const;  // items.size() when absent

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
    bool dragMoved(Vec2 location);  // true once the drag counts as a scroll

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
