// ui::ListView: see UIListView.h for the contract.
#include "platform/UIListView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::ui {

namespace {

// A drag longer than this scrolls the list instead of clicking an item.
constexpr float kScrollThreshold = 10;

}  // namespace

// Keeps the items in m_items and parents them to m_inner, a container that slides behind the
// list's clip. Adding or removing items, changing the margin and resizing lead to refreshView,
// which sizes the container, stacks the items and ends in scrollTo, where m_scrolled is clamped
// and turned into the container's position. Touches come in through interceptTouch, called by
// Widget's touch handlers, which drives dragBegan and dragMoved. init has to run before items are
// added, since it creates m_inner.
ListView* ListView::create() {
    return createNode<ListView>();
}

bool ListView::init() {
    m_clipping = true;
    m_inner = Layout::create();
    // With the anchor at the bottom-left corner, the position set in scrollTo is the container's
    // lower edge.
    m_inner->setAnchorPoint({0, 0});
    addChild(m_inner);
    // Drags that start on the gaps between items scroll the list too.
    setTouchEnabled(true);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, m_items.size());
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    assert(!item->getParent() && "item already has a parent; remove it first");
    index = std::min(index, m_items.size());
    // The order in m_items decides the stacking; the order of m_inner's children plays no part in
    // refreshView.
    m_items.insert(index, item);
    m_inner->addChild(item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    if (index >= m_items.size()) return;
    Widget* item = m_items.at(index);
    m_inner->removeChild(item);
    m_items.erase(index);
    refreshView();
}

void ListView::removeLastItem() {
    if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeAllItems() {
    for (Widget* item : m_items) m_inner->removeChild(item);
    m_items.clear();
    refreshView();
}

Widget* ListView::getItem(size_t index) const {
    return index < m_items.size() ? m_items.at(index) : nullptr;
}

size_t ListView::getIndex(Widget* item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items.at(i) == item) return i;
    return m_items.size();
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    refreshView();
}

void ListView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // The size may be set before init has created the container; refreshView needs it.
    if (m_inner) refreshView();
}

void ListView::refreshView() {
    float total = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        total += m_items.at(i)->getContentSize().height * m_items.at(i)->getScaleY() + (i ? m_margin : 0);
    // Never shorter than the list, so a few items still hang from the top edge instead of sitting
    // at the bottom.
    float height = std::max(total, m_contentSize.height);
    m_inner->setContentSize(Size(m_contentSize.width, height));
    // Items stack from the top of the inner container down, each centred across the list.
    float top = height;
    for (Widget* item : m_items) {
        // Any anchor works, because the offset is undone here. In a 100 wide list, a 60 wide
        // unscaled item with anchor x 0 gets x = 50 - 30 = 20 and covers 20 to 80.
        Size s = item->getContentSize();
        float h = s.height * item->getScaleY();
        Vec2 a = item->getAnchorPoint();
        item->setPosition(m_contentSize.width / 2 + (a.x - 0.5f) * s.width * item->getScaleX(),
                          top - h + a.y * h);
        top -= h + m_margin;
    }
    // Clamps the old scroll again, as the range may have shrunk after a removal or a resize.
    scrollTo(m_scrolled);
}

float ListView::maxScroll() const {
    return std::max(0.f, m_inner->getContentSize().height - m_contentSize.height);
}

void ListView::scrollTo(float distance) {
    // For a 200 tall list with 260 of content the range is 0 to 60: distance 0 puts the container
    // at y = -60, distance 60 at y = 0.
    m_scrolled = std::clamp(distance, 0.f, maxScroll());
    // Scrolled 0: the top of the inner container meets the top of the list.
    m_inner->setPosition(0, m_contentSize.height - m_inner->getContentSize().height + m_scrolled);
}

void ListView::dragBegan(Vec2 location) {
    m_dragging = true;
    m_scrolling = false;
    m_dragStart = m_dragLast = location;
}

bool ListView::dragMoved(Vec2 location) {
    if (!m_dragging) return false;
    if (!m_scrolling && std::abs(location.y - m_dragStart.y) > kScrollThreshold) m_scrolling = true;
    // Scrolls by the step since the last move, not since the start. From y = 100, a move to 106
    // does nothing; a move to 112 passes the threshold and scrolls by 6, so the list doesn't jump.
    if (m_scrolling) scrollTo(m_scrolled + (location.y - m_dragLast.y));
    m_dragLast = location;
    return m_scrolling;
}

void ListView::interceptTouch(Widget::TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            dragBegan(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            // When the list itself is the sender its press stays active, because
            // Widget::onTouchMoved forwards moves only during an active press.
            if (dragMoved(touch->getLocation()) && sender != this) sender->cancelPress();
            break;
        default:
            m_dragging = false;
            break;
    }
}

void ListView::draw(Canvas& canvas, const DrawState& state) {
    Layout::draw(canvas, state);
    // Also keeps the division by maxScroll() below from dividing by zero.
    if (!m_scrollBar || maxScroll() <= 0) return;
    // A thin bar at the right edge showing which part of the list is in view.
    float viewShare = m_contentSize.height / m_inner->getContentSize().height;
    float barHeight = std::max(8.f, m_contentSize.height * viewShare);
    float travel = m_contentSize.height - barHeight;
    // y counts upwards, so the bar starts high. With a 200 tall list and 400 of content, bar and
    // travel are both 100: y is 100 at the top and 0 at full scroll.
    float y = travel - travel * (m_scrolled / maxScroll());
    canvas.drawRect(Rect(m_contentSize.width - 4, y, 3, barHeight), Color4B{80, 80, 80, 160}, state);
}

}  // namespace platform::ui
