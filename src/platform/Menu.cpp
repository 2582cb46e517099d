/*
 * Builds image buttons out of up to three child sprites, of which the item's state decides the
 * visible ones, and turns touches into clicks. Menu registers one touch listener and remembers the
 * item under the start of a touch in m_pressed. Moves only change that item's look, and the end of
 * the touch activates it if the touch is still on it. Both the press and the release find their
 * item through itemAt().
 */
#include "platform/Menu.h"

#include <algorithm>

#include "platform/Director.h"

namespace platform {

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

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const MenuCallback& callback, bool frames) {
    auto make = [&](const std::string& name) -> Sprite* {
        // An empty name means no picture, so an item made without a disabled name has no disabled
        // look.
        if (name.empty()) return nullptr;
        return frames ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    };
    m_callback = callback;
    m_anchor = {0.5f, 0.5f};
    setNormalImage(make(normal));
    setSelectedImage(make(selected));
    m_disabledImage = make(disabled);
    if (m_disabledImage) {
        m_disabledImage->setAnchorPoint({0, 0});  // drawn where the normal picture is
        m_disabledImage->setVisible(false);
        addChild(m_disabledImage);
    }
    return true;
}

// The item takes its size from this picture, and itemAt() tests touches against that size. Passing
// null removes the old picture but leaves the size as it was.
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

// Without a disabled picture the normal one stays visible, and the item merely stops answering
// touches.
void MenuItemImage::setEnabled(bool e) {
    m_enabled = e;
    if (m_disabledImage) {
        m_disabledImage->setVisible(!e);
        if (m_normal) m_normal->setVisible(e);
    }
}

void MenuItemImage::selected() {
    m_selected = true;
    if (m_selectedImage) {
        m_selectedImage->setVisible(true);
        // The normal picture is hidden only when a selected one takes its place, so the button
        // never goes blank on a press.
        if (m_normal) m_normal->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    m_selected = false;
    if (m_selectedImage) m_selectedImage->setVisible(false);
    // If the item was disabled during the press and has a disabled picture, that one is on show,
    // so the normal picture must stay hidden.
    if (m_normal) m_normal->setVisible(m_enabled || !m_disabledImage);
}

void MenuItemImage::activate() {
    if (m_enabled && m_callback) {
        RefPtr<MenuItemImage> keep(this);  // the handler may close the screen holding us
        m_callback(this);
    }
}

// [SECTION] Menu

Menu* Menu::create() {
    return createNode<Menu>();
}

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
        if (!m_pressed) return false;
        m_pressed->selected();
        return true;
    };
    // Sliding off the item drops its pressed look but keeps m_pressed, so sliding back restores
    // it. Another item under the touch is not highlighted.
    listener->onTouchMoved = [this](Touch* t, Event*) {
        MenuItemImage* now = itemAt(t->getLocation());
        if (m_pressed && now != m_pressed.get())
            m_pressed->unselected();
        else if (m_pressed)
            m_pressed->selected();
    };
    listener->onTouchEnded = [this](Touch* t, Event*) {
        // The local reference keeps the item alive, and m_pressed is emptied before the handler
        // runs, so whatever the handler does finds no press pending.
        RefPtr<MenuItemImage> pressed = m_pressed;
        m_pressed.reset();
        if (!pressed) return;
        pressed->unselected();
        // itemAt() skips hidden and disabled items, so one that was hidden or disabled during the
        // press is not clicked.
        if (itemAt(t->getLocation()) == pressed.get()) pressed->activate();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (m_pressed) m_pressed->unselected();
        m_pressed.reset();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    // Walked from the back, so where items overlap the one drawn on top gets the touch.
    const std::vector<Node*>& children = childrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Moving the point into the item's own space undoes position, rotation and scale, so the
        // plain content size is the right box to test.
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Two items 100 wide with
    // padding 20 give -20 + 120 + 120 = 220, so x starts at -110 and the centres land at -60 and
    // 60.
    float width = -padding;
    for (Node* c : m_children) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : m_children) {
        float w = c->getContentSize().width * c->getScaleX();
        // x is the item's left edge, and adding half the width gives its centre; this relies on
        // the centre anchor that MenuItemImage::init() sets.
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : m_children) height += c->getContentSize().height * c->getScaleY() + padding;
    // Y points up, so the first item is placed at the top. Two items 40 high with padding 10 make
    // a height of 90 and centres at 25 and -25.
    float y = height / 2;
    for (Node* c : m_children) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

}  // namespace platform
