// Armature: timed stand-in for skeletal animations. See Armature.h for the contract.
#include "platform/Armature.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationDurations.h"

namespace platform {

namespace {

// Sixty frames of 1/60 s add up to a hair under one second in floats; an end reached
// within this margin counts as reached on that frame.
constexpr double kEndSlack = 1e-4;

}  // namespace

// [SECTION] ArmatureAnimation

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    start(name, AnimationDurations::getInstance()->animationIndex(m_owner->getArmatureName(), name), loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    start(AnimationDurations::getInstance()->animationName(m_owner->getArmatureName(), index), index, loop);
}

void ArmatureAnimation::start(const std::string& name, int index, int loop) {
    AnimationTiming timing =
        AnimationDurations::getInstance()->forAnimation(m_owner->getArmatureName(), name);
    m_movement = name;
    m_index = index;
    m_duration = timing.duration;
    m_loop = loop < 0 ? timing.loop : loop > 0;
    m_elapsed = 0;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    m_startPending = true;
}

void ArmatureAnimation::stop() {
    m_playing = false;
    m_startPending = false;
}

float ArmatureAnimation::getProgress() const {
    if (m_complete) return 1;
    if (m_duration <= 0) return 0;
    return float(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void ArmatureAnimation::update(float dt) {
    if (!m_playing || m_paused) return;
    // Events may remove the armature; keep it alive until this frame's work is done.
    RefPtr<Armature> keep(m_owner);
    if (m_startPending) {
        m_startPending = false;
        if (m_callback) m_callback(m_owner, MovementEventType::START, m_movement);
        if (!m_playing) return;  // the callback stopped or restarted it
    }
    m_elapsed += double(dt) * m_speed;
    if (m_elapsed + kEndSlack < m_duration) return;
    std::string movement = m_movement;
    if (m_loop) {
        // One event per frame is enough: a cycle shorter than a frame still reports once.
        m_elapsed = m_duration > 0 ? std::fmod(m_elapsed + kEndSlack, double(m_duration)) : 0;
        if (m_callback) m_callback(m_owner, MovementEventType::LOOP_COMPLETE, movement);
        return;
    }
    m_playing = false;
    m_complete = true;
    m_elapsed = m_duration;
    if (m_callback) m_callback(m_owner, MovementEventType::COMPLETE, movement);
}

// [SECTION] Armature

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(this)) {
    m_anchor = {0.5f, 0.5f};
}

Armature* Armature::create(const std::string& name) {
    auto* armature = createNode<Armature>();
    armature->m_armatureName = name;
    armature->setName(name);
    armature->setContentSize(AnimationDurations::getInstance()->sizeOf(name));
    return armature;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    m_animation->update(dt);
}

const std::string& Armature::effectKind() {
    const std::string& movement = m_animation->getCurrentMovementID();
    if (m_effectKind.empty() || m_effectMovement != movement) {
        m_effectMovement = movement;
        m_effectKind = m_armatureName + "/" + movement;
    }
    return m_effectKind;
}

void Armature::draw(Canvas& canvas, const DrawState& state) {
    if (m_animation->getCurrentMovementID().empty()) {
        // Nothing played yet: a character stands at rest, an effect shows nothing.
        if (AnimationDurations::getInstance()->showsAtRest(m_armatureName))
            canvas.drawEffect(effectKind(), 0, 0, m_contentSize, state);
        return;
    }
    canvas.drawEffect(effectKind(), std::max(0, m_animation->getCurrentMovementIndex()),
                      m_animation->getProgress(), m_contentSize, state);
}

// [SECTION] ArmatureDataManager

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (!isArmatureFileInfoLoaded(path)) m_files.push_back(path);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
}

bool ArmatureDataManager::isArmatureFileInfoLoaded(const std::string& path) const {
    return std::find(m_files.begin(), m_files.end(), path) != m_files.end();
}

}  // namespace platform
