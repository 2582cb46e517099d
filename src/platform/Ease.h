// Eases: wrap an interval action and reshape its progress. Every ease maps 0 to 0 and 1 to
// exactly 1, so an eased move ends exactly on its end value.
#pragma once

#include "platform/Action.h"

namespace platform {

enum class EaseKind {
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut
};

// The easing curve on its own: progress t in 0..1 to eased progress.
float easeValue(EaseKind kind, float t, float period = 0.3f);

class EaseAction : public FiniteTimeAction {
public:
    static EaseAction* create(EaseKind kind, FiniteTimeAction* inner, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseAction* clone() const override;
    // An eased sequence ends its parts at eased times: it tells only its own end.
    double untilNextEnd() const override;
    EaseAction(EaseKind kind, FiniteTimeAction* inner, float period);

private:
    EaseKind m_kind;
    RefPtr<FiniteTimeAction> m_inner;
    float m_period;
};

// The names the game uses.
inline EaseAction* EaseSineIn(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::SineIn, a);
}
inline EaseAction* EaseSineOut(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::SineOut, a);
}
inline EaseAction* EaseSineInOut(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::SineInOut, a);
}
inline EaseAction* EaseBackIn(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::BackIn, a);
}
inline EaseAction* EaseBackOut(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::BackOut, a);
}
inline EaseAction* EaseBackInOut(FiniteTimeAction* a) {
    return EaseAction::create(EaseKind::BackInOut, a);
}
inline EaseAction* EaseElasticIn(FiniteTimeAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticIn, a, period);
}
inline EaseAction* EaseElasticOut(FiniteTimeAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticOut, a, period);
}
inline EaseAction* EaseElasticInOut(FiniteTimeAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticInOut, a, period);
}

}  // namespace platform
