// Scene: the root of what is on screen; Layer: a full-screen node that screens derive from.
#pragma once

#include "platform/Node.h"

namespace platform {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A full-screen (or sized) rectangle of one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Canvas& canvas, const DrawState& state) override;
    void setColor4B(Color4B c) {
        m_fill = c;
        m_opacity = c.a;
    }
    Color4B getColor4B() const { return m_fill; }
    LayerColor(Color4B color, Size size);

private:
    Color4B m_fill;
};

enum class TransitionKind { SlideInL, SlideInR, SlideInT, SlideInB, Fade, FlipX, FlipY };

// A scene that shows the outgoing scene giving way to the incoming one over a duration,
// then hands the screen to the incoming scene. Touches are not delivered meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(TransitionKind kind, float duration, Scene* incoming);
    Scene* getInScene() const { return m_in; }
    TransitionKind getKind() const { return m_kind; }
    float getDuration() const { return m_duration; }
    // Progress 0..1, advanced by the director.
    float getProgress() const { return m_duration <= 0 ? 1.f : static_cast<float>(m_elapsed / m_duration); }
    void setOutScene(Scene* out) { m_out = out; }
    Scene* getOutScene() const { return m_out; }
    void advance(float dt) { m_elapsed += dt; }
    bool finished() const { return m_elapsed >= m_duration - 1e-5; }
    void draw(Canvas& canvas, const DrawState& state) override;
    TransitionScene(TransitionKind kind, float duration, Scene* incoming);

private:
    TransitionKind m_kind;
    float m_duration;
    double m_elapsed = 0;
    RefPtr<Scene> m_in, m_out;
};

}  // namespace platform
