// What the player sees of a play, read from the running scene: whether an element is drawn,
// and whether the time bomb's explosion (effect 24, the big "boomzhadan") is on the screen.
#pragma once

#include <functional>

#include "platform/Armature.h"
#include "platform/Director.h"
#include "platform/Node.h"

namespace playtest {

// In the running scene, itself and every parent visible (a monster's own picture is transparent;
// its views are its children).
inline bool drawnOnScreen(const platform::Node* n) {
    if (!n || !n->isVisibleOnScreen()) return false;
    const platform::Node* top = n;
    while (top->getParent()) top = top->getParent();
    return top == platform::Director::getInstance()->getRunningScene();
}

inline bool showsBombExplosion() {
    bool found = false;
    std::function<void(platform::Node*)> walk = [&](platform::Node* node) {
        if (auto* a = dynamic_cast<platform::Armature*>(node);
            a && a->getArmatureName() == "boomzhadan" && a->getScaleX() > 2.5f && a->isVisibleOnScreen())
            found = true;
        for (platform::Node* child : node->getChildren()) walk(child);
    };
    if (platform::Node* scene = platform::Director::getInstance()->getRunningScene()) walk(scene);
    return found;
}

}  // namespace playtest
