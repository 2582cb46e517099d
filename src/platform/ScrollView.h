// ScrollView: a viewport onto a larger container that the touch drags, clamped to the
// container's edges.
#pragma once

#include "platform/Action.h"
#include "platform/Scene.h"

namespace platform {

enum class ScrollDirection { NONE, HORIZONTAL, VERTICAL, BOTH };

class ScrollView;
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

// A viewport onto a larger container; dragging scrolls the container, clamped to its edges.
class ScrollView : public Layer {
public:
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override;
    ~ScrollView() override;
    // The visible window; the container (what scrolls) keeps its own size.
    void setViewSize(Size s) {
        m_viewSize = s;
        Node::setContentSize(s);
    }
    Size getViewSize() const { return m_viewSize; }
    Node* getContainer() const { return m_container; }
    void setContainer(Node* c);
    void setContentSize(Size s) override;  // sets the container's size
    Size getContainerSize() const;
    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection getDirection() const { return m_direction; }
    // Moves the container (offset is its position); clamped to the scrollable range.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setDelegate(ScrollViewDelegate* d) { m_delegate = d; }
    void setBounceable(bool b) { m_bounceable = b; }
    void setTouchEnabled(bool e) { m_touchEnabled = e; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    void draw(Canvas& canvas, const DrawState& state) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;

private:
    Vec2 clampOffset(Vec2 o) const;

    RefPtr<Node> m_container;
    Size m_viewSize;
    ScrollDirection m_direction = ScrollDirection::BOTH;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true, m_touchEnabled = true, m_dragging = false, m_touchMoved = false;
    Vec2 m_touchLast;
};

}  // namespace platform
