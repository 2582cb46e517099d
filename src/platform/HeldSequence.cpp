/*
 * Runs a row of borrowed actions in turn, driven either by frame time through step or by elapsed
 * seconds through updateAt. Both use m_current to know which part was started last, so start must
 * come first. The spawn helpers drive several rows side by side and end with the slowest.
 */
#include "platform/HeldSequence.h"

#include <algorithm>
#include <cassert>

namespace platform {

HeldSequence::HeldSequence(std::initializer_list<FiniteTimeAction*> parts) {
    assert(parts.size() <= kMostParts);
    for (FiniteTimeAction* a : parts) {
        m_parts[m_count++] = a;
        m_duration += a->getDuration();
    }
}

void HeldSequence::start(Node* target) {
    m_target = target;
    m_current = 0;
    m_done = m_finished = false;
    if (m_count > 0) m_parts[0]->startWithTarget(target);
}

float HeldSequence::step(float dt) {
    if (m_done) return dt;
    float left = dt;
    while (m_current < m_count) {
        FiniteTimeAction* a = m_parts[m_current];
        left = a->step(left);
        // An unfinished part has used up the whole frame.
        if (!a->isDone()) return 0;
        if (m_done) return left;  // the part stopped the action that holds us
        if (++m_current < m_count) m_parts[m_current]->startWithTarget(m_target);
    }
    m_done = true;
    return left;
}

void HeldSequence::updateAt(double at) {
    // A row of no length counts as complete, which also avoids dividing by zero.
    float t = m_duration <= 0 ? 1.f : static_cast<float>(std::min(1.0, at / m_duration));
    double mine = t * m_duration, start = 0;
    for (size_t i = 0; i < m_count; ++i) {
        FiniteTimeAction* a = m_parts[i];
        double d = a->getDuration();
        if (i > m_current) {
            // Parts passed over in one jump are still started and brought to 1 in order. With
            // lengths 1 and 3 and `at` 2.5, the first gets 1 and the second 0.5.
            if (mine < start) break;
            a->startWithTarget(m_target);
            m_current = i;
        }
        if (i == m_current) {
            float local = d <= 0 ? 1.f : static_cast<float>(std::clamp((mine - start) / d, 0.0, 1.0));
            a->update(local);
            if (local < 1.f) break;
        }
        start += d;
    }
}

float stepAsSpawn(std::span<HeldSequence> lines, float dt, bool& ownerDone) {
    if (ownerDone) return dt;
    float leftover = dt;
    bool all = true;
    for (HeldSequence& line : lines) {
        if (line.m_finished) continue;
        float left = line.step(dt);
        if (line.isDone()) {
            line.m_finished = true;
            // The smallest remainder wins: lines ending with 0.02 and 0.05 left return 0.02.
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
        if (ownerDone) return 0;
    }
    if (!all) return 0;
    ownerDone = true;
    return leftover;
}

void updateAsSpawn(std::span<HeldSequence> lines, double at) {
    for (HeldSequence& line : lines) line.updateAt(at);
}

}  // namespace platform
