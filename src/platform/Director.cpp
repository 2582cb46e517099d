#include "platform/Director.h"

#include <cassert>

#include "platform/Clock.h"

namespace platform {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach the scheduler.
    static Director* director = new Director();
    return director;
}

void Director::reset() {
    Director* d = getInstance();
    if (d->m_running) d->m_running->onExit();
    if (d->m_running) d->m_running->cleanup();
    d->m_running.reset();
    d->m_next.reset();
    for (auto& s : d->m_stack) s->cleanup();
    d->m_stack.clear();
    d->m_actions.removeAllActions();
    d->m_scheduler.unscheduleAll();
    d->m_events.removeAllEventListeners();
    d->m_events.setEnabled(true);
    AutoreleasePool::drain();
    d->m_frames = 0;
    d->m_elapsed = 0;
    d->m_wantsExit = false;
}

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene of no scene");
    assert(!m_running && "a scene is already running; use replaceScene");
    if (!scene) return;
    m_running = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_running) {
        runWithScene(scene);
        return;
    }
    m_next = scene;
    preparePictures(scene);
}

void Director::preparePictures(Node* node) {
    if (!m_canvas || !node) return;
    if (auto* t = dynamic_cast<TransitionScene*>(node)) node = t->getInScene();
    if (!node) return;
    m_canvas->setPreparing(true);
    node->visit(*m_canvas, DrawState{});
    m_canvas->setPreparing(false);
}

void Director::preparePicturesUnder(Node* node, const Node* parent) {
    if (!m_canvas || !node || !parent) return;
    DrawState state;
    state.world = parent->getNodeToWorldTransform();
    m_canvas->setPreparing(true);
    node->visit(*m_canvas, state);
    m_canvas->setPreparing(false);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (m_running) {
        m_running->onExit();
        m_stack.push_back(m_running);
    }
    m_running = scene;
    scene->onEnter();
}

void Director::popScene() {
    if (m_stack.empty()) return;
    RefPtr<Scene> previous = m_stack.back();
    m_stack.pop_back();
    if (m_running) {
        m_running->onExit();
        m_running->cleanup();
    }
    m_running = previous;
    m_running->onEnter();
}

void Director::setNextScene() {
    RefPtr<Scene> next = m_next;
    m_next.reset();
    RefPtr<Scene> outgoing = m_running;
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    auto* finishing = dynamic_cast<TransitionScene*>(outgoing.get());
    if (finishing && finishing->getInScene() != next.get()) {
        // Another scene cuts a running transition short: the scene it was leaving goes now
        // (nothing else would ever stop its timers), the one it was bringing in never
        // arrives, and touches come back unless a new transition takes them again.
        Scene* arriving = transition ? transition->getInScene() : next.get();
        if (RefPtr<Scene> old = finishing->getOutScene()) {
            finishing->setOutScene(nullptr);
            if (old.get() != arriving) {  // going back to it keeps it as it is
                old->onExit();
                old->cleanup();
            }
        }
        if (Scene* in = finishing->getInScene(); in && in != arriving) in->cleanup();
        m_events.setEnabled(true);
        finishing = nullptr;
    }
    if (transition) {
        // The outgoing scene stays alive (and drawn) until the transition ends.
        transition->setOutScene(outgoing);
        m_events.setEnabled(false);
    } else if (outgoing && !(finishing && finishing->getInScene() == next.get())) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    m_running = next;
    if (finishing && finishing->getInScene() == next.get()) {
        // The transition hands over: the scene it showed coming in now runs on its own.
        Scene* old = finishing->getOutScene();
        if (old) {
            old->onExit();
            old->cleanup();
        }
        finishing->setOutScene(nullptr);
        finishing->onExit();
        m_events.setEnabled(true);
        next->onEnter();
    } else if (transition) {
        transition->onEnter();
    } else {
        next->onEnter();
    }
}

void Director::step(float dt) {
    assert(!m_clockActions && "a clock of a caller's own is in use; let it go before stepping the scene");
    if (dt < 0) dt = 0;
    ++m_frames;
    m_lastDt = dt;
    m_elapsed += dt;
    Clock::advance(dt);
    if (m_next) setNextScene();
    m_scheduler.update(dt);
    m_actions.update(dt);
    if (auto* t = dynamic_cast<TransitionScene*>(m_running.get())) {
        t->advance(dt);
        // A scene asked for during this frame wins over the hand-over (it cuts the transition).
        if (t->finished() && !m_next) m_next = t->getInScene();
    }
    render();
    AutoreleasePool::drain();
}

void Director::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) step(dt);
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    m_designSize = {w, h};
    m_policy = policy;
}

void Director::render() {
    if (!m_canvas || !m_running) return;
    m_running->visit(*m_canvas, DrawState{});
}

}  // namespace platform
