// The director: the running scene, scene replacement with timed transitions, the design
// resolution and the frame loop. One frame (`step(dt)`) is: queued main-thread functions,
// scheduler, actions, transition progress, render, autorelease drain. On the virtual clock a
// step also advances the clock by dt, so "stepping the game" and "time passing" are one.
#pragma once

#include <memory>

#include "platform/ActionManager.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace platform {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedWidth, FixedHeight };

class Director {
    friend class SceneSnapshot;  // takes and puts back the frame count
public:
    static Director* getInstance();
    // Ends the running scene and forgets all actions, timers and listeners (tests, exit).
    static void reset();

    void runWithScene(Scene* scene);
    // Replaces at the next frame; a TransitionScene plays first. The incoming scene's
    // pictures and texts are made ready at once (preparePictures), in the frame of the
    // screen that is leaving, so the new screen's first frames cost no more than the others.
    void replaceScene(Scene* scene);
    // Makes the pictures and texts `node` would draw ready on the canvas at the sizes they
    // would be drawn at, drawing nothing; nothing without a canvas. A transition prepares
    // the scene it brings in.
    void preparePictures(Node* node);
    // The same for `node` as a child of `parent` would draw it, fully opaque, though it is not
    // on the screen yet (a picture a screen shows later, from a pool of its own).
    void preparePicturesUnder(Node* node, const Node* parent);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_running.get(); }

    // One frame of dt seconds.
    void step(float dt);
    // `frames` frames of 1/60 s.
    void stepFrames(int frames, float dt = 1.f / 60.f);
    unsigned long getTotalFrames() const { return m_frames; }
    float getDeltaTime() const { return m_lastDt; }
    double getElapsed() const { return m_elapsed; }  // seconds stepped since start

    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getWinSize() const { return m_designSize; }
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    Scheduler* getScheduler() { return m_clockTimers ? m_clockTimers : &m_scheduler; }
    ActionManager* getActionManager() { return m_clockActions ? m_clockActions : &m_actions; }
    // A clock of the caller's own (a board that plays a move unseen): until it is let go
    // (both none), the timers and actions that nodes start, stop, pause or look up are these,
    // which the caller steps, and the director's own neither see nor step any of it.
    void useClock(ActionManager* actions, Scheduler* timers) {
        m_clockActions = actions;
        m_clockTimers = timers;
    }
    bool onClockOfItsOwn() const { return m_clockActions != nullptr; }
    EventDispatcher* getEventDispatcher() { return &m_events; }

    // The canvas to render into each frame; none renders nothing (headless).
    void setCanvas(Canvas* canvas) { m_canvas = canvas; }
    Canvas* getCanvas() const { return m_canvas; }
    void render();  // draws the running scene once

    void end() { m_wantsExit = true; }  // the game asked to quit
    bool wantsExit() const { return m_wantsExit; }

private:
    Director() = default;
    void setNextScene();

    RefPtr<Scene> m_running, m_next;
    std::vector<RefPtr<Scene>> m_stack;
    Scheduler m_scheduler;
    ActionManager m_actions;
    ActionManager* m_clockActions = nullptr;  // a caller's clock in use (useClock), or none
    Scheduler* m_clockTimers = nullptr;
    EventDispatcher m_events;
    Canvas* m_canvas = nullptr;
    Size m_designSize{512, 911};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    unsigned long m_frames = 0;
    float m_lastDt = 0;
    double m_elapsed = 0;
    bool m_wantsExit = false;
};

}  // namespace platform
