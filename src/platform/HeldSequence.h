// HeldSequence: a few actions that another action holds by value and runs one after another
// exactly as a Sequence of them would (the same hand-over of left-over time from part to part,
// the same rule for driving them by progress), without building a Sequence. An action that
// stands for Spawn(Sequence(...), ...) keeps one per line and steps them with stepAsSpawn and
// updateAsSpawn, so it moves its target on the same frames as the composition, with no
// allocation per run.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "platform/Action.h"

namespace platform {

class HeldSequence {
public:
    static constexpr size_t kMostParts = 6;

    // The parts stay owned by the caller, who keeps them alive as long as this.
    HeldSequence(std::initializer_list<FiniteTimeAction*> parts);

    float duration() const { return m_duration; }
    bool isDone() const { return m_done; }

    void start(Node* target);       // the first part starts at once, as a sequence's does
    float step(float dt);           // the left-over time once the last part has finished
    void updateAt(double at);       // `at`: seconds since the start of the spawn that holds it
    void stop() { m_done = true; }  // the parts have nothing to undo

private:
    friend float stepAsSpawn(std::span<HeldSequence> lines, float dt, bool& ownerDone);

    std::array<FiniteTimeAction*, kMostParts> m_parts{};
    size_t m_count = 0;
    size_t m_current = 0;
    float m_duration = 0;  // summed in float, as a sequence sums its parts
    Node* m_target = nullptr;
    bool m_done = false;      // all its parts have run, or it was stopped
    bool m_finished = false;  // the spawn has counted its end
};

// Steps the lines as a Spawn steps its parts. `ownerDone` is the holding action's own done
// flag: a part (RemoveSelf) may stop the owner meanwhile. Returns the left-over time and sets
// `ownerDone` once every line has finished.
float stepAsSpawn(std::span<HeldSequence> lines, float dt, bool& ownerDone);

// Drives the lines by the spawn's progress, `at` seconds since its start.
void updateAsSpawn(std::span<HeldSequence> lines, double at);

}  // namespace platform
