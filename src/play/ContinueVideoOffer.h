// ContinueVideoOffer: the play screen's offer of a continue for a rewarded video, a small
// panel that slides in over the failure (or lose) dialog once the host has a video ready.
// Watching the video to its end uses one of today's continue videos and continues the level
// (GameLayer::GameContineByAD). It stands in for the shared watch-a-video panel until that
// panel exists.
#pragma once

#include "host/HostAsker.h"
#include "platform/Scene.h"

namespace platform::ui {
class Button;
}

class ContinueVideoOffer : public platform::Layer, public HostAsker {
public:
    static ContinueVideoOffer* create();
    bool init() override;
    ~ContinueVideoOffer() override;

    void showMove();                     // slides the panel in
    void showAD(platform::Ref* sender);  // the watch button
    void showadResult(int result);       // the video's answer
    void onClose(platform::Ref* sender);
    void closeOffer();  // takes the panel off the screen for good
    // The watch button (for the lab and tests, which press it as a player would).
    platform::ui::Button* watchButton() const { return m_watch; }
    platform::ui::Button* closeButton() const { return m_close; }
    bool isWaitingForVideo() const { return m_waiting; }

private:
    platform::Node* m_bg = nullptr;
    platform::ui::Button* m_watch = nullptr;
    platform::ui::Button* m_close = nullptr;
    bool m_waiting = false;
};
