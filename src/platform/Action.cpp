/*
 * Drives timed changes on nodes through a tree of actions: leaves write position, scale, rotation,
 * opacity or visibility or call a function, and holders such as Sequence and Spawn run other
 * actions. startWithTarget must come before stepping, since it resets progress and lets a leaf
 * record the values it blends from. step takes seconds, turns them into progress for update and
 * returns unused time for a holder to pass on; update can also be driven directly with progress.
 * Callbacks run inside these calls and may stop their own holder. untilNextEnd and remaining just
 * read this state.
 */
#include "platform/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Node.h"

namespace platform {

namespace {
// Times within this of an action's end count as the end, so the frame on which 1/60 s steps
// add up to a duration finishes it despite float rounding.
constexpr double kTimeEpsilon = 1e-5;
// Infinity needs no special case in std::min, and dividing it by a positive speed leaves it
// infinite.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The new action is autoreleased, so whoever keeps one must hold a reference, as the holders below
// do through RefPtr.
template <class T, class... Args>
T* make(Args&&... args) {
    T* a = new T(std::forward<Args>(args)...);
    a->autorelease();
    return a;
}

// From t = 1 on this returns b itself, since a + (b - a) may miss it by a rounding error. Values
// of t below 0 are not clamped.
float lerp(float a, float b, float t) {
    return t >= 1.f ? b : a + (b - a) * t;
}

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// One allocation for the list, whatever its length: sequences are made by the dozen in a turn.
template <class List>
std::vector<RefPtr<FiniteTimeAction>> hold(const List& list) {
    // Null entries are left out, so a caller may pass null for a part it does not want.
    std::vector<RefPtr<FiniteTimeAction>> out;
    out.reserve(list.size());
    for (FiniteTimeAction* a : list)
        if (a) out.emplace_back(a);
    return out;
}
}  // namespace

// [SECTION] Base actions

void Action::startWithTarget(Node* target) {
    m_target = target;
}
void Action::stop() {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

float FiniteTimeAction::step(float dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    // With a duration of 0.5 and steps of 0.2, the third step reaches 0.6, ends the action and
    // returns 0.1. A zero duration passes this test for any dt from 0 up, so the division below is
    // not reached.
    if (m_elapsed >= m_duration - kTimeEpsilon) {
        update(1.f);
        m_done = true;
        // An action ended early by the epsilon has a slightly negative difference here, which must
        // not reach the next action as time.
        return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

double FiniteTimeAction::untilNextEnd() const {
    if (m_done || endsQuietly()) return kNever;
    return remaining();
}

double FiniteTimeAction::remaining() const {
    return m_done ? 0 : std::max(0.0, m_duration - m_elapsed);
}

// [SECTION] Instant actions

CallFunc* CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>(std::move(fn));
}
void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_called = false;  // a repeated sequence calls again each round
}
void CallFunc::update(float) {
    if (m_called) return;
    // The flag is set before the call, so a callback that leads back here does not run twice. It
    // is needed because Spawn::update sends 1 to a zero-length part on every call.
    m_called = true;
    if (m_fn) m_fn();
}
CallFunc* CallFunc::clone() const {
    return create(m_fn);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return make<CallFuncN>(std::move(fn));
}
void CallFuncN::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_called = false;
}
void CallFuncN::update(float) {
    if (m_called) return;
    m_called = true;
    if (m_fn) m_fn(m_target);
}
CallFuncN* CallFuncN::clone() const {
    return create(m_fn);
}

Show* Show::create() {
    return make<Show>();
}
void Show::update(float) {
    m_target->setVisible(true);
}
Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float) {
    m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}
void RemoveSelf::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_removed = false;
}
void RemoveSelf::update(float) {
    // A second update in the same run would otherwise take the node out of a parent it was given
    // in the meantime.
    if (m_removed) return;
    m_removed = true;
    m_target->removeFromParentAndCleanup(m_cleanup);
}

Place* Place::create(Vec2 p) {
    return make<Place>(p);
}
void Place::update(float) {
    m_target->setPosition(m_pos);
}

// [SECTION] Interval actions

DelayTime* DelayTime::create(float d) {
    return make<DelayTime>(d);
}

MoveTo* MoveTo::create(float d, Vec2 to) {
    return make<MoveTo>(d, to);
}
void MoveTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // The origin is read at the start, not at creation, so a move inside a sequence begins where
    // the part before it left the node.
    m_from = t->getPosition();
}
void MoveTo::update(float t) {
    m_target->setPosition(lerp(m_from.x, m_to.x, t), lerp(m_from.y, m_to.y, t));
}

MoveBy* MoveBy::create(float d, Vec2 delta) {
    return make<MoveBy>(d, delta);
}
void MoveBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_from = m_previous = t->getPosition();
}
void MoveBy::update(float t) {
    // Whatever else moved the node since the last step moves our path along with it.
    m_from += m_target->getPosition() - m_previous;
    // With a start at x = 0 and a delta of 10, the node is at 5 halfway. If something else then
    // pushes it to 8, m_from becomes 3 and the move ends at 13.
    Vec2 end = m_from + m_delta;
    Vec2 now(lerp(m_from.x, end.x, t), lerp(m_from.y, end.y, t));
    m_target->setPosition(now);
    m_previous = now;
}

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return make<ScaleTo>(d, sx, sy);
}
void ScaleTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_fromX = t->getScaleX();
    m_fromY = t->getScaleY();
}
void ScaleTo::update(float t) {
    m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t));
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    return make<ScaleBy>(d, sx, sy);
}
void ScaleBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_fromX = t->getScaleX();
    m_fromY = t->getScaleY();
}
void ScaleBy::update(float t) {
    // The factor applies to the scale found at the start: from 2 with a factor of 1.5 the halfway
    // scale is 2.5 and the end 3.
    m_target->setScale(lerp(m_fromX, m_fromX * m_byX, t), lerp(m_fromY, m_fromY * m_byY, t));
}

RotateTo* RotateTo::create(float d, float deg) {
    return make<RotateTo>(d, deg);
}
void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_from = t->getRotation();
}
void RotateTo::update(float t) {
    // The angles blend as plain numbers, with no search for the shorter way round: from 350 to 10
    // the node turns back through 180.
    m_target->setRotation(lerp(m_from, m_to, t));
}

RotateBy* RotateBy::create(float d, float deg) {
    return make<RotateBy>(d, deg);
}
void RotateBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_from = t->getRotation();
}
void RotateBy::update(float t) {
    m_target->setRotation(lerp(m_from, m_from + m_by, t));
}

FadeTo* FadeTo::create(float d, uint8_t o) {
    return make<FadeTo>(d, o);
}
void FadeTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_from = t->getOpacity();
}
void FadeTo::update(float t) {
    float o = lerp(m_from, m_to, t);
    // Clamping comes before the cast because progress below 0 would carry the blend out of the
    // uint8_t range. Rounding makes 127.5 into 128 instead of cutting it to 127.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.f, 255.f))));
}
FadeIn* FadeIn::create(float d) {
    return make<FadeIn>(d);
}
FadeOut* FadeOut::create(float d) {
    return make<FadeOut>(d);
}

Blink* Blink::create(float d, int blinks) {
    return make<Blink>(d, blinks);
}
void Blink::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_originalVisible = t->isVisible();
}
void Blink::update(float t) {
    if (t >= 1.f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each slice is hidden in its first half and shown in its second: with 2 blinks a slice is
    // 0.5, so the node is hidden up to t = 0.25 and then shown until 0.5. A count below 1 is taken
    // as 1, which avoids a division by zero.
    float slice = 1.0f / static_cast<float>(std::max(1, m_blinks));
    float m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2);
}
void Blink::stop() {
    // A blink cut short in a hidden half must not leave the node hidden. Before the first start
    // there is no target to restore.
    if (m_target) m_target->setVisible(m_originalVisible);
}

BezierBy* BezierBy::create(float d, const BezierConfig& c) {
    return make<BezierBy>(d, c);
}
void BezierBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_start = t->getPosition();
}
void BezierBy::update(float t) {
    // In the absolute form the curve itself begins at m_start and nothing is added; in the
    // relative form it begins at zero and m_start is added. From (10, 0) with an end of (30, 0),
    // the first ends at (30, 0) and the second at (40, 0).
    Vec2 origin = m_absolute ? m_start : Vec2();
    Vec2 base = m_absolute ? Vec2() : m_start;
    Vec2 c1 = m_config.controlPoint_1, c2 = m_config.controlPoint_2, end = m_config.endPosition;
    if (t >= 1.f) {
        m_target->setPosition(base + end);
        return;
    }
    float x = bezierAt(origin.x, c1.x, c2.x, end.x, t);
    float y = bezierAt(origin.y, c1.y, c2.y, end.y, t);
    m_target->setPosition(base + Vec2(x, y));
}
BezierTo* BezierTo::create(float d, const BezierConfig& c) {
    return make<BezierTo>(d, c);
}

JumpBy* JumpBy::create(float d, Vec2 delta, float h, int j) {
    return make<JumpBy>(d, delta, h, j);
}
void JumpBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    m_from = t->getPosition();
}
void JumpBy::update(float t) {
    if (t >= 1.f) {
        m_target->setPosition(m_from + m_delta);
        return;
    }
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) peaks at 1 in its
    // middle. With 2 jumps, t = 0.25 gives frac = 0.5, the full height.
    float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    m_target->setPosition(m_from.x + m_delta.x * t, m_from.y + y);
}

// [SECTION] Composition

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), m_actions(std::move(actions)) {
    retime();
}
// getDuration returns a stored value, so when a nested sequence holds the changed action, retime
// the inner sequence first.
void Sequence::retime() {
    float total = 0;
    for (auto& a : m_actions) total += a->getDuration();
    m_duration = total;
}
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Sequence>(hold(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Sequence>(hold(actions));
}
Sequence* Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(m_actions.size());
    // Each part is cloned too, because an action carries its own target and progress and cannot
    // serve two runs at once.
    for (auto& a : m_actions) copies.emplace_back(a->clone());
    return make<Sequence>(std::move(copies));
}
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_current = 0;
    // Later parts start when their turn comes, so they read the node's values as the earlier parts
    // left them.
    if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}
float Sequence::step(float dt) {
    if (m_done) return dt;
    float left = dt;
    // Each finished action hands its left-over time to the next, within the same frame.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        // For a 0.1 wait, a callback and a 0.2 wait, a step of 0.15 leaves 0.05 after the first,
        // fires the callback, and puts the 0.05 into the second wait.
        left = a->step(left);
        if (!a->isDone()) return 0;
        if (m_done) return left;  // stopped from inside a callback
        ++m_current;
        if (m_current < m_actions.size()) m_actions[m_current]->startWithTarget(m_target);
    }
    // An empty sequence comes straight here on its first step and gives back the whole dt.
    m_done = true;
    return left;
}
double Sequence::untilNextEnd() const {
    if (m_done) return kNever;
    // Quiet parts end into the next part unseen: the next end that matters is within the
    // first part that is not quiet (from its start on, when it has not started); none when
    // only quiet parts are left.
    double until = 0;
    for (size_t i = m_current; i < m_actions.size(); ++i) {
        const FiniteTimeAction* part = m_actions[i].get();
        if (part->endsQuietly()) {
            // A part not yet reached may still hold the state of an earlier round, so its full
            // duration is used. With 0.2 left of a fade, then a 0.5 wait and a callback, the
            // answer is 0.7.
            until += i == m_current ? part->remaining() : part->getDuration();
            continue;
        }
        if (i != m_current) return until;  // it may act as it starts (a callback does)
        double end = part->untilNextEnd();
        if (end < kNever) return until + end;
        until += part->remaining();  // nothing happens in it: it ends into the next part
    }
    return kNever;
}
double Sequence::remaining() const {
    if (m_done) return 0;
    double left = 0;
    for (size_t i = m_current; i < m_actions.size(); ++i)
        left += i == m_current ? m_actions[i]->remaining() : m_actions[i]->getDuration();
    return left;
}
void Sequence::update(float t) {
    // Driven by progress (inside an ease): finish every action before the point, advance the
    // one it falls in.
    double at = t * m_duration, start = 0;
    // With parts of 1 and 3 seconds and t = 0.5, the point is at 2: the first part gets 1, then
    // the second starts and gets 1/3. Parts before m_current just add their length, so progress
    // going backwards does not restart them.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        FiniteTimeAction* a = m_actions[i];
        double d = a->getDuration();
        if (i > m_current) {
            if (at < start) break;
            a->startWithTarget(m_target);
            m_current = i;
        }
        if (i == m_current) {
            float local = d <= 0 ? 1.f : static_cast<float>(std::clamp((at - start) / d, 0.0, 1.0));
            a->update(local);
            if (local < 1.f) break;
        }
        start += d;
    }
}
void Sequence::stop() {
    // Later parts have not been started, and after the last part m_current is past the end, so at
    // most one part needs stopping.
    if (m_current < m_actions.size()) m_actions[m_current]->stop();
    m_done = true;
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), m_actions(std::move(actions)) {
    float longest = 0;
    for (auto& a : m_actions) longest = std::max(longest, a->getDuration());
    m_duration = longest;
}
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Spawn>(hold(actions));
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Spawn>(hold(actions));
}
Spawn* Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(m_actions.size());
    for (auto& a : m_actions) copies.emplace_back(a->clone());
    return make<Spawn>(std::move(copies));
}
void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_finished = 0;
    for (auto& a : m_actions) a->startWithTarget(target);
}
float Spawn::step(float dt) {
    if (m_done) return dt;
    float leftover = dt;
    bool all = true;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (finished(i)) continue;
        float left = m_actions[i]->step(dt);
        if (m_actions[i]->isDone()) {
            markFinished(i);
            // The smallest left-over is the one of the part that ended last: parts of 0.1 and 0.15
            // stepped by 0.2 return 0.1 and 0.05, and 0.05 is handed on.
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
        // A callback in this part may have stopped the spawn; the parts after it must then not be
        // stepped.
        if (m_done) return 0;
    }
    if (!all) return 0;
    m_done = true;
    return leftover;
}
double Spawn::untilNextEnd() const {
    if (m_done) return kNever;
    double next = kNever;
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!finished(i)) next = std::min(next, m_actions[i]->untilNextEnd());
    return next;
}
double Spawn::remaining() const {
    if (m_done) return 0;
    double left = 0;
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!finished(i)) left = std::max(left, m_actions[i]->remaining());
    return left;
}
void Spawn::update(float t) {
    double at = t * m_duration;
    for (auto& a : m_actions) {
        double d = a->getDuration();
        // Short parts stay at 1 while longer ones go on: with lengths 1 and 2 and t = 0.75, they
        // get 1 and 0.75.
        a->update(d <= 0 ? 1.f : static_cast<float>(std::min(1.0, at / d)));
    }
}
void Spawn::stop() {
    // Finished parts are passed over because stopping one could undo later changes; Blink::stop,
    // for one, sets the visibility again.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!finished(i)) m_actions[i]->stop();
    m_done = true;
}

// The action must not be null, since its duration is read here. The total is fixed at this point:
// 3 rounds of 0.5 make 1.5.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {}
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return make<Repeat>(action, times);
}
Repeat* Repeat::clone() const {
    return make<Repeat>(m_inner->clone(), m_times);
}
void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_count = 0;
    // With no rounds the inner action is not started, and step gives its whole dt back.
    if (m_times == 0) {
        m_done = true;
        return;
    }
    m_inner->startWithTarget(target);
}
float Repeat::step(float dt) {
    if (m_done) return dt;
    float left = dt;
    // A zero-length inner action would loop without using time: bound the rounds by m_times.
    while (true) {
        left = m_inner->step(left);
        if (!m_inner->isDone()) return 0;
        if (m_done) return left;
        if (++m_count >= m_times) break;
        // The restart comes before the return below, so the next frame steps an action that is
        // already started. With an inner length of 0.2 and 3 rounds, a step of 0.5 finishes two
        // rounds and puts 0.1 into the third.
        m_inner->startWithTarget(m_target);
        if (left <= 0 && m_inner->getDuration() > 0) return 0;
    }
    m_done = true;
    return left;
}
double Repeat::untilNextEnd() const {
    // A quiet inner action answers kNever; a Sequence holding this repeat then counts its
    // remaining() instead.
    return m_done ? kNever : m_inner->untilNextEnd();
}
double Repeat::remaining() const {
    if (m_done) return 0;
    // These are the rounds after the current one: 5 times with m_count at 1 leaves 3. The
    // comparison keeps the unsigned subtraction from wrapping once m_count reaches m_times.
    unsigned rounds = m_count + 1 < m_times ? m_times - m_count - 1 : 0;
    return m_inner->remaining() + rounds * static_cast<double>(m_inner->getDuration());
}
void Repeat::update(float t) {
    float rounds = t * static_cast<float>(m_times);
    // For 4 rounds and t = 0.625, rounds is 2.5: two rounds are finished and the third gets 0.5.
    // The upper bound keeps t = 1 in the last round instead of opening another.
    unsigned whole = std::min(m_times - 1, static_cast<unsigned>(rounds));
    while (m_count < whole) {
        // Each skipped round is driven to its end before the restart, so what happens at its end
        // is not lost.
        m_inner->update(1.f);
        ++m_count;
        m_inner->startWithTarget(m_target);
    }
    m_inner->update(t >= 1.f ? 1.f : rounds - static_cast<float>(whole));
}
void Repeat::stop() {
    m_inner->stop();
    m_done = true;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return make<RepeatForever>(action);
}
RepeatForever* RepeatForever::clone() const {
    return make<RepeatForever>(m_inner->clone());
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_stopped = false;
    m_inner->startWithTarget(target);
}
float RepeatForever::step(float dt) {
    if (m_stopped) return 0;
    float left = dt;
    // Left-over time carries into the next round, at most a few rounds per frame. A round that
    // takes no time (a lone callback) runs once a frame, not once per spin of this loop.
    for (int rounds = 0; rounds < 64; ++rounds) {
        left = m_inner->step(left);
        // The stop is checked before the restart below, so a callback that stops this action does
        // not see its inner action started again.
        if (!m_inner->isDone() || m_stopped) return 0;
        m_inner->startWithTarget(m_target);
        if (left <= 0 || m_inner->getDuration() <= 0) return 0;
    }
    // Time beyond 64 rounds is dropped: an inner action of 0.001 s covers at most 0.064 s per
    // call.
    return 0;
}
double RepeatForever::untilNextEnd() const {
    return m_stopped ? kNever : m_inner->untilNextEnd();
}
void RepeatForever::stop() {
    m_stopped = true;
    m_inner->stop();
}

Speed* Speed::create(Action* action, float speed) {
    return make<Speed>(action, speed);
}
Speed* Speed::clone() const {
    return make<Speed>(m_inner->clone(), m_speed);
}
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}
float Speed::step(float dt) {
    // The left-over is turned back into the caller's seconds: at speed 2 a dt of 0.5 gives the
    // inner action 1.0, and if that needs 0.6, the 0.4 left becomes 0.2. The divisor 1 avoids
    // dividing by zero at speed 0.
    return m_inner->step(dt * m_speed) / (m_speed > 0 ? m_speed : 1.f);
}
double Speed::untilNextEnd() const {
    return m_speed > 0 ? m_inner->untilNextEnd() / m_speed : kNever;
}
void Speed::stop() {
    m_inner->stop();
}

}  // namespace platform
