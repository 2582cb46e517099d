// The remaining node kinds the screens use: clipping areas, progress bars, menus of image
// buttons and scroll views.
#pragma once

#include <functional>

#include "platform/Action.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace platform {

// Clips its children to a stencil made of rectangles (in the clipping node's own space).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    void addStencilRect(const Rect& r) { m_stencil.push_back(r); m_mergedDirty = true; }
    void clearStencil() { m_stencil.clear(); m_mergedDirty = true; }
    const std::vector<Rect>& getStencil() const { return m_stencil; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // Whether a point in this node's space lies inside the stencil.
    bool stencilContains(Vec2 p) const;
    void draw(Canvas& canvas, const DrawState& state) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;

private:
    std::vector<Rect> m_stencil;
    std::vector<Rect> m_merged;       // the stencil's union in few rectangles, for drawing
    bool m_mergedDirty = true;
    bool m_inverted = false;
};

// The same union of rectangles in fewer rectangles (exact edges are joined).
std::vector<Rect> mergeRectangles(const std::vector<Rect>& rects);

enum class ProgressTimerType { RADIAL, BAR };

// A picture revealed by percentage, either as a sweep (radial) or from one side (bar).
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    void setType(ProgressTimerType t) { m_type = t; }
    ProgressTimerType getType() const { return m_type; }
    void setPercentage(float p);                    // clamped to 0..100
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool r) { m_reverse = r; }
    bool isReverseDirection() const { return m_reverse; }
    void setMidpoint(Vec2 m) { m_midpoint = m; }
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 r) { m_barChangeRate = r; }
    Vec2 getBarChangeRate() const { return m_barChangeRate; }
    Sprite* getSprite() const { return m_sprite; }
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    RefPtr<Sprite> m_sprite;
    ProgressTimerType m_type = ProgressTimerType::RADIAL;
    float m_percentage = 0;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
};

// Animates a progress timer's percentage.
class ProgressFromTo : public FiniteTimeAction {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(m_duration, m_from, m_to); }
    ProgressFromTo(float d, float from, float to) : FiniteTimeAction(d), m_from(from), m_to(to) {}

private:
    float m_from, m_to;
};

class ProgressTo : public FiniteTimeAction {
public:
    static ProgressTo* create(float duration, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(m_duration, m_to); }
    ProgressTo(float d, float to) : FiniteTimeAction(d), m_to(to) {}

private:
    float m_to, m_from = 0;
};

using MenuCallback = std::function<void(Ref*)>;

// An image button: normal, selected and disabled pictures and a click handler.
class MenuItemImage : public Node {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback);
    // Frame-name variants.
    static MenuItemImage* createWithFrames(const std::string& normal, const std::string& selected,
                                           const MenuCallback& callback);
    void setCallback(const MenuCallback& cb) { m_callback = cb; }
    void setEnabled(bool e);
    bool isEnabled() const { return m_enabled; }
    void selected();
    void unselected();
    bool isSelected() const { return m_selected; }
    void activate();                                // calls the handler when enabled
    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const MenuCallback& callback, bool frames);

private:
    RefPtr<Sprite> m_normal, m_selectedImage, m_disabledImage;
    MenuCallback m_callback;
    bool m_enabled = true, m_selected = false;
};

// Holds menu items and turns a touch that begins and ends on one item into its click.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItemImage*>& items);
    template <class... I>
    static Menu* create(MenuItemImage* first, I*... rest) { return createWithItems({first, rest...}); }
    bool init() override;
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

private:
    MenuItemImage* itemAt(Vec2 world) const;
    RefPtr<MenuItemImage> m_pressed;
    bool m_enabled = true;
};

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
    void setViewSize(Size s) { m_viewSize = s; Node::setContentSize(s); }
    Size getViewSize() const { return m_viewSize; }
    Node* getContainer() const { return m_container; }
    void setContainer(Node* c);
    void setContentSize(Size s) override;           // sets the container's size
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
