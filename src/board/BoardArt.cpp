// Animation and particle nodes for the board. Until the armature and particle players exist
// these are plain named nodes, which keeps every position, depth and visibility rule in place.
#include "board/BoardArt.h"

namespace boardart {

platform::Node* makeAnimation(const std::string& armature, const std::string& animation, float) {
    platform::Node* n = platform::Node::create();
    n->setName(armature + ":" + animation);
    return n;
}

platform::Node* makeAnimationByIndex(const std::string& armature, int index, float) {
    platform::Node* n = platform::Node::create();
    n->setName(armature + ":" + std::to_string(index));
    return n;
}

void playAnimation(platform::Node*, const std::string&, float) {}

platform::Node* makeParticle(const std::string& file) {
    platform::Node* n = platform::Node::create();
    n->setName(file);
    return n;
}

}  // namespace boardart
