// Timed actions. An action runs on one target node from the frame after it is started;
// each frame the action manager steps it with that frame's time. Durations are seconds; a
// zero duration finishes on the first step. A sequence hands the time left over by a
// finished step to the next one, so callbacks fire on the frame their delays add up to.
// A running action holds its target, so a callback never finds its node freed.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace platform {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds; returns the time left over past the end (0 while running).
    virtual float step(float dt) = 0;
    virtual Action* clone() const = 0;
    // Seconds until this action or a part of it next ends (a callback may fire then): a step
    // shorter than that changes nothing but the looks. 0: it may end on any step (the answer
    // of an action that cannot tell); infinity: it never ends.
    virtual double untilNextEnd() const { return 0; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

// An action with a fixed duration; `update(t)` receives progress 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    float step(float dt) override;
    virtual void update(float t) = 0;
    FiniteTimeAction* clone() const override = 0;
    // The end of the whole duration; never for an action whose end is quiet (nothing can
    // happen when it ends: nothing follows it but the next part of what holds it).
    double untilNextEnd() const override;
    virtual double remaining() const;  // seconds of its duration left; 0 once done
    // Its end changes only the looks (a move, a scale, a fade, a wait): a sequence may hand on
    // to the next part within a step without anything happening.
    virtual bool endsQuietly() const { return false; }
    // For an action kept to be started again: seconds, negative as 0. Not while it runs; a
    // sequence holding it takes the change at retime().
    void setDuration(float duration) { m_duration = duration < 0 ? 0 : duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    float m_duration;
    double m_elapsed = 0;
    bool m_done = false;
};

using ActionInterval = FiniteTimeAction;

// [SECTION] Instant actions
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CallFunc* clone() const override;
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), m_fn(std::move(fn)) {}

private:
    std::function<void()> m_fn;
    bool m_called = false;
};

// Calls back with the target node.
class CallFuncN : public FiniteTimeAction {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CallFuncN* clone() const override;
    explicit CallFuncN(std::function<void(Node*)> fn) : FiniteTimeAction(0), m_fn(std::move(fn)) {}

private:
    std::function<void(Node*)> m_fn;
    bool m_called = false;
};

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    Show() : FiniteTimeAction(0) {}
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    Hide() : FiniteTimeAction(0) {}
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RemoveSelf* clone() const override { return create(m_cleanup); }
    explicit RemoveSelf(bool cleanup) : FiniteTimeAction(0), m_cleanup(cleanup) {}

private:
    bool m_cleanup;
    bool m_removed = false;
};

class Place : public FiniteTimeAction {
public:
    static Place* create(Vec2 p);
    void update(float t) override;
    Place* clone() const override { return create(m_pos); }
    explicit Place(Vec2 p) : FiniteTimeAction(0), m_pos(p) {}

private:
    Vec2 m_pos;
};

// [SECTION] Interval actions
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
    bool endsQuietly() const override { return true; }
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(m_duration, m_to); }
    bool endsQuietly() const override { return true; }
    MoveTo(float d, Vec2 to) : FiniteTimeAction(d), m_to(to) {}
    void setDestination(Vec2 to) { m_to = to; }  // kept to be started again; not while it runs

protected:
    Vec2 m_to, m_from;
};

// Moves stack: a MoveBy adds its share to wherever the node is now, so two MoveBys (or a
// MoveBy and a JumpBy) run together add up.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(m_duration, m_delta); }
    bool endsQuietly() const override { return true; }
    MoveBy(float d, Vec2 delta) : FiniteTimeAction(d), m_delta(delta) {}
    void setDelta(Vec2 delta) { m_delta = delta; }  // kept to be started again; not while it runs

protected:
    Vec2 m_delta, m_from, m_previous;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(m_duration, m_toX, m_toY); }
    bool endsQuietly() const override { return true; }
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), m_toX(sx), m_toY(sy) {}
    // Kept to be started again; not while it runs.
    void setScales(float sx, float sy) {
        m_toX = sx;
        m_toY = sy;
    }

protected:
    float m_toX, m_toY, m_fromX = 1, m_fromY = 1;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override { return create(m_duration, m_byX, m_byY); }
    bool endsQuietly() const override { return true; }
    ScaleBy(float d, float sx, float sy) : FiniteTimeAction(d), m_byX(sx), m_byY(sy) {}

protected:
    float m_byX, m_byY, m_fromX = 1, m_fromY = 1;
};

class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(m_duration, m_to); }
    bool endsQuietly() const override { return true; }
    RotateTo(float d, float deg) : FiniteTimeAction(d), m_to(deg) {}

protected:
    float m_to, m_from = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(m_duration, m_by); }
    bool endsQuietly() const override { return true; }
    RotateBy(float d, float deg) : FiniteTimeAction(d), m_by(deg) {}

protected:
    float m_by, m_from = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(m_duration, m_to); }
    bool endsQuietly() const override { return true; }
    FadeTo(float d, uint8_t o) : FiniteTimeAction(d), m_to(o) {}

protected:
    uint8_t m_to, m_from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(m_duration); }
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(m_duration); }
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Toggles visibility `blinks` times over the duration; restores the visibility at the end.
class Blink : public FiniteTimeAction {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(m_duration, m_blinks); }
    Blink(float d, int b) : FiniteTimeAction(d), m_blinks(b) {}

private:
    int m_blinks;
    bool m_originalVisible = true;
};

struct BezierConfig {
    Vec2 controlPoint_1, controlPoint_2, endPosition;
};

// Cubic Bézier path; the "By" form is relative to the start, the "To" form absolute.
class BezierBy : public FiniteTimeAction {
public:
    static BezierBy* create(float duration, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(m_duration, m_config); }
    bool endsQuietly() const override { return true; }
    BezierBy(float d, const BezierConfig& c) : FiniteTimeAction(d), m_config(c) {}

protected:
    BezierConfig m_config;
    Vec2 m_start;
    bool m_absolute = false;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& c);
    BezierTo* clone() const override { return create(m_duration, m_config); }
    BezierTo(float d, const BezierConfig& c) : BezierBy(d, c) { m_absolute = true; }
};

// Jumps along a parabola `jumps` times while moving by delta.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(m_duration, m_delta, m_height, m_jumps); }
    bool endsQuietly() const override { return true; }
    JumpBy(float d, Vec2 delta, float h, int j)
        : FiniteTimeAction(d), m_delta(delta), m_height(h), m_jumps(j) {}

private:
    Vec2 m_delta, m_from;
    float m_height;
    int m_jumps;
};

// [SECTION] Composition
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, rest...});
    }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    double untilNextEnd() const override;
    double remaining() const override;
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    // Takes the durations of its actions again after one of them was changed (not while the
    // sequence runs).
    void retime();

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    size_t m_current = 0;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, rest...});
    }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    double untilNextEnd() const override;
    double remaining() const override;
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

private:
    // Which actions have finished, one bit each, so a spawn needs no list of its own; an action
    // past the 64th is asked whether it is done instead (a done action steps as a no-op).
    bool finished(size_t i) const { return i < 64 ? (m_finished >> i) & 1 : m_actions[i]->isDone(); }
    void markFinished(size_t i) {
        if (i < 64) m_finished |= uint64_t(1) << i;
    }

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    uint64_t m_finished = 0;
};

// Runs its action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    double untilNextEnd() const override;
    double remaining() const override;
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times, m_count = 0;
};

// Runs its action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;
    RepeatForever* clone() const override;
    double untilNextEnd() const override;
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

private:
    RefPtr<FiniteTimeAction> m_inner;
    bool m_stopped = false;  // stopped from inside a round: no further round starts
};

// Runs its action at a multiple of normal speed.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return m_inner->isDone(); }
    float step(float dt) override;
    Speed* clone() const override;
    double untilNextEnd() const override;
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    Speed(Action* action, float speed) : m_inner(action), m_speed(speed) {}

private:
    RefPtr<Action> m_inner;
    float m_speed;
};

}  // namespace platform
