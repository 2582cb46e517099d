// ParticleSystemQuad: timed stand-in for particle effects. See ParticleSystem.h.
#include "platform/ParticleSystem.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

#include "platform/AnimationDurations.h"
#include "platform/FileUtils.h"

namespace platform {

namespace {

// An end reached within this margin counts as reached on that frame (float frame sums).
constexpr double kEndSlack = 1e-4;

}  // namespace

// Looks only at keys directly inside the top dictionary, so a "duration" nested deeper is not
// found. The output argument is written only on success; on false the caller's value is untouched.
bool readParticleFileDuration(const std::string& plistFile, float& duration) {
    auto text = FileUtils::getInstance()->getStringFromFile(plistFile);
    if (!text) return false;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) return false;
    // A plist dictionary is <key>name</key> followed by its value element.
    for (auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* name = key->GetText();
        if (!name || std::string(name) != "duration") continue;
        // The value is whichever element follows the key, whatever its type tag.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        const char* number = value ? value->GetText() : nullptr;
        if (!number) return false;
        char* end = nullptr;
        double d = std::strtod(number, &end);
        // No leading number, infinity and NaN are refused, while trailing text is tolerated:
        // "1.5s" reads as 1.5.
        if (end == number || !std::isfinite(d)) return false;
        duration = float(d);
        return true;
    }
    return false;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = createNode<ParticleSystemQuad>();
    system->m_file = plistFile;
    float duration = 0;
    system->m_duration = readParticleFileDuration(plistFile, duration)
                             ? duration
                             : AnimationDurations::getInstance()->forParticle(plistFile).duration;
    // Every negative duration becomes the one endless value: −3 turns into −1.
    if (system->m_duration < 0) system->m_duration = DURATION_INFINITY;
    return system;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Only clears the flag; removal waits for the next update(), which calls finish().
void ParticleSystemQuad::stopSystem() {
    m_active = false;
}

void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
}

void ParticleSystemQuad::update(float dt) {
    if (m_active) {
        m_elapsed += dt;
        // With a duration of 0.5, an elapsed 0.49995 already ends the run. Zero ends on the first
        // update; a negative duration skips the test.
        if (m_duration >= 0 && m_elapsed + kEndSlack >= m_duration) m_active = false;
    }
    // Checked on every update while stopped, so auto-remove switched on late still takes effect.
    if (!m_active) finish();
}

void ParticleSystemQuad::finish() {
    // Leaving the parent can drop the last reference and free this object, so no member may be
    // touched afterwards.
    if (m_autoRemove && getParent()) removeFromParentAndCleanup(true);
}

// Progress is 0.25 at 0.5 s of a 2 s run, and also at 2.25 s of an endless one. Zero duration
// takes the endless branch, which avoids dividing by zero.
void ParticleSystemQuad::draw(Canvas& canvas, const DrawState& state) {
    if (!m_active) return;
    // A timed system fades through its run; an endless one cycles once a second.
    float progress = m_duration > 0 ? float(m_elapsed / m_duration) : float(std::fmod(m_elapsed, 1.0));
    canvas.drawEffect("particle:" + m_file, 0, progress, m_contentSize, state);
}

}  // namespace platform
