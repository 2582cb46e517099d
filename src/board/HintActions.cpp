/*
 * Lends out sprites and actions from a small pool that keeps its own reference to each. The
 * constructor fills it; marker() finds a free sprite or falls back on keep(), pulse() looks up the
 * action paired with that sprite, and lean() retunes one of two prebuilt sequences. What is free
 * is read from the sprite's parent and the action manager, so nothing has to be handed back.
 */
#include "board/HintActions.h"

#include "platform/ActionManager.h"
#include "platform/Director.h"
#include "platform/Ease.h"

using namespace platform;

namespace {
// The markers a hint of a plain line of three to five uses, and an L or a T's corners.
struct KeptMarkers {
    const char* frame;
    int count;
};
constexpr KeptMarkers kKeptMarkers[] = {{"light.png", 4}, {"light2.png", 6}, {"light4.png", 6}};

bool running(const Action* action) {
    return Director::getInstance()->getActionManager()->isRunning(action);
}
}  // namespace

HintActions::HintActions() {
    int count = 0;
    for (const KeptMarkers& kept : kKeptMarkers) count += kept.count;
    m_markers.reserve(static_cast<size_t>(count));
    for (const KeptMarkers& kept : kKeptMarkers)
        for (int i = 0; i < kept.count; ++i) keep(kept.frame);
    m_leans[0] = makeLean();
    m_leans[1] = makeLean();
}

HintActions::Marker& HintActions::keep(const char* frame) {
    Marker m;
    m.frame = frame;
    m.sprite = Sprite::createWithSpriteFrameName(frame);
    m.pulse = RepeatForever::create(Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f)));
    m_markers.push_back(std::move(m));
    return m_markers.back();
}

bool HintActions::preparePictures(const Node* board) {
    Director* director = Director::getInstance();
    if (!director->getCanvas()) return false;
    // One free marker per frame name is enough, since the others of that name show the same
    // picture.
    for (const KeptMarkers& kept : kKeptMarkers) {
        for (Marker& m : m_markers) {
            if (m.frame != kept.frame || m.sprite->getParent()) continue;
            // Shown, a marker is set afresh (place, turn, opacity): these are only for the draw.
            m.sprite->setOpacity(255);
            m.sprite->setRotation(90.f);
            director->preparePicturesUnder(m.sprite.get(), board);
            m.sprite->setRotation(0.f);
            break;
        }
    }
    return true;
}

Sprite* HintActions::marker(const char* frame) {
    // A marker counts as taken only once it has a parent or its pulse runs, so add it to the board
    // before asking for the next, or the same sprite comes back.
    for (Marker& m : m_markers)
        if (m.frame == frame && !m.sprite->getParent() && !running(m.pulse.get())) return m.sprite.get();
    return keep(frame).sprite.get();
}

Action* HintActions::pulse(Sprite* marker) {
    for (Marker& m : m_markers)
        if (m.sprite.get() == marker) return m.pulse.get();
    return nullptr;
}

HintActions::Lean HintActions::makeLean() {
    Lean l;
    l.out = MoveBy::create(0.3f, Vec2());
    l.back = MoveBy::create(0.15f, Vec2());
    l.forth = MoveBy::create(0.15f, Vec2());
    l.home = MoveBy::create(0.3f, Vec2());
    l.squash = ScaleTo::create(0.3f, 1.f, 1.f);
    l.action = RepeatForever::create(Sequence::create(
        DelayTime::create(1.f), Spawn::create(l.out, EaseSineInOut(l.squash)), l.back, l.forth,
        Spawn::create(l.home, EaseSineInOut(ScaleTo::create(0.3f, 1.f, 1.f))), DelayTime::create(2.f)));
    return l;
}

Action* HintActions::lean(int which, bool sideBySide, float sign, float sx, float sy) {
    Lean& l = m_leans[which];
    // Retuning a running lean would change its moves midway, so the slot gets a fresh one.
    if (running(l.action.get())) l = makeLean();
    auto along = [sideBySide](float u) { return sideBySide ? Vec2(u, 0) : Vec2(0, u); };
    // The four moves sum to zero (15 - 5 + 5 - 15), so the piece ends each round where it began
    // and repeats do not drift.
    l.out->setDelta(along(sign * 15));
    l.back->setDelta(along(sign * -5));
    l.forth->setDelta(along(sign * 5));
    l.home->setDelta(along(sign * -15));
    l.squash->setScales(sx, sy);
    return l.action.get();
}
