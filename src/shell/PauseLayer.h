// PauseLayer: the pause dialog over a level. It resumes the level, restarts it or leaves for
// the map (the life spent on the level stays spent), switches music and sound, and while
// today's extra-move videos last offers moves for a rewarded video. Its buttons play no click.
#pragma once

#include "rewards/DialogFrame.h"

class PauseLayer : public DialogFrame {
public:
    static constexpr int kVideoMoves = 3;  // added to the moves left before one is counted off

    static PauseLayer* create();
    bool init() override;

    void onClose(platform::Ref* sender) override;  // resume
    void onRePlay(platform::Ref* sender);
    void onQuit(platform::Ref* sender);
    void onMusic(platform::Ref* sender);
    void onSound(platform::Ref* sender);
    void showAd(platform::Ref* sender);
    void showadResult(int result);

protected:
    void onVideoReady() override;

private:
    void showSwitches();
    void enableButtons(bool enabled);
    void leave(bool replay);

    platform::Node* m_close = nullptr;
    platform::Node* m_retry = nullptr;
    platform::Node* m_home = nullptr;
    platform::Node* m_music[2] = {nullptr, nullptr};
    platform::Node* m_sound[2] = {nullptr, nullptr};
    platform::Node* m_ad = nullptr;
    bool m_bLeaving = false;
    bool m_bVideoPlaying = false;  // the back key waits for the video's answer
};
