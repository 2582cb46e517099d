// Armature: a skeletal-animation node stood in for by a procedural effect. It is made by
// name ("guaiwu0", "dishu", "TeXiao4") and plays one named or numbered animation at a time
// for the duration the timing table gives it (AnimationDurations), scaled by the speed.
// Time runs on the director's scheduler while the armature is in the running scene, so
// stepping the headless clock frame by frame is all a test needs.
//
// Movement events go to one callback: START on the first frame of a play, COMPLETE on the
// frame a one-shot animation reaches its end (it then stops and stays on its last frame),
// LOOP_COMPLETE each time a looping one wraps (a looping animation never completes).
// Drawing asks the canvas for the effect "armature/animation" with its progress 0..1.
//
// ArmatureDataManager only records which animation files were announced; it never fails,
// since the animations themselves need no file here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace platform {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

using MovementEventCallback =
    std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature* owner) : m_owner(owner) {}

    // Starts an animation from its beginning. `durationTo` (the blend time into it) is
    // accepted and ignored. `loop`: −1 as the table says, 0 once, above 0 for ever.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    // The index-th animation of the armature (see AnimationDurations::animationName).
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();  // ends the play; no event
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    void setSpeedScale(float scale) { m_speed = scale < 0 ? 0 : scale; }  // 2 runs twice as fast
    float getSpeedScale() const { return m_speed; }
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isComplete() const { return m_complete; }
    bool isLooping() const { return m_loop; }
    const std::string& getCurrentMovementID() const { return m_movement; }
    int getCurrentMovementIndex() const { return m_index; }
    float getDuration() const { return m_duration; }  // seconds at speed 1
    // 0..1 through the current run (a looping one wraps); 1 once complete.
    float getProgress() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { m_callback = std::move(callback); }

    // Advances by one frame's time; the armature calls it from its update.
    void update(float dt);

private:
    void start(const std::string& name, int index, int loop);

    Armature* m_owner;
    std::string m_movement;
    int m_index = -1;
    float m_duration = 0;
    double m_elapsed = 0;  // seconds into the current cycle, after speed
    float m_speed = 1;
    bool m_loop = false, m_playing = false, m_paused = false, m_complete = false;
    bool m_startPending = false;  // START goes out on the first frame of the play
    MovementEventCallback m_callback;
};

class Armature : public Node {
    friend class SceneSnapshot;  // takes and puts back the looks
public:
    // An armature of that name; never none (the stand-in needs no data).
    static Armature* create(const std::string& name);

    const std::string& getArmatureName() const { return m_armatureName; }
    ArmatureAnimation* getAnimation() const { return m_animation.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const DrawState& state) override;

    Armature();

private:
    // "name/movement", the effect the canvas draws; made again only when the movement changes.
    const std::string& effectKind();

    std::string m_armatureName;
    std::string m_effectKind, m_effectMovement;
    std::unique_ptr<ArmatureAnimation> m_animation;
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Records an animation file as loaded; a missing file is fine.
    void addArmatureFileInfo(const std::string& path);
    void removeArmatureFileInfo(const std::string& path);
    bool isArmatureFileInfoLoaded(const std::string& path) const;
    const std::vector<std::string>& getLoadedFiles() const { return m_files; }
    void clear() { m_files.clear(); }

private:
    std::vector<std::string> m_files;
};

}  // namespace platform
