// CSLoader and ActionTimeline: the game's UI layouts. A layout name the screens use (for
// example "signLayer.csb") resolves through FileUtils to ONE JSON file of ours, the name
// with ".json" added ("signLayer.csb.json", found in "csb_ui_glen" once that search path is
// added). The file describes a node tree of platform::ui kinds and, optionally, an opening
// timeline; assets/csb_ui_glen/README.md gives the format.
//
// createNode builds the whole tree or nothing: a missing file, malformed JSON, an unknown
// node kind or a field of the wrong type gives none and one log line naming the file, the
// node and the problem. Lookups by name then go one level at a time (getChildByName).
//
// A timeline animates named nodes of the tree (position, scale, rotation, opacity,
// visibility) with keys on frames at 60 frames a second. Run it on the layout's root, then
// pick the frames to play: root->runAction(timeline); timeline->gotoFrameAndPlay(0, false).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Node.h"

namespace platform {

class ActionTimeline : public Action {
public:
    static constexpr float FRAMES_PER_SECOND = 60;

    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };
    enum class Ease { LINEAR, SINE_IN, SINE_OUT, SINE_IN_OUT, BACK_OUT, STEP };
    struct Key {
        int frame = 0;
        float x = 0, y = 0;        // y is used by position and two-axis scale
        Ease ease = Ease::LINEAR;  // how the value travels from this key to the next
    };
    struct Track {
        std::string nodePath;  // names from the root, "/"-separated; "" is the root
        Property property = Property::POSITION;
        std::vector<Key> keys;  // by ascending frame
    };
    struct AnimationInfo {
        std::string name;
        int startIndex = 0, endIndex = 0;
    };

    static ActionTimeline* create();

    void setDuration(int frames) { m_duration = frames < 0 ? 0 : frames; }
    int getDuration() const { return m_duration; }  // in frames
    void addTrack(Track track);
    const std::vector<Track>& getTracks() const { return m_tracks; }
    void addAnimationInfo(const AnimationInfo& info) { m_animations.push_back(info); }
    bool IsAnimationInfoExists(const std::string& name) const;
    AnimationInfo getAnimationInfo(const std::string& name) const;

    // Plays from `start` to the last frame, looping (as the editor's runtime does).
    void gotoFrameAndPlay(int start) { gotoFrameAndPlay(start, true); }
    void gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, m_duration, loop); }
    // Plays frames start..end; reaching `end` calls the last-frame callback, then either
    // stops there or (looping) starts again at `start`.
    void gotoFrameAndPlay(int start, int end, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays a named range; false (and nothing changes) when the name is unknown.
    bool play(const std::string& animationName, bool loop);
    void pause() { m_playing = false; }
    void resume() { m_playing = m_endFrame > m_current || m_loop; }
    bool isPlaying() const { return m_playing; }
    int getCurrentFrame() const { return int(m_current + 1e-3); }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    void setTimeSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    float getTimeSpeed() const { return m_speed; }
    void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrame = std::move(callback); }
    void clearLastFrameCallFunc() { m_lastFrame = nullptr; }

    // Action: runs on the layout root for as long as the root has it; it never finishes on
    // its own, so it can be played again.
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    float step(float dt) override;
    ActionTimeline* clone() const override;

private:
    void applyFrame(double frame);

    int m_duration = 0;
    std::vector<Track> m_tracks;
    std::vector<AnimationInfo> m_animations;
    double m_current = 0;
    int m_startFrame = 0, m_endFrame = 0;
    bool m_playing = false, m_loop = false, m_pendingApply = false;
    float m_speed = 1;
    std::function<void()> m_lastFrame;
};

class CSLoader {
public:
    // The file a layout name is read from: the name with ".json" added.
    static std::string layoutFileFor(const std::string& layoutName);

    // The layout's root node, or none with one log line naming the file and the problem.
    static Node* createNode(const std::string& layoutName);
    static Node* createNode(const std::string& layoutName, std::string& error);
    // From JSON text; `layoutName` names it in errors.
    static Node* createNodeFromJson(const std::string& json, const std::string& layoutName,
                                    std::string& error);

    // A new timeline for the layout: its authored frames, or an empty one when the layout
    // has none; none (and a log line) when the layout itself cannot be read.
    static ActionTimeline* createTimeline(const std::string& layoutName);
    static ActionTimeline* createTimeline(const std::string& layoutName, std::string& error);
    static ActionTimeline* createTimelineFromJson(const std::string& json, const std::string& layoutName,
                                                  std::string& error);
};

}  // namespace platform
