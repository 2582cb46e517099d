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
      m_remove(true),
      m_lines{HeldSequence{&m_rise}, HeldSequence{&m_grow, &m_shrink, &m_hold, &m_fade, &m_remove}} {
    m_duration = std::max(m_lines[0].duration(), m_lines[1].duration());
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

void ScorePopupAction::startWithTarget(Node* target) {
    // As a spawn starts: both of its lines at once, each with its first part.
    FiniteTimeAction::startWithTarget(target);
    for (HeldSequence& line : m_lines) line.start(target);
}

float ScorePopupAction::step(float dt) {
    return stepAsSpawn(m_lines, dt, m_done);
}

void ScorePopupAction::update(float t) {
    // Driven by progress (inside an ease), as the spawn and its sequence would be.
    updateAsSpawn(m_lines, t * m_duration);
}

void ScorePopupAction::stop() {
    for (HeldSequence& line : m_lines) line.stop();
    m_done = true;
}

ScorePopupAction* ScorePopupAction::clone() const {
    auto* copy = new ScorePopupAction();
    copy->autorelease();
    return copy;
}
