// GameTagert: the target intro shown before play: a shaded screen and a panel with the
// level's target icons (and, in normal mode, the amounts needed) that slides in, waits and
// slides out. 1.5 s after it opens it tells the play screen that play may start.
#pragma once

#include "platform/Scene.h"

class GameLayer;

class GameTagert : public platform::Layer {
public:
    static GameTagert* create(GameLayer* screen);

private:
    bool initWith(GameLayer* screen);
};
