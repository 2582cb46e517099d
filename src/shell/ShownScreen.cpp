/*
 * Picks the scene that counts as on screen, taking a transition's incoming scene for the
 * transition itself, and names it by the first known layer among its direct children.
 */
#include "shell/ShownScreen.h"

#include "platform/Director.h"
#include "platform/Scene.h"
#include "play/GameLayer.h"
#include "shell/HomeLayer.h"
#include "shell/LevelLayer.h"
#include "shell/LoadScene.h"

using namespace platform;

Scene* shownScene() {
    Scene* running = Director::getInstance()->getRunningScene();
    // With no running scene the cast of null gives null, so null is returned.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) return t->getInScene();
    return running;
}

const char* shownScreenName() {
    Scene* s = shownScene();
    if (!s) return "none";
    for (Node* child : s->getChildren()) {
        if (dynamic_cast<LoadScene*>(child)) return "loading";
        if (dynamic_cast<LevelLayer*>(child)) return "map";
        if (dynamic_cast<HomeLayer*>(child)) return "home";
        if (dynamic_cast<GameLayer*>(child)) return "play";
    }
    return "none";
}
