#include "board/ScorePopupAction.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {
// Never freed, so a label still rising while the program ends finds its action there.
std::vector<RefPtr<ScorePopupAction>>& kept() {
    static auto* list = new std::vector<RefPtr<ScorePopupAction>>();
    return *list;
}
}  // namespace

ScorePopupAction::ScorePopupAction()
    : FiniteTimeAction(0),
      m_rise(1.f, {0, 100}),
      m_grow(0.1f, 1.2f, 1.2f),
      m_shrink(0.1f, 0.96f, 0.96f),
      m_hold(0.5f),
      m_fade(0.3f),
      m_remove(true) {
    for (size_t i = 0; i < kSteps; ++i) m_sequenceDuration += part(i).getDuration();
    m_duration = std::max(m_rise.getDuration(), m_sequenceDuration);
}

ScorePopupAction* ScorePopupAction::take() {
    // The action manager lets go of a finished action at the end of its frame; one that only
    // this list holds runs nowhere.
    constexpr size_t kKeptAtMost = 128;  // more than a turn's labels in the air at once
    std::vector<RefPtr<ScorePopupAction>>& list = kept();
    for (RefPtr<ScorePopupAction>& a : list)
        if (a->getReferenceCount() == 1) return a.get();
    auto* made = new ScorePopupAction();
    if (list.size() < kKeptAtMost) {
        list.emplace_back(made);
        made->release();  // the list holds it
    } else {
        made->autorelease();
    }
    return made;
}

FiniteTimeAction& ScorePopupAction::part(size_t i) {
    switch (i) {
        case 0:
            return m_grow;
        case 1:
            return m_shrink;
        case 2:
            return m_hold;
        case 3:
            return m_fade;
        default:
            return m_remove;
    }
}

void ScorePopupAction::startWithTarget(Node* target) {
    // As a spawn starts: both of its parts at once, the sequence with its first step.
    FiniteTimeAction::startWithTarget(target);
    m_riseFinished = m_sequenceFinished = m_sequenceDone = false;
    m_current = 0;
    m_rise.startWithTarget(target);
    part(0).startWithTarget(target);
}

float ScorePopupAction::stepSequence(float dt) {
    if (m_sequenceDone) return dt;
    float left = dt;
    while (m_current < kSteps) {
        FiniteTimeAction& a = part(m_current);
        left = a.step(left);
        if (!a.isDone()) return 0;
        if (m_sequenceDone) return left;  // the removal stopped it
        ++m_current;
        if (m_current < kSteps) part(m_current).startWithTarget(m_target);
    }
    m_sequenceDone = true;
    return left;
}

float ScorePopupAction::step(float dt) {
    if (m_done) return dt;
    float leftover = dt;
    bool all = true;
    if (!m_riseFinished) {
        float left = m_rise.step(dt);
        if (m_rise.isDone()) {
            m_riseFinished = true;
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
        if (m_done) return 0;
    }
    if (!m_sequenceFinished) {
        float left = stepSequence(dt);
        if (m_sequenceDone) {
            m_sequenceFinished = true;
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
        if (m_done) return 0;
    }
    if (!all) return 0;
    m_done = true;
    return leftover;
}

void ScorePopupAction::update(float t) {
    // Driven by progress (inside an ease), as the spawn and its sequence would be.
    double at = t * m_duration;
    double rise = m_rise.getDuration();
    m_rise.update(rise <= 0 ? 1.f : static_cast<float>(std::min(1.0, at / rise)));
    float sequenceT =
        m_sequenceDuration <= 0 ? 1.f : static_cast<float>(std::min(1.0, at / m_sequenceDuration));
    at = sequenceT * m_sequenceDuration;
    double start = 0;
    for (size_t i = 0; i < kSteps; ++i) {
        FiniteTimeAction& a = part(i);
        double d = a.getDuration();
        if (i > m_current) {
            if (at < start) break;
            a.startWithTarget(m_target);
            m_current = i;
        }
        if (i == m_current) {
            float local = d <= 0 ? 1.f : static_cast<float>(std::clamp((at - start) / d, 0.0, 1.0));
            a.update(local);
            if (local < 1.f) break;
        }
        start += d;
    }
}

void ScorePopupAction::stop() {
    // None of the parts has anything to undo when stopped.
    m_sequenceDone = true;
    m_done = true;
}

ScorePopupAction* ScorePopupAction::clone() const {
    auto* copy = new ScorePopupAction();
    copy->autorelease();
    return copy;
}
