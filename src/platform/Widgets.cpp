/*
 * Draws clipped subtrees and progress bars, and handles touches for image menus and scrollable
 * areas. The clipping node and the scroll view override visit to push a clip in their own space,
 * visit their children and pop it again. The menu and the scroll view each register a one-touch
 * listener in init: the menu remembers the item pressed first and activates it if the touch ends
 * there, while the scroll view turns moves into a clamped container position and tells its
 * delegate. Progress actions set a timer's percentage on each update, and the timer draws that
 * share of its picture.
 */
#include "platform/Widgets.h"

#include <algorithm>

#include "platform/Director.h"

namespace platform {

// [SECTION] ClippingNode

ClippingNode* ClippingNode::create() { return createNode<ClippingNode>(); }

// Four 10 by 10 cells forming a square become two 20 by 10 rows in the first pass and one 20 by 20
// rectangle in the second. Overlapping rectangles do not share an exact edge this way and stay
// separate.
std::vector<Rect> mergeRectangles(const std::vector<Rect>& rects) {
    // Side by side with the same rows: one wider rectangle. Then stacked runs with the same
    // columns: one taller rectangle. Exact edges only, so the union never changes.
    std::vector<Rect> sorted = rects;
    // Each pass compares a rectangle only with the last one kept, so the sort has to bring
    // neighbours together: same row and height first, then left to right.
    std::sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) {
        if (a.origin.y != b.origin.y) return a.origin.y < b.origin.y;
        if (a.size.height != b.size.height) return a.size.height < b.size.height;
        return a.origin.x < b.origin.x;
    });
    std::vector<Rect> runs;
    for (const Rect& r : sorted) {
        if (!runs.empty()) {
            Rect& last = runs.back();
            if (last.origin.y == r.origin.y && last.size.height == r.size.height && last.getMaxX() == r.origin.x) {
                last.size.width += r.size.width;
                continue;
            }
        }
        runs.push_back(r);
    }
    // Now the same for columns: equal left edge and width together, then by rising y.
    std::sort(runs.begin(), runs.end(), [](const Rect& a, const Rect& b) {
        if (a.origin.x != b.origin.x) return a.origin.x < b.origin.x;
        if (a.size.width != b.size.width) return a.size.width < b.size.width;
        return a.origin.y < b.origin.y;
    });
    std::vector<Rect> merged;
    for (const Rect& r : runs) {
        if (!merged.empty()) {
            Rect& last = merged.back();
            if (last.origin.x == r.origin.x && last.size.width == r.size.width && last.getMaxY() == r.origin.y) {
                last.size.height += r.size.height;
                continue;
            }
        }
        merged.push_back(r);
    }
    return merged;
}

// Tests the unmerged rectangles, so it does not depend on a visit having refreshed the merged
// ones. With an empty stencil no point is inside, which gives true when inverted.
bool ClippingNode::stencilContains(Vec2 p) const {
    bool inside = std::any_of(m_stencil.begin(), m_stencil.end(), [&](const Rect& r) { return r.containsPoint(p); });
    return m_inverted ? !inside : inside;
}

void ClippingNode::draw(Canvas&, const DrawState&) {}

void ClippingNode::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_visible) return;
    DrawState state = drawStateUnder(parentState);
    // The union of the stencil rectangles is drawn one rectangle at a time, after merging
    // them into as few as possible (a board's per-cell stencil becomes a few row runs).
    if (m_mergedDirty) {
        m_merged = mergeRectangles(m_stencil);
        m_mergedDirty = false;
    }
    // The whole subtree is visited once for each rectangle, so every rectangle saved by merging
    // saves a full pass over the children.
    for (const Rect& r : m_merged) {
        canvas.pushClip(r, state);
        for (Node* child : sortedChildren()) child->visit(canvas, state);
        canvas.popClip();
    }
}

// [SECTION] Progress bars

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = createNode<ProgressTimer>();
    // The sprite serves as the source of the picture and its size; it is not added as a child, so
    // it does not draw itself.
    p->m_sprite = sprite;
    if (sprite) p->setContentSize(sprite->getContentSize());
    p->setAnchorPoint({0.5f, 0.5f});
    return p;
}

void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.f, 100.f); }

void ProgressTimer::draw(Canvas& canvas, const DrawState& state) {
    if (!m_sprite || m_percentage <= 0) return;
    // A sprite without a file path is drawn by its picture name.
    const std::string& picture =
        m_sprite->getPicturePath().empty() ? m_sprite->getPictureName() : m_sprite->getPicturePath();
    Size size = m_contentSize;
    float f = m_percentage / 100.f;
    if (m_type == ProgressTimerType::BAR) {
        // Reveal from the midpoint along the change rate: the shown part grows with f.
        float w = m_barChangeRate.x > 0 ? size.width * f : size.width;
        float h = m_barChangeRate.y > 0 ? size.height * f : size.height;
        // The midpoint shares out the hidden part: 100 wide at 40 percent with midpoint 0.5 shows
        // 40 units starting at 30, so the bar grows both ways from the centre.
        float x = (size.width - w) * m_midpoint.x;
        float y = (size.height - h) * m_midpoint.y;
        // The source rectangle counts rows from the top while y here counts from the bottom. With
        // height 100, h 30 and y 0 the source starts at row 70, the lowest 30 rows of the picture.
        canvas.drawImage(picture, {x, y, w, h}, {x, size.height - y - h, w, h}, state, false, false);
        return;
    }
    // Radial: drawn by the backend as a sweep; hand it the fraction as the effect progress.
    canvas.drawEffect(std::string("radial:") + picture, m_reverse ? 1 : 0, f, size, state);
}

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
    auto* a = new ProgressFromTo(d, from, to);
    a->autorelease();
    return a;
}

void ProgressFromTo::update(float t) {
    // The end value is set exactly instead of computed, so rounding cannot leave the bar just
    // short of it. Going from 20 to 80, t 0.5 gives 50. A target that is not a progress timer is
    // left alone.
    if (auto* p = dynamic_cast<ProgressTimer*>(m_target)) p->setPercentage(t >= 1 ? m_to : m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float d, float to) {
    auto* a = new ProgressTo(d, to);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // The start value is read when the action starts, not when it is created, so in a sequence it
    // carries on from where the step before left the bar.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) m_from = p->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(m_target)) p->setPercentage(t >= 1 ? m_to : m_from + (m_to - m_from) * t);
}

// [SECTION] Menu items

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (!item->init(normal, selected, disabled, callback, false)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::createWithFrames(const std::string& normal, const std::string& selected,
                                               const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    item->init(normal, selected, "", callback, true);
    item->autorelease();
    return item;
}

// An empty name gives no picture for that state, and the item falls back to its normal one. With
// frames set, the names are atlas frames instead of files.
bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const MenuCallback& callback, bool frames) {
    auto make = [&](const std::string& name) -> Sprite* {
        if (name.empty()) return nullptr;
        return frames ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    };
    m_callback = callback;
    m_anchor = {0.5f, 0.5f};
    setNormalImage(make(normal));
    setSelectedImage(make(selected));
    m_disabledImage = make(disabled);
    if (m_disabledImage) {
        // Hidden until setEnabled(false) shows it in place of the normal picture.
        m_disabledImage->setVisible(false);
        addChild(m_disabledImage);
    }
    return true;
}

// The normal picture sets the item's content size, which is also the area Menu::itemAt tests for
// touches. Passing null removes the picture but keeps the last size.
void MenuItemImage::setNormalImage(Sprite* s) {
    if (m_normal) removeChild(m_normal);
    m_normal = s;
    if (!s) return;
    s->setAnchorPoint({0, 0});
    addChild(s);
    setContentSize(s->getContentSize());
}

void MenuItemImage::setSelectedImage(Sprite* s) {
    if (m_selectedImage) removeChild(m_selectedImage);
    m_selectedImage = s;
    if (!s) return;
    s->setAnchorPoint({0, 0});
    s->setVisible(false);
    addChild(s);
}

// Without a disabled picture only the flag changes, and the normal picture stays in view.
void MenuItemImage::setEnabled(bool e) {
    m_enabled = e;
    if (m_disabledImage) {
        m_disabledImage->setVisible(!e);
        if (m_normal) m_normal->setVisible(e);
    }
}

void MenuItemImage::selected() {
    m_selected = true;
    // The normal picture is hidden only if there is another to show, so an item without a selected
    // picture does not vanish while pressed.
    if (m_selectedImage) {
        m_selectedImage->setVisible(true);
        if (m_normal) m_normal->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    m_selected = false;
    if (m_selectedImage) m_selectedImage->setVisible(false);
    // The normal picture stays hidden in one case only: the item is disabled and has a disabled
    // picture to show instead.
    if (m_normal) m_normal->setVisible(m_enabled || !m_disabledImage);
}

void MenuItemImage::activate() {
    if (m_enabled && m_callback) {
        RefPtr<MenuItemImage> keep(this);   // the handler may close the screen holding us
        m_callback(this);
    }
}

// [SECTION] Menu

Menu* Menu::create() { return createNode<Menu>(); }

// Null entries are skipped. The order of the list is the order in which the items are added.
Menu* Menu::createWithItems(const std::vector<MenuItemImage*>& items) {
    Menu* m = create();
    for (MenuItemImage* item : items)
        if (item) m->addChild(item);
    return m;
}

bool Menu::init() {
    Layer::init();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!m_enabled) return false;
        m_pressed = itemAt(t->getLocation());
        // A touch that hits no item is not claimed.
        if (!m_pressed) return false;
        m_pressed->selected();
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) {
        MenuItemImage* now = itemAt(t->getLocation());
        // The pressed item is remembered even while the finger is elsewhere, so sliding back
        // selects it again. Sliding onto another item does not select that one.
        if (m_pressed && now != m_pressed.get()) m_pressed->unselected();
        else if (m_pressed) m_pressed->selected();
    };
    listener->onTouchEnded = [this](Touch* t, Event*) {
        // The local reference keeps the item alive, and m_pressed is cleared before any handler
        // can run.
        RefPtr<MenuItemImage> pressed = m_pressed;
        m_pressed.reset();
        if (!pressed) return;
        pressed->unselected();
        // Disabled and hidden items are passed over by itemAt, so an item disabled during the
        // press is not activated. The activation comes last because its callback may remove this
        // menu.
        if (itemAt(t->getLocation()) == pressed.get()) pressed->activate();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (m_pressed) m_pressed->unselected();
        m_pressed.reset();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Goes through the drawing order backwards, so where items overlap the one on top gets the touch.
MenuItemImage* Menu::itemAt(Vec2 world) const {
    auto children = sortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at minus one padding makes up for the one added after the last item. Widths 40 and
    // 60 with padding 10 give 110, and the items are centred at -35 and 25.
    float width = -padding;
    for (Node* c : m_children) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : m_children) {
        float w = c->getContentSize().width * c->getScaleX();
        // Positions the middle of each item, which fits the centred anchor that MenuItemImage
        // sets.
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

// Works like the horizontal one, but from the top down: heights 40 and 60 with padding 10 put the
// first item at 35 and the second at -25.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : m_children) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : m_children) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

// [SECTION] ScrollView

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* v = createNode<ScrollView>();
    v->m_viewSize = viewSize;
    // Node's version is called by name because this class's own setContentSize resizes the
    // container, not the view.
    v->Node::setContentSize(viewSize);
    if (container) v->setContainer(container);
    return v;
}

bool ScrollView::init() {
    Layer::init();
    // A plain layer is the container until another is set, so content can be sized and moved
    // straight away.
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
        // Movement across the scroll direction is dropped before the length is taken, so a purely
        // sideways drag on a vertical view does not count as moved.
        if (m_direction == ScrollDirection::VERTICAL) d.x = 0;
        if (m_direction == ScrollDirection::HORIZONTAL) d.y = 0;
        if (d.length() > 0) m_touchMoved = true;
        // Goes through setContentOffset, so the drag is held to the limits and the delegate hears
        // of each step.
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

// The new container starts at offset (0, 0). With its anchor at the lower left corner, its
// position is the scroll offset itself.
void ScrollView::setContainer(Node* c) {
    if (m_container) removeChild(m_container);
    m_container = c;
    if (c) {
        c->setAnchorPoint({0, 0});
        c->setPosition(0, 0);
        addChild(c);
    }
}

// Sets the size of the scrolled content; the visible area stays as m_viewSize.
void ScrollView::setContentSize(Size s) {
    if (m_container) m_container->setContentSize(s);
}

Size ScrollView::getContainerSize() const { return m_container ? m_container->getContentSize() : Size{}; }

// The lowest offset lines up the content's far edges with the view: a view 300 high over content
// 800 high gives -500, which shows the top, while 0 shows the bottom. Content smaller than the
// view gives 0 and cannot scroll. The container's scale counts, so zoomed content scrolls further.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContainerSize();
    float sx = m_container ? m_container->getScaleX() : 1, sy = m_container ? m_container->getScaleY() : 1;
    return {std::min(0.f, m_viewSize.width - c.width * sx), std::min(0.f, m_viewSize.height - c.height * sy)};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The lower limit is never above 0, so the bounds are always in the order std::clamp needs.
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

// Out-of-range offsets are pulled to the nearest limit. Without animation the delegate is told at
// once.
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
    // Stops a scroll already running, so two moves do not pull the container at once. This ends
    // any other action on the container too, and the stopped scroll does not report its end.
    m_container->stopAllActions();
    // The delegate is called once, when the move has finished, and not for the steps on the way.
    m_container->runAction(Sequence::create(MoveTo::create(duration, o), CallFunc::create([this] {
        if (m_delegate) m_delegate->scrollViewDidScroll(this);
    })));
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2{}; }

void ScrollView::draw(Canvas&, const DrawState&) {}

void ScrollView::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_visible) return;
    DrawState state = drawStateUnder(parentState);
    // The clip uses the view's own size, so the part of the container beyond it is cut off however
    // far it is scrolled.
    canvas.pushClip({0, 0, m_viewSize.width, m_viewSize.height}, state);
    for (Node* child : sortedChildren()) child->visit(canvas, state);
    canvas.popClip();
}

}  // namespace platform
