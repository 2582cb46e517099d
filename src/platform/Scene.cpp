#include "platform/Scene.h"

#include "platform/Director.h"

namespace platform {

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    return createNode<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor::LayerColor(Color4B color, Size size) : m_fill(color) {
    m_opacity = color.a;
    m_contentSize = size;
}

LayerColor* LayerColor::create(Color4B color) {
    return create(color, Director::getInstance()->getWinSize().width,
                  Director::getInstance()->getWinSize().height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* l = new LayerColor(color, {width, height});
    l->autorelease();
    return l;
}

void LayerColor::draw(Canvas& canvas, const DrawState& state) {
    // The fill's alpha is the node's opacity, which the canvas applies through the draw state;
    // giving it here too would square it (a shade of 150 would show as 88).
    Color4B c = m_fill;
    c.a = 255;
    canvas.drawRect({0, 0, m_contentSize.width, m_contentSize.height}, c, state);
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming)
    : m_kind(kind), m_duration(duration < 0 ? 0 : duration), m_in(incoming) {
    m_contentSize = Director::getInstance()->getWinSize();
}

TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* incoming) {
    if (!incoming) return nullptr;
    auto* t = new TransitionScene(kind, duration, incoming);
    t->autorelease();
    return t;
}

void TransitionScene::draw(Canvas& canvas, const DrawState& state) {
    // Both scenes are drawn here (they are not children): the outgoing one moves or fades
    // out while the incoming one moves or fades in.
    float p = std::min(1.f, getProgress());
    Size win = m_contentSize;
    DrawState outState = state, inState = state;
    switch (m_kind) {
        case TransitionKind::SlideInL:
            inState.world = state.world * Transform{1, 0, 0, 1, -win.width * (1 - p), 0};
            break;
        case TransitionKind::SlideInR:
            inState.world = state.world * Transform{1, 0, 0, 1, win.width * (1 - p), 0};
            break;
        case TransitionKind::SlideInT:
            inState.world = state.world * Transform{1, 0, 0, 1, 0, win.height * (1 - p)};
            break;
        case TransitionKind::SlideInB:
            inState.world = state.world * Transform{1, 0, 0, 1, 0, -win.height * (1 - p)};
            break;
        case TransitionKind::Fade:
            outState.opacity = static_cast<uint8_t>(255 * std::max(0.f, 1 - 2 * p));
            inState.opacity = static_cast<uint8_t>(255 * std::max(0.f, 2 * p - 1));
            break;
        case TransitionKind::FlipX:
        case TransitionKind::FlipY: {
            // First half: the old scene folds to a line; second half: the new one unfolds.
            bool x = m_kind == TransitionKind::FlipX;
            float k = p < 0.5f ? 1 - 2 * p : 2 * p - 1;
            float cx = win.width / 2, cy = win.height / 2;
            Transform squash =
                x ? Transform{k, 0, 0, 1, cx * (1 - k), 0} : Transform{1, 0, 0, k, 0, cy * (1 - k)};
            (p < 0.5f ? outState : inState).world = state.world * squash;
            if (p < 0.5f)
                inState.opacity = 0;
            else
                outState.opacity = 0;
            break;
        }
    }
    if (m_out && outState.opacity > 0) m_out->visit(canvas, outState);
    if (m_in && inState.opacity > 0) m_in->visit(canvas, inState);
}

}  // namespace platform
