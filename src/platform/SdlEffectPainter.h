// SdlEffectPainter: the procedural stand-ins for the game's skeletal animations and particle
// systems. Each effect name gets a look (a burst of shards, a blast beam, an expanding ring,
// rising particles, the spinning portal) and a colour, drawn at `progress` (0..1) through its
// run, so a burst fades as it ends and a looping portal turns for ever. Nothing waits on it.
#pragma once

#include <string>

#include "platform/Canvas.h"

namespace platform {

class SdlShapes;

enum class EffectShape { Burst, Beam, Blast, Sparkle, Puff, Shards, Particles, Portal };

struct EffectLook {
    EffectShape shape = EffectShape::Burst;
    uint8_t r = 255, g = 255, b = 255;
};

// The look for an armature ("jewel_2", "TeXiao4/0", "xuanzhuan/run": the part before '/')
// or a particle stand-in ("particle:Sugary_glen/particle/water.plist"). Unknown names get a burst whose
// colour follows from the name, so two different unknown effects still look different.
EffectLook effectLookFor(const std::string& kind);

// Draws the effect centred in its `size` (node space; a default extent when size is empty).
// The picture an armature stands for when it is a character rather than a burst: a
// monster's views ("guaiwu0" to "guaiwu5") show the monster, the burrowing monster ("dishu")
// its mound (dazed in its hit view, "dishu_2"). "" for every other armature.
std::string characterPictureFor(const std::string& kind);

void paintEffect(SdlShapes& shapes, const std::string& kind, int variant, float progress, Size size,
                 const DrawState& state);
// The same with the look already worked out (a painter that keeps looks per effect name).
void paintEffect(SdlShapes& shapes, const EffectLook& look, int variant, float progress, Size size,
                 const DrawState& state);

}  // namespace platform
