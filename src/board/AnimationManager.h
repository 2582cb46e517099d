// AnimationManager: the effect player above the board. One call plays a one-shot effect by
// id at a point (a piece bursting, a blaster firing, ice breaking); each effect is a node of
// its own that removes itself 0.1 s after its animation completes. Nothing in the rules
// waits for an effect.
#pragma once

#include "platform/Scene.h"

class AnimationManager : public platform::Layer {
public:
    static AnimationManager* create();
    bool init() override;

    // Plays effect id at pos; with fromBoard, pos is in board units and is converted through
    // the board's position and scale. Unknown ids (and 14) play nothing.
    void playArmatureWithName(int id, platform::Vec2 pos, bool fromBoard);

    // Number of effects started so far (for tools and tests that follow what was shown).
    int getPlayedCount() const { return m_played; }
    int getLastEffectId() const { return m_lastId; }

private:
    platform::LayerColor* m_shade = nullptr;  // full-screen shade, kept transparent
    int m_played = 0;
    int m_lastId = 0;
};

extern AnimationManager* m_animManager;  // the live effect player, or none
