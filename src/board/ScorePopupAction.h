// The rise and fade of the "+N" label a cleared piece leaves: one action in one object, run
// exactly as the composition it stands for,
//   Spawn(MoveBy(1 s, up 100), Sequence(ScaleTo(0.1 s, 1.2), ScaleTo(0.1 s, 0.96),
//                                       DelayTime(0.5 s), FadeOut(0.3 s), RemoveSelf)),
// step for step (same parts, same hand-over of left-over time), so the label moves, scales
// and goes on the same frames. A board clears dozens of pieces a turn: one object each instead
// of eight, stepped without walking a tree. Finished ones are kept and armed again.
#pragma once

#include <array>

#include "platform/Action.h"
#include "platform/HeldSequence.h"

class ScorePopupAction : public platform::FiniteTimeAction {
public:
    // A kept one that nothing runs any more, or a new one.
    static ScorePopupAction* take();

    void startWithTarget(platform::Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    ScorePopupAction* clone() const override;

    ScorePopupAction();

private:
    platform::MoveBy m_rise;
    platform::ScaleTo m_grow, m_shrink;
    platform::DelayTime m_hold;
    platform::FadeOut m_fade;
    platform::RemoveSelf m_remove;
    // The spawn's two lines: the rise, and grow, shrink, hold, fade, remove.
    std::array<platform::HeldSequence, 2> m_lines;
};
