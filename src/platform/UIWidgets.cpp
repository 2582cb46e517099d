// UI layout node kinds: touch handling and the look of each kind. See UIWidgets.h.
#include "platform/UIWidgets.h"

#include <algorithm>
#include <climits>

#include "platform/Director.h"

namespace platform::ui {

namespace {

// A drag longer than this inside a list view scrolls it instead of clicking an item.
constexpr float kScrollThreshold = 10;

// An empty or unknown name is passed on as it is, so callers that allow a missing picture test for
// an empty string first.
Sprite* makeSprite(const std::string& picture, TextureResType type) {
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(picture) : Sprite::create(picture);
}

// Stretches a picture over a widget's content, centred.
void fitSprite(Sprite* sprite, Size size) {
    // Callers pass slots that may hold no picture, so null returns here.
    if (!sprite) return;
    Size own = sprite->getContentSize();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(size.width / 2, size.height / 2);
    // Each axis scales by itself, so the aspect ratio may change: a 50 by 20 picture over 100 by
    // 60 gets scales 2 and 3. A side of zero length keeps scale 1, which avoids a division by
    // zero.
    sprite->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
}

}  // namespace

// [SECTION] Widget

Widget* Widget::create() { return createNode<Widget>(); }

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    // Turning touch off leaves the listener registered and only clears the flag, which
    // onTouchBegan tests. The same check keeps a second enable from registering a second listener.
    if (!enabled || m_listener) return;
    // Registered on first use, so labels and images never cost the dispatcher anything.
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

// Disabling in the middle of a press drops that press, so the release that follows is no click.
// Enabling again does not bring the press back.
void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) cancelPress();
}

void Widget::setBright(bool bright) { m_bright = bright; }

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this for every move, so the hook runs only when the state really changes.
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

// Clears the claim on the touch, so onTouchEnded returns before any callback. No touch callback is
// sent from here; onTouchCancelled sends its own.
void Widget::cancelPress() {
    m_pressActive = false;
    setHighlighted(false);
}

// The point is converted into each node's own space before the test, so positions and scales of
// the ancestors are taken into account. Ancestors that are not clipping layouts are passed over,
// and a single clipping one that misses the point is enough to refuse it.
bool Widget::hitTest(Vec2 worldPoint) const {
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

// Returns the innermost list when lists are nested, or null outside any list. It is looked up
// again for each touch event, because a handler may have taken the widget out of its list in
// between.
ListView* Widget::scrollingList() {
    // A list scrolls by touches on itself as well as on its items.
    for (Node* n = this; n; n = n->getParent())
        if (auto* list = dynamic_cast<ListView*>(n)) return list;
    return nullptr;
}

// Only stores the choice. The content size changes when the next picture reports its size through
// onPictureSizeKnown.
void Widget::ignoreContentAdaptWithSize(bool ignore) { m_ignoreSize = ignore; }

void Widget::onPictureSizeKnown(Size pictureSize) {
    // The virtual setContentSize is called, so a derived widget lays out its own pictures again as
    // part of this.
    if (m_ignoreSize) setContentSize(pictureSize);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    // Returning false leaves the touch unclaimed. This is also where a widget whose touch was
    // switched off after its listener was registered refuses.
    if (!m_touchEnabled || !m_enabled || !isVisibleOnScreen() || !hitTest(touch->getLocation())) return false;
    RefPtr<Widget> keep(this);   // a handler may remove the widget
    m_pressActive = true;
    setHighlighted(true);
    // Propagation is stopped before the callbacks run, so a handler that changes this widget's
    // swallow setting affects the next touch, not this one.
    if (m_swallow) event->stopPropagation();
    if (m_touchCallback) m_touchCallback(this, TouchEventType::BEGAN);
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!m_pressActive) return;
    RefPtr<Widget> keep(this);
    // Sliding off the widget shows it unpressed and sliding back shows it pressed again. The claim
    // on the touch is kept all the while, so a release back on the widget still clicks.
    setHighlighted(hitTest(touch->getLocation()));
    if (m_touchCallback) m_touchCallback(this, TouchEventType::MOVED);
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::MOVED, this, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    // The list hears of the end even when the press was cancelled, so that its drag is closed.
    if (ListView* list = scrollingList()) list->interceptTouch(TouchEventType::ENDED, this, touch);
    if (!m_pressActive) return;   // cancelled by a scroll or by being disabled
    // Decided before any callback runs, so a touch callback that disables the widget does not take
    // away the click of this same touch.
    bool click = m_enabled && hitTest(touch->getLocation());
    m_pressActive = false;
    setHighlighted(false);
    // A release off the widget is reported as CANCELED. For a click the touch callback comes first
    // and the click callback second, with the press already cleared for both.
    if (m_touchCallback) m_touchCallback(this, click ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (click && m_clickCallback) m_clickCallback(this);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    if (!m_pressActive) return;
    RefPtr<Widget> keep(this);
    cancelPress();
    if (m_touchCallback) m_touchCallback(this, TouchEventType::CANCELED);
}

// [SECTION] Layout

Layout* Layout::create() { return createNode<Layout>(); }

// Replaces any earlier background; an empty name just removes it. The picture is fitted to the
// present size here and again whenever setContentSize runs.
void Layout::setBackGroundImage(const std::string& picture, TextureResType type) {
    if (m_background) m_background->removeFromParent();
    m_background = nullptr;
    if (picture.empty()) return;
    m_background = makeSprite(picture, type);
    fitSprite(m_background, m_contentSize);
    addChild(m_background, INT_MIN);   // beneath every child
}

void Layout::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitSprite(m_background, size);
}

void Layout::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_clipping) {
        Widget::visit(canvas, parentState);
        return;
    }
    // Checked before the clip is pushed, so a hidden panel leaves the canvas untouched.
    if (!m_visible) return;
    DrawState state;
    // The clip rectangle is in the panel's own space, so it needs the panel's world transform.
    // Widget::visit below still gets parentState, because it starts from the parent's state;
    // passing this one would apply the transform twice.
    state.world = parentState.world * getNodeToParentTransform();
    state.opacity = parentState.opacity;
    canvas.pushClip(Rect(0, 0, m_contentSize.width, m_contentSize.height), state);
    Widget::visit(canvas, parentState);
    // Each pushClip needs its popClip, or the clip would stay in force for whatever is drawn next.
    canvas.popClip();
}

void Layout::draw(Canvas& canvas, const DrawState& state) {
    if (m_fill) canvas.drawRect(Rect(0, 0, m_contentSize.width, m_contentSize.height), getBackGroundColor4B(), state);
}

// [SECTION] ImageView

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& picture, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(picture, type);
    return view;
}

bool ImageView::init() {
    m_sprite = Sprite::create();
    // The sprite is made once and kept; loadTexture only changes its picture. The lowest order
    // puts it beneath children added to the view.
    addChild(m_sprite, INT_MIN);
    return true;
}

void ImageView::loadTexture(const std::string& picture, TextureResType type) {
    m_picture = picture;
    if (type == TextureResType::PLIST) m_sprite->setSpriteFrame(picture);
    else m_sprite->setTexture(picture);
    m_sprite->setScale(1);
    // May resize the view to the picture, depending on the sizing choice.
    onPictureSizeKnown(m_sprite->getContentSize());
    // Needed even after the call above: when the view keeps its own size, setContentSize did not
    // run and the new picture is still unfitted.
    fitSprite(m_sprite, m_contentSize);
}

void ImageView::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The view's size and the sprite's scale change together, so the picture fills the view at
    // every size.
    fitSprite(m_sprite, size);
}

// [SECTION] Button

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

// The title exists from the start, since the title setters use it without a check. It is added at
// the highest order so that it stays above the state pictures, which are added at the lowest.
bool Button::init() {
    m_title = Label::createWithSystemFont("", "", 24);
    addChild(m_title, INT_MAX);
    setTouchEnabled(true);
    return true;
}

// Shared by the three state pictures. An empty name clears the slot, and updateLook then falls
// back for that state. Only the normal picture is loaded with sizes set, so a pressed or disabled
// picture of another size is stretched to the button instead of resizing it.
void Button::loadInto(RefPtr<Sprite>& slot, const std::string& picture, TextureResType type, bool sizes) {
    if (slot) slot->removeFromParent();
    slot = nullptr;
    if (!picture.empty()) {
        slot = makeSprite(picture, type);
        addChild(slot, INT_MIN);
        if (sizes) onPictureSizeKnown(slot->getContentSize());
    }
    // Run for each load, because a picture that does not set the size triggers no layout of its
    // own.
    layoutChildren();
    updateLook();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& picture, TextureResType type) { loadInto(m_normal, picture, type, true); }
void Button::loadTexturePressed(const std::string& picture, TextureResType type) { loadInto(m_pressed, picture, type, false); }
void Button::loadTextureDisabled(const std::string& picture, TextureResType type) { loadInto(m_disabled, picture, type, false); }

void Button::setTitleText(const std::string& text) {
    m_title->setString(text);
    layoutChildren();
}

const std::string& Button::getTitleText() const { return m_title->getString(); }

void Button::setTitleFontName(const std::string& font) {
    m_title->setBMFontFilePath(font);
    layoutChildren();
}

void Button::setTitleFontSize(float size) {
    // The label keeps its font; a new one of the asked size replaces it.
    std::string text = m_title->getString(), font = m_title->getFont();
    Color3B color = m_title->getColor();
    // Text, font and colour were copied first because the old label leaves the button here. The
    // new label has no position yet, so layoutChildren must follow.
    m_title->removeFromParent();
    m_title = Label::createWithSystemFont(text, font, size);
    m_title->setColor(color);
    addChild(m_title, INT_MAX);
    layoutChildren();
}

void Button::setTitleColor(Color3B color) { m_title->setColor(color); }

// Disabled or not bright wins over pressed, so a dimmed button shows no press. The returned names
// are the ones updateLook compares with.
std::string Button::currentLook() const {
    if (!m_bright || !m_enabled) return "disabled";
    return m_highlighted ? "pressed" : "normal";
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    layoutChildren();
}

// Reached from setHighlighted, so the picture follows the finger on and off the button.
void Button::onPressStateChanged() { updateLook(); }

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    // The base call refreshes the look only if a press was under way, so it is done here for all
    // other cases.
    updateLook();
}

void Button::setBright(bool bright) {
    Widget::setBright(bright);
    updateLook();
}

// Sizes all three state pictures, hidden ones too, so that a change of state only has to switch
// visibility. The title is centred but not scaled.
void Button::layoutChildren() {
    fitSprite(m_normal, m_contentSize);
    fitSprite(m_pressed, m_contentSize);
    fitSprite(m_disabled, m_contentSize);
    if (m_title) m_title->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
}

void Button::updateLook() {
    std::string look = currentLook();
    // A missing picture for a state falls back to the normal one.
    Sprite* shown = look == "pressed" && m_pressed ? m_pressed.get()
                    : look == "disabled" && m_disabled ? m_disabled.get()
                                                       : m_normal.get();
    // One picture at most stays visible. If the normal picture is missing as well, nothing matches
    // and the others are all hidden, leaving only the title.
    for (Sprite* s : {m_normal.get(), m_pressed.get(), m_disabled.get()})
        if (s) s->setVisible(s == shown);
    // Without a pressed picture the normal one darkens a little while pressed.
    if (m_normal) m_normal->setColor(look == "pressed" && !m_pressed ? Color3B{200, 200, 200} : Color3B{});
}

// [SECTION] Text labels

TextBMFont* TextBMFont::create() { return createNode<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* t = create();
    t->setFntFile(fontFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    m_label = Label::createWithBMFont("", "");
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(m_label);
    return true;
}

// The node's size follows the text, so a longer string widens the widget around its anchor point.
void TextBMFont::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    // A new label, so the stand-in font size follows the font's name.
    std::string text = m_label->getString();
    Color3B color = m_label->getColor();
    m_label->removeFromParent();
    m_label = Label::createWithBMFont(fontFile, text, TextHAlignment::CENTER);
    m_label->setColor(color);
    m_label->setVerticalAlignment(TextVAlignment::CENTER);
    addChild(m_label);
    fitToLabel();
}

// Must run after each change of text or font, or the size used for touches and for list layout
// would be the old one. It sets the size directly, so the ignore-size choice plays no part for
// labels.
void TextBMFont::fitToLabel() {
    setContentSize(m_label->getContentSize());
    m_label->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
}

Text* Text::create() { return createNode<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float size) {
    Text* t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

// Builds a new label with the text, font and colour of the old one, then takes over its size.
void Text::setFontSize(float size) {
    std::string text = m_label->getString(), font = m_label->getFont();
    Color3B color = m_label->getColor();
    m_label->removeFromParent();
    m_label = Label::createWithSystemFont(text, font, size);
    m_label->setColor(color);
    m_label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(m_label);
    fitToLabel();
}

void Text::setFontName(const std::string& font) {
    // The size is read before the font changes; setFontSize then builds a new label from the new
    // font and that size.
    float size = m_label->getFontSize();
    m_label->setBMFontFilePath(font);
    setFontSize(size);
}

// [SECTION] LoadingBar

LoadingBar* LoadingBar::create() { return createNode<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

// Starts with an empty sprite, so the percentage and direction can be set before a picture is
// loaded.
bool LoadingBar::init() {
    m_bar = ProgressTimer::create(Sprite::create());
    m_bar->setType(ProgressTimerType::BAR);
    addChild(m_bar);
    layoutBar();
    return true;
}

void LoadingBar::loadTexture(const std::string& picture, TextureResType type) {
    if (m_bar) m_bar->removeFromParent();
    m_bar = ProgressTimer::create(makeSprite(picture, type));
    m_bar->setType(ProgressTimerType::BAR);
    addChild(m_bar);
    // The new timer must be in m_bar by now, because a change of size runs layoutBar on it.
    onPictureSizeKnown(m_bar->getSprite()->getContentSize());
    layoutBar();
}

void LoadingBar::setPercent(float percent) {
    // Kept here as well as in the timer, because loadTexture makes a new timer and layoutBar has
    // to give it the old value.
    m_percent = std::clamp(percent, 0.f, 100.f);
    m_bar->setPercentage(m_percent);
}

void LoadingBar::setDirection(Direction d) {
    m_direction = d;
    layoutBar();
}

void LoadingBar::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (m_bar) layoutBar();
}

void LoadingBar::layoutBar() {
    // The bar grows from its left edge (or its right one) horizontally only.
    m_bar->setMidpoint(m_direction == Direction::LEFT ? Vec2(0, 0.5f) : Vec2(1, 0.5f));
    m_bar->setBarChangeRate({1, 0});
    m_bar->setPercentage(m_percent);
    Size own = m_bar->getSprite() ? m_bar->getSprite()->getContentSize() : Size();
    // The timer keeps the picture's own size, since its draw uses that size to choose the part of
    // the picture to show. Fitting to the widget is done by scale instead: a 200 wide picture in a
    // 100 wide bar gets scale 0.5.
    m_bar->setContentSize(own);
    m_bar->setAnchorPoint({0.5f, 0.5f});
    m_bar->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
    m_bar->setScale(own.width > 0 ? m_contentSize.width / own.width : 1, own.height > 0 ? m_contentSize.height / own.height : 1);
}

// [SECTION] ListView

ListView* ListView::create() { return createNode<ListView>(); }

bool ListView::init() {
    // Clipping hides items scrolled out of view and, through hitTest, keeps them from being
    // touched.
    m_clipping = true;
    m_inner = Layout::create();
    // With the inner container's origin at its lower left corner, scrollTo can place it by that
    // corner alone.
    m_inner->setAnchorPoint({0, 0});
    addChild(m_inner);
    // Drags that start on the gaps between items scroll the list too.
    setTouchEnabled(true);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, m_items.size()); }

// An index past the end appends. The item goes both into m_items, which gives the stacking order,
// and under the inner container, which draws it; the two must be changed together.
void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    assert(!item->getParent() && "item already has a parent; remove it first");
    index = std::min(index, m_items.size());
    m_items.insert(index, item);
    m_inner->addChild(item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    if (index >= m_items.size()) return;
    Widget* item = m_items.at(index);
    // Taken out of the container while m_items still refers to it; the list's own entry goes
    // afterwards.
    m_inner->removeChild(item);
    m_items.erase(index);
    refreshView();
}

void ListView::removeLastItem() {
    // Without the check, size() - 1 would wrap round to a huge index on an empty list.
    if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeAllItems() {
    for (Widget* item : m_items) m_inner->removeChild(item);
    m_items.clear();
    refreshView();
}

Widget* ListView::getItem(size_t index) const { return index < m_items.size() ? m_items.at(index) : nullptr; }

// Returns the item count when the item is not in the list, an index for which getItem gives null
// and removeItem does nothing.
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
    // The inner container is made in init, and a size may be set before that.
    if (m_inner) refreshView();
}

// Recomputes the inner height and all item positions. For items 40 and 60 high with margin 10 in a
// list 100 high, the total is 110; with centred anchors the items land at y 90 and 30, and 10
// units can be scrolled. An item resized later keeps its old place until the next call.
void ListView::refreshView() {
    float total = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        total += m_items.at(i)->getContentSize().height * m_items.at(i)->getScaleY() + (i ? m_margin : 0);
    // Never shorter than the list, so a few items still start at the top edge instead of the
    // bottom.
    float height = std::max(total, m_contentSize.height);
    m_inner->setContentSize(Size(m_contentSize.width, height));
    // Items stack from the top of the inner container down, each centred across the list.
    float top = height;
    for (Widget* item : m_items) {
        Size s = item->getContentSize();
        float h = s.height * item->getScaleY();
        Vec2 a = item->getAnchorPoint();
        // The anchor terms cancel each item's own anchor point, so items with different anchors
        // still line up.
        item->setPosition(m_contentSize.width / 2 + (a.x - 0.5f) * s.width * item->getScaleX(), top - h + a.y * h);
        top -= h + m_margin;
    }
    // The old distance may now be too far after a removal, and the container must move anyway when
    // its height changes; this does both.
    scrollTo(m_scrolled);
}

float ListView::maxScroll() const { return std::max(0.f, m_inner->getContentSize().height - m_contentSize.height); }

// In a list 100 high with an inner height of 110, distance 0 puts the container at y -10 and
// distance 10 puts it at 0. Larger distances move the items up.
void ListView::scrollTo(float distance) {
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
    // Measured from where the drag began and only vertically, so sideways movement never starts a
    // scroll. Once set, the flag lasts until the next drag begins.
    if (!m_scrolling && std::abs(location.y - m_dragStart.y) > kScrollThreshold) m_scrolling = true;
    // Only the latest step is applied. A drag from y 100 to 106 and then 112 passes the threshold
    // at 12 units but scrolls by 6, which avoids a jump.
    if (m_scrolling) scrollTo(m_scrolled + (location.y - m_dragLast.y));
    m_dragLast = location;
    return m_scrolling;
}

void ListView::interceptTouch(Widget::TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN: dragBegan(touch->getLocation()); break;
        case TouchEventType::MOVED:
            // Once the drag counts as a scroll, the item's press is cancelled so that its release
            // gives no click. The list's own press is left alone.
            if (dragMoved(touch->getLocation()) && sender != this) sender->cancelPress();
            break;
        default: m_dragging = false; break;
    }
}

void ListView::draw(Canvas& canvas, const DrawState& state) {
    Layout::draw(canvas, state);
    // Nothing to show when all items fit. The check also keeps maxScroll from being zero in the
    // division below.
    if (!m_scrollBar || maxScroll() <= 0) return;
    // A thin bar at the right edge showing which part of the list is in view.
    float viewShare = m_contentSize.height / m_inner->getContentSize().height;
    float barHeight = std::max(8.f, m_contentSize.height * viewShare);
    float travel = m_contentSize.height - barHeight;
    // The bar is at the top when nothing is scrolled and moves down with the distance. For a list
    // 200 high over 800 of content the bar is 50 high and travels 150: y is 150 at distance 0 and
    // 0 at distance 600.
    float y = travel - travel * (m_scrolled / maxScroll());
    canvas.drawRect(Rect(m_contentSize.width - 4, y, 3, barHeight), Color4B{80, 80, 80, 160}, state);
}

}  // namespace platform::ui
