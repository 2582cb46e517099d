// ParticleSystemQuad: a particle effect stood in for by a procedural one. It is made from a
// particle file name and emits for that effect's duration: the file's own "duration" key
// when a real particle file exists, else the timing table's entry (AnimationDurations),
// else the table's default; −1 emits for ever. Making one never fails, file or not.
//
// Time runs on the director's scheduler while the system is in the running scene. When the
// duration is reached (or stopSystem is called) it stops emitting; with auto-remove on it
// then leaves its parent on that frame. Drawing asks the canvas for the effect
// "particle:<file>" while it emits.
#pragma once

#include <string>

#include "platform/Node.h"

namespace platform {

class ParticleSystemQuad : public Node {
    friend class SceneSnapshot;  // takes and puts back the looks
public:
    static constexpr float DURATION_INFINITY = -1;

    static ParticleSystemQuad* create(const std::string& plistFile);

    const std::string& getFile() const { return m_file; }
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getElapsed() const { return float(m_elapsed); }
    bool isActive() const { return m_active; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void stopSystem();   // stops emitting (and removes when auto-remove)
    void resetSystem();  // emits again from the start

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const DrawState& state) override;

    ParticleSystemQuad() { m_anchor = {0.5f, 0.5f}; }

private:
    void finish();

    std::string m_file;
    float m_duration = DURATION_INFINITY;
    double m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

// The "duration" of a particle file (a plist dictionary); false when the file is missing,
// unreadable or has no such key.
bool readParticleFileDuration(const std::string& plistFile, float& duration);

}  // namespace platform
