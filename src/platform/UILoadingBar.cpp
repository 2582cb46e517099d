// ui::LoadingBar: see UILoadingBar.h for the contract.
#include "platform/UILoadingBar.h"

#include <algorithm>

namespace platform::ui {

// Wraps a ProgressTimer child and keeps percentage and direction in its own fields, so that they
// survive a change of picture. loadTexture replaces the child, and layoutBar then applies the
// stored state and the stretch to the new one. init creates a timer around an empty sprite first,
// which lets setPercent and setDirection work before a picture is loaded.
LoadingBar* LoadingBar::create() {
    return createNode<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    m_bar = ProgressTimer::create(Sprite::create());
    m_bar->setType(ProgressTimerType::BAR);
    addChild(m_bar);
    layoutBar();
    return true;
}

void LoadingBar::loadTexture(const std::string& picture, TextureResType type) {
    if (m_bar) m_bar->removeFromParent();
    m_bar = ProgressTimer::create(makeWidgetPicture(picture, type));
    m_bar->setType(ProgressTimerType::BAR);
    addChild(m_bar);
    // May resize the widget to the picture, if it adapts to its content. The layoutBar call after
    // it is still needed for a widget that keeps its own size.
    onPictureSizeKnown(m_bar->getSprite()->getContentSize());
    layoutBar();
}

void LoadingBar::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.f, 100.f);
    m_bar->setPercentage(m_percent);
}

void LoadingBar::setDirection(Direction d) {
    m_direction = d;
    layoutBar();
}

void LoadingBar::setContentSize(Size size) {
    Widget::setContentSize(size);
    // A size can arrive before init has made the bar.
    if (m_bar) layoutBar();
}

void LoadingBar::layoutBar() {
    // The bar grows from its left edge (or its right one) horizontally only.
    m_bar->setMidpoint(m_direction == Direction::LEFT ? Vec2(0, 0.5f) : Vec2(1, 0.5f));
    m_bar->setBarChangeRate({1, 0});
    m_bar->setPercentage(m_percent);
    Size own = m_bar->getSprite() ? m_bar->getSprite()->getContentSize() : Size();
    m_bar->setContentSize(own);
    m_bar->setAnchorPoint({0.5f, 0.5f});
    m_bar->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
    // A 100x20 picture in a 200x30 widget is scaled by 2 and 1.5. A side of zero length keeps
    // scale 1, which avoids a division by zero.
    m_bar->setScale(own.width > 0 ? m_contentSize.width / own.width : 1,
                    own.height > 0 ? m_contentSize.height / own.height : 1);
}

}  // namespace platform::ui
