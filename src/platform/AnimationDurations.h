// AnimationDurations: how long each skeletal animation and particle effect runs, and whether
// it loops, from the small table "Sugary_glen/animations/durations.json" in the assets. The
// game has no animation files of its own, so this table is what decides when an effect
// reports completion. An entry "armature/animation" overrides "armature", which overrides
// the table's "default"; anything absent from the table gets the default (1 s, once). The
// table is read on first use; a missing or broken table logs one line and leaves defaults.
//
// Format: {"default": {"duration": 1.0, "loop": false},
//          "armatures": {"name": {"duration": s, "loop": b, "animations": ["a", ...],
//                                 "size": [w, h], "rest": b}, "name/animation": {...}},
//          "particles": {"file.plist": {"duration": s}}}   (duration −1: forever)
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

struct AnimationTiming {
    float duration = 1.0f;  // seconds at speed 1; −1 for a particle effect that never ends
    bool loop = false;
    bool fromTable = false;  // false when the default stood in
};

class AnimationDurations {
public:
    static constexpr const char* kTableFile = "Sugary_glen/animations/durations.json";

    static AnimationDurations* getInstance();

    // Replaces the table with JSON text; on a parse error keeps defaults only and says why.
    bool loadFromString(const std::string& json, std::string& error);
    // Forgets the table; the next lookup reads kTableFile again (for tests and asset reloads).
    void reset();

    AnimationTiming forAnimation(const std::string& armature, const std::string& animation);
    AnimationTiming forParticle(const std::string& file);
    // Name of the armature's index-th animation: the table's "animations" list, or
    // "Animation<index + 1>" (the editor's default names) when the table has none.
    std::string animationName(const std::string& armature, int index);
    // Index of a named animation in the armature's list, or −1.
    int animationIndex(const std::string& armature, const std::string& animation);
    // The content size the table gives the armature; 0 by 0 when absent.
    Size sizeOf(const std::string& armature);
    // Whether the armature shows its figure before any animation is played (a character
    // standing at rest) rather than nothing (an effect waiting to burst): "rest": true.
    bool showsAtRest(const std::string& armature);

private:
    struct Entry {
        bool hasDuration = false, hasLoop = false;
        float duration = 0;
        bool loop = false;
        std::vector<std::string> animations;
        Size size;
        bool rest = false;
    };
    void ensureLoaded();
    const Entry* find(const std::unordered_map<std::string, Entry>& table, const std::string& key) const;

    bool m_loaded = false;
    AnimationTiming m_default;
    std::unordered_map<std::string, Entry> m_armatures;
    std::unordered_map<std::string, Entry> m_particles;
};

}  // namespace platform
