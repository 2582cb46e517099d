// The board's few calls into skeletal animations and particle effects, kept in one place:
// monster and vine views, the portal swirl, the time-bomb fuse and the water splash.
// They only decorate; nothing in the rules waits for them.
#pragma once

#include <string>

#include "platform/Node.h"

namespace boardart {

// An animation node of the named armature playing the named animation (looping ones loop).
platform::Node* makeAnimation(const std::string& armature, const std::string& animation, float speed);
// The same playing the armature's animation number index.
platform::Node* makeAnimationByIndex(const std::string& armature, int index, float speed);
// Starts another animation on a node made above (nothing for other nodes).
void playAnimation(platform::Node* view, const std::string& animation, float speed);
// A particle effect from a particle file.
platform::Node* makeParticle(const std::string& file);

}  // namespace boardart
