// Animation and particle nodes for the board, on the engine's armature and particle players.
#include "board/BoardArt.h"

#include "platform/Armature.h"
#include "platform/ParticleSystem.h"

namespace boardart {

// The speed is passed on as given: 0 is not read as "as made" here, unlike in the effect table of
// AnimationManager.
platform::Node* makeAnimation(const std::string& armature, const std::string& animation, float speed) {
    platform::Armature* a = platform::Armature::create(armature);
    a->getAnimation()->setSpeedScale(speed);
    a->getAnimation()->play(animation);
    return a;
}

// Works as makeAnimation does, but needs no animation name.
platform::Node* makeAnimationByIndex(const std::string& armature, int index, float speed) {
    platform::Armature* a = platform::Armature::create(armature);
    a->getAnimation()->setSpeedScale(speed);
    a->getAnimation()->playWithIndex(index);
    return a;
}

void playAnimation(platform::Node* view, const std::string& animation, float speed) {
    // The cast gives null for a null view as well as for a node of another type, so callers may
    // pass whatever view an element has.
    auto* a = dynamic_cast<platform::Armature*>(view);
    if (!a) return;
    a->getAnimation()->setSpeedScale(speed);
    a->getAnimation()->play(animation);
}

platform::Node* makeParticle(const std::string& file) {
    return platform::ParticleSystemQuad::create(file);
}

}  // namespace boardart
