/*
 * Bends the progress of a wrapped action: EaseAction passes each update's t through easeValue and
 * hands the result to the inner action, which does the work on the target. The ease takes its
 * duration from the inner action, so the pace changes but not the length.
 */
#include "platform/Ease.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kBackOvershoot = 1.70158f;

// At t = 0 the sine is sin(-pi/2) = -1, so the curve starts at 0; at t = 1 a remainder of up to
// 2^-10 can be left, which easeValue avoids by pinning both ends.
float elasticOut(float t, float period) {
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
}  // namespace

float easeValue(EaseKind kind, float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = 0.3f;
    switch (kind) {
        case EaseKind::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::BackIn:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.351 - 1.702), about -0.088, so an inner
            // action must accept progress outside 0..1.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseKind::BackOut: {
            float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case EaseKind::BackInOut: {
            float s = kBackOvershoot * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            // Moves the second half to -1..0: t = 0.75 gives u = -0.5 and a result near 1.1.
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case EaseKind::ElasticIn:
            return 1 - elasticOut(1 - t, period);
        case EaseKind::ElasticOut:
            return elasticOut(t, period);
        case EaseKind::ElasticInOut: {
            float u = t * 2;
            float p = period * 1.5f;
            if (u < 1) return 0.5f * (1 - elasticOut(1 - u, p));
            return 0.5f * elasticOut(u - 1, p) + 0.5f;
        }
    }
    return t;
}

EaseAction::EaseAction(EaseKind kind, FiniteTimeAction* inner, float period)
    : FiniteTimeAction(inner->getDuration()), m_kind(kind), m_inner(inner), m_period(period) {}

EaseAction* EaseAction::create(EaseKind kind, FiniteTimeAction* inner, float period) {
    assert(inner && "an ease needs an action to shape");
    auto* e = new EaseAction(kind, inner, period);
    e->autorelease();
    return e;
}

EaseAction* EaseAction::clone() const {
    // The inner action is cloned too, so two eases never drive the same one.
    return create(m_kind, m_inner->clone(), m_period);
}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseAction::update(float t) {
    m_inner->update(easeValue(m_kind, t, m_period));
}

double EaseAction::untilNextEnd() const {
    const FiniteTimeAction* inner = m_inner.get();
    // These hold actions that can end before the ease does, at moments shifted by the curve, so 0
    // is returned until the ease is done.
    bool composite = dynamic_cast<const Sequence*>(inner) || dynamic_cast<const Spawn*>(inner) ||
                     dynamic_cast<const Repeat*>(inner);
    return composite && !m_done ? 0 : FiniteTimeAction::untilNextEnd();
}

void EaseAction::stop() {
    m_inner->stop();
}

}  // namespace platform
