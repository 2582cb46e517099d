/*
 * Draws short effects from plain circles, rings and polygons instead of stored animation frames.
 * effectLookFor turns an effect name into a shape and a base colour, and paintEffect draws that
 * shape for one moment of its run. Nothing is remembered between calls: each picture follows from
 * the look, the progress, the size and the draw state, so the same arguments give the same
 * picture. characterPictureFor is a separate lookup, giving a picture file for names that stand
 * for a figure and an empty string for the rest.
 */
#include "platform/SdlEffectPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/GemPalette.h"
#include "platform/SdlShapes.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDefaultRadius = 60;  // design units, for effects without a size

// Searching backwards from position 0 can match only at the very start, so a long name is not
// scanned through.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The clamp comes before the cast because a float outside 0 to 255 does not convert to Uint8
// reliably. The cast cuts off the fraction, so alpha 0.5 becomes 127.
SDL_Color colour(const EffectLook& look, float alpha, const DrawState& state) {
    return modulate(SDL_Color{look.r, look.g, look.b, Uint8(std::clamp(alpha, 0.f, 1.f) * 255)}, state);
}

// A small repeatable pseudo-random value in 0..1 for particle i of an effect.
float jitter(int i, int salt) {
    // The result depends on i and salt alone, so a particle keeps its place from frame to frame
    // without being stored. Using another salt for the same i gives a separate value, for instance
    // one for its phase and one for its sideways place. The modulo keeps the result below 1: the
    // largest is 0.999.
    unsigned h = unsigned(i) * 2654435761u ^ unsigned(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h % 1000) / 1000.f;
}

// Draws count kite-shaped shards evenly spaced around c, flying outward as t goes from 0 to 1.
// Their distance grows from 0.2 to 1.1 of radius while their size falls from 0.28 to 0.084 of it,
// and they fade out completely at the end. spin is the angle in radians that the whole ring turns
// during the run.
void shards(SdlShapes& s, Vec2 c, float radius, float t, const EffectLook& look, const DrawState& st,
            int count, float spin) {
    float reach = radius * (0.2f + 0.9f * t);
    float sizeNow = radius * 0.28f * (1 - t * 0.7f);
    for (int i = 0; i < count; ++i) {
        float a = 2 * kPi * i / count + spin * t;
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 p = c + dir * reach;
        Vec2 side{-dir.y, dir.x};
        // A shard's four corners on the stack: a frame of a cascade draws hundreds.
        const Vec2 corners[] = {p + dir * sizeNow, p + side * (sizeNow * 0.45f), p - dir * (sizeNow * 0.6f),
                                p - side * (sizeNow * 0.45f)};
        s.filledPolygon(corners, colour(look, 1 - t, st), st.world);
    }
}

}  // namespace

EffectLook effectLookFor(const std::string& fullKind) {
    // Particle names are handled before anything is cut at a slash, because they can hold a path:
    // cutting "particle:Sugary_glen/particle/water.plist" at its first slash would lose the word
    // that picks the colour.
    if (startsWith(fullKind, "particle:")) {
        const std::string& kind = fullKind;
        if (kind.find("fire") != std::string::npos) return {EffectShape::Particles, 255, 140, 30};
        if (kind.find("water") != std::string::npos) return {EffectShape::Particles, 80, 170, 255};
        return {EffectShape::Particles, 255, 250, 200};
    }
    // Armatures come as "name/animation"; the look follows the armature.
    const std::string kind = fullKind.substr(0, fullKind.find('/'));
    // The size test guards the read of the seventh character, which is the gem's colour number:
    // "jewel_2" gives colour 2.
    if (startsWith(kind, "jewel_") && kind.size() > 6 && kind[6] >= '0' && kind[6] <= '5') {
        Gem gem = gemColour(kind[6] - '0');
        return {EffectShape::Burst, gem.r, gem.g, gem.b};
    }
    struct Named {
        const char* name;
        EffectLook look;
    };
    static const Named kNamed[] = {
        {"TeXiao4", {EffectShape::Beam, 190, 240, 255}},
        {"bufxiaoguo2", {EffectShape::Blast, 255, 150, 40}},
        {"bufxiaoguo4", {EffectShape::Sparkle, 255, 235, 110}},
        {"starbaozha", {EffectShape::Sparkle, 255, 255, 150}},
        {"shengcheng", {EffectShape::Sparkle, 150, 255, 160}},
        {"dituguang", {EffectShape::Puff, 200, 160, 110}},
        {"icedonghua", {EffectShape::Shards, 190, 235, 255}},
        {"kuangbaozha", {EffectShape::Shards, 170, 170, 185}},
        {"boomzhadan", {EffectShape::Blast, 255, 80, 40}},
        {"bossdaji", {EffectShape::Blast, 255, 60, 90}},
        {"xuanzhuan", {EffectShape::Portal, 170, 90, 255}},
        {"water", {EffectShape::Particles, 80, 170, 255}},
    };
    // Names must match in full here, upper and lower case included, and a name not in the table
    // goes on to the rules below.
    for (const Named& n : kNamed) {
        if (kind == n.name) return n.look;
    }
    // "guaiwu7" to "guaiwu12" burst a monster of colour 0 to 5 when it is destroyed.
    if (startsWith(kind, "guaiwu") && kind.size() > 6) {
        // atoi gives 0 when no digits follow, which the range test turns away. "guaiwu10" gives 10
        // and so colour 3, while "guaiwu0" to "guaiwu5" are out of range and fall through to the
        // hashed colour.
        int n = std::atoi(kind.c_str() + 6);
        if (n >= 7 && n <= 12) {
            Gem gem = gemColour(n - 7);
            return {EffectShape::Puff, gem.r, gem.g, gem.b};
        }
    }
    // An FNV-1a hash of the name picks the colour, so a name keeps its colour from run to run. The
    // cast to uint8_t makes bytes above 127 hash alike whether char is signed or not. Each channel
    // lies between 80 and 255, which keeps the burst from being too dark to see.
    unsigned h = 2166136261u;
    for (char ch : kind) h = (h ^ unsigned(uint8_t(ch))) * 16777619u;
    return {EffectShape::Burst, Uint8(80 + h % 176), Uint8(80 + (h >> 8) % 176), Uint8(80 + (h >> 16) % 176)};
}

std::string characterPictureFor(const std::string& fullKind) {
    const std::string kind = fullKind.substr(0, fullKind.find('/'));
    // Exactly seven characters with a last digit of 0 to 5, so "guaiwu10" and "guaiwu7" are not
    // taken for a standing monster; effectLookFor gives those a puff.
    if (kind.size() == 7 && startsWith(kind, "guaiwu") && kind[6] >= '0' && kind[6] <= '5')
        return std::string("monster_") + kind[6] + ".png";
    // The burrowing monster's second view is its hit (dazed) state.
    if (kind == "dishu") return fullKind == "dishu/dishu_2" ? "mask_monster_hit.png" : "mask_monster.png";
    // The play screen's mascot (by mood), piggy bank and reshuffle bottle.
    if (kind == "girl") {
        // A bare "girl" has no slash, and a start one past its end would make substr throw. The
        // min holds the start at the end, which gives an empty movement and the ordinary picture.
        const std::string movement = fullKind.substr(std::min(fullKind.size(), kind.size() + 1));
        if (movement == "girl") return "Sugary_glen/game/mascot_cheer.png";
        if (movement == "girl_4") return "Sugary_glen/game/mascot_sad.png";
        return "Sugary_glen/game/mascot.png";
    }
    if (kind == "pig") return "Sugary_glen/game/piggy_bank.png";
    if (kind == "beizi") return "Sugary_glen/game/bottle.png";
    // The boss stands, flinches and falls as three pictures of its own.
    if (kind == "man") {
        if (fullKind == "man/man2") return "Sugary_glen/game/boss_hit.png";
        if (fullKind == "man/man3") return "Sugary_glen/game/boss_defeated.png";
        return "Sugary_glen/game/boss.png";
    }
    // The level map's balloon and page decorations stand in as pictures of their own.
    if (kind == "qiqiu") return "Sugary_glen/map/balloon.png";
    if (kind == "fangzi") return "Sugary_glen/map/house.png";
    if (kind == "dangao") return "Sugary_glen/map/cake.png";
    if (kind == "huoshan") return "Sugary_glen/map/volcano.png";
    if (kind == "taintianquan") return "Sugary_glen/map/rainbow.png";
    return {};
}

void paintEffect(SdlShapes& s, const std::string& kind, int variant, float progress, Size size,
                 const DrawState& state) {
    // Works the look out from the name on every call; a caller drawing the same effect repeatedly
    // can keep the look and use the other overload.
    paintEffect(s, effectLookFor(kind), variant, progress, size, state);
}

void paintEffect(SdlShapes& s, const EffectLook& look, int variant, float progress, Size size,
                 const DrawState& state) {
    float t = std::clamp(progress, 0.f, 1.f);
    // Both sides must exceed 1 to count as a size. A 100 by 40 node is drawn around (50, 20) with
    // radius 50; without a size the effect is centred on the node's origin with the default
    // radius.
    bool sized = size.width > 1 && size.height > 1;
    Vec2 c = sized ? Vec2(size.width / 2, size.height / 2) : Vec2();
    float radius = sized ? std::max(size.width, size.height) / 2 : kDefaultRadius;
    switch (look.shape) {
        case EffectShape::Burst:
            s.filledCircle(c, radius * (0.3f + 0.5f * t), colour(look, 0.5f * (1 - t), state), state.world);
            shards(s, c, radius, t, look, state, 8, 0.6f);
            break;
        case EffectShape::Beam: {
            // A column-high beam that narrows as it fades; the node's rotation turns it into a row.
            float half = radius * 0.45f * (1 - t * 0.8f);
            // Fixed rather than taken from radius, so the beam is 2000 units long however small
            // the node is.
            float reach = 1000;
            s.filledRect({c.x - half, c.y - reach, half * 2, reach * 2}, colour(look, 0.8f * (1 - t), state),
                         state.world);
            // A white core 0.35 times as wide as the beam, drawn second so that it lies on top.
            // Only the colour of this temporary look is used.
            s.filledRect({c.x - half * 0.35f, c.y - reach, half * 0.7f, reach * 2},
                         colour({look.shape, 255, 255, 255}, 1 - t, state), state.world);
            break;
        }
        case EffectShape::Blast:
            s.filledCircle(c, radius * (0.4f + 1.4f * t), colour(look, 0.55f * (1 - t), state), state.world,
                           32);
            // The ring starts outside the disc and outruns it: its inner edge goes from 0.5 to 2.1
            // of radius while the disc's edge goes from 0.4 to 1.8, so the two never overlap.
            s.ring(c, radius * (0.5f + 1.6f * t), radius * (0.7f + 1.8f * t), colour(look, 1 - t, state),
                   state.world, true);
            break;
        case EffectShape::Sparkle:
            shards(s, c, radius, t, look, state, 5, 2.0f);
            s.filledCircle(c, radius * 0.35f * (1 - t), colour({look.shape, 255, 255, 255}, 1 - t, state),
                           state.world);
            break;
        case EffectShape::Puff:
            for (int i = 0; i < 6; ++i) {
                // Adding less than one step to i keeps each puff inside its own sixth of the
                // circle, so they look uneven but never bunch together.
                float a = 2 * kPi * (i + jitter(i, 3)) / 6;
                Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * (radius * 0.7f * t);
                s.filledCircle(p, radius * (0.25f + 0.2f * t), colour(look, 0.7f * (1 - t), state),
                               state.world, 16);
            }
            break;
        case EffectShape::Shards:
            shards(s, c, radius * 1.2f, t, look, state, 10, 0.2f);
            s.ring(c, radius * 0.2f, radius * (0.3f + 0.6f * t), colour(look, 0.6f * (1 - t), state),
                   state.world, true);
            break;
        case EffectShape::Particles: {
            // Particles rise from the emitter and fade; the cycle repeats while it emits.
            for (int i = 0; i < 12; ++i) {
                // Three cycles fit into one run, each particle starting at its own offset: with
                // jitter 0.25, t 0.5 gives 1.75 and so phase 0.75. Since three is a whole number,
                // the phases at t 1 match those at t 0 and a repeated run shows no jump.
                float phase = std::fmod(t * 3 + jitter(i, 7), 1.f);
                Vec2 p = c + Vec2((jitter(i, 11) - 0.5f) * radius * 0.8f, phase * radius * 0.9f);
                // Subtracting from 1.2 rather than 1 keeps the dot's radius above zero even at the
                // end of its rise.
                s.filledCircle(p, radius * 0.08f * (1.2f - phase), colour(look, 1 - phase, state),
                               state.world, 8);
            }
            break;
        }
        case EffectShape::Portal: {
            // Two flattened rings turning against each other; the node's scale flattens them.
            float turn = 2 * kPi * t;
            // One run is one full turn, so the end meets the start when the effect loops. The
            // outer ring turns one way and the inner one the other.
            for (int ring = 0; ring < 2; ++ring) {
                for (int i = 0; i < 10; ++i) {
                    float a = 2 * kPi * i / 10 + (ring ? -turn : turn);
                    float rr = radius * (ring ? 0.6f : 0.9f);
                    Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * rr;
                    // Opacity climbs from 0.5 to 0.95 around the ring; ten equal dots would hardly
                    // show which way it turns.
                    s.filledCircle(p, radius * 0.12f, colour(look, 0.5f + 0.5f * float(i) / 10, state),
                                   state.world, 10);
                }
            }
            break;
        }
    }
    (void)variant;
}

}  // namespace platform
