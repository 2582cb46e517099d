#include "platform/ProgressTimer.h"

#include <algorithm>

#include "platform/Director.h"

namespace platform {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = createNode<ProgressTimer>();
    p->m_sprite = sprite;
    // The size is taken once, so later changes to the sprite's size do not reach the timer.
    if (sprite) p->setContentSize(sprite->getContentSize());
    p->setAnchorPoint({0.5f, 0.5f});
    return p;
}

void ProgressTimer::setPercentage(float p) {
    m_percentage = std::clamp(p, 0.f, 100.f);
}

void ProgressTimer::draw(Canvas& canvas, const DrawState& state) {
    if (!m_sprite || m_percentage <= 0) return;
    const std::string& picture =
        m_sprite->getPicturePath().empty() ? m_sprite->getPictureName() : m_sprite->getPicturePath();
    Size size = m_contentSize;
    float f = m_percentage / 100.f;
    if (m_type == ProgressTimerType::BAR) {
        // Reveal from the midpoint along the change rate: the shown part grows with f.
        float w = m_barChangeRate.x > 0 ? size.width * f : size.width;
        float h = m_barChangeRate.y > 0 ? size.height * f : size.height;
        float x = (size.width - w) * m_midpoint.x;
        float y = (size.height - h) * m_midpoint.y;
        canvas.drawImage(picture, {x, y, w, h}, {x, size.height - y - h, w, h}, state, false, false);
        return;
    }
    // Radial: drawn by the backend as a sweep; hand it the fraction as the effect progress.
    // The effect's name is made again only when the picture changes, not every frame.
    if (m_radialPicture != picture || m_radialKind.empty()) {
        m_radialPicture = picture;
        m_radialKind = "radial:" + picture;
    }
    canvas.drawEffect(m_radialKind, m_reverse ? 1 : 0, f, size, state);
}

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
    auto* a = new ProgressFromTo(d, from, to);
    a->autorelease();
    return a;
}

void ProgressFromTo::update(float t) {
    // The last step sets the exact end value, free of rounding. Targets of other types are
    // ignored.
    if (auto* p = dynamic_cast<ProgressTimer*>(m_target))
        p->setPercentage(t >= 1 ? m_to : m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float d, float to) {
    auto* a = new ProgressTo(d, to);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Reading the start value here, not in create(), lets the action continue from wherever the
    // percentage stands when it begins.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) m_from = p->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(m_target))
        p->setPercentage(t >= 1 ? m_to : m_from + (m_to - m_from) * t);
}

}  // namespace platform
