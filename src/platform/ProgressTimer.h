// ProgressTimer: a picture revealed by percentage (radial sweep or bar), and the
// actions that animate the percentage.
#pragma once

#include "platform/Action.h"
#include "platform/Sprite.h"

namespace platform {

enum class ProgressTimerType { RADIAL, BAR };

// A picture revealed by percentage, either as a sweep (radial) or from one side (bar).
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    void setType(ProgressTimerType t) { m_type = t; }
    ProgressTimerType getType() const { return m_type; }
    void setPercentage(float p);  // clamped to 0..100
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
    std::string m_radialPicture, m_radialKind;  // the picture a radial sweep was named for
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

}  // namespace platform
