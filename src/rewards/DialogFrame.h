// DialogFrame: what every pop-up of the game shares. A dialog loads one UI layout, finds its
// parts by name one level at a time (panel, "Image_bg", then the buttons and labels inside
// it), plays the layout's opening timeline, locks the map's bars while it is open, closes
// with a short motion of its background and then removes itself.
//
// A dialog derives from this, calls loadLayout() first in its init, finds and fills its own
// nodes, then calls finishOpening(). A named node the layout lacks is logged once (layout
// and node) and the dialog goes on without it: the null-safe helpers below skip it.
//
// The back key (6) and backspace (7) reach every open dialog, so one press closes a shop
// and the buy-lives dialog beneath it together. The map's bars come back at the START of
// the closing motion, not at its end.
//
// A dialog never closes while it, or a dialog opened above it (one of its child dialogs),
// owes the player a reward on its way: a video playing, a wheel turning, coins flying.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/HostAdTypes.h"
#include "host/HostAsker.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace platform::ui {
class Button;
}

class DialogFrame : public platform::Layer, public HostAsker {
public:
    static constexpr int kMapZOrder = 99999;  // a dialog opened straight on the map or the play screen

    const std::string& layoutFile() const { return m_layoutFile; }
    platform::Node* layoutRoot() const { return m_root; }
    platform::Node* panel() const { return m_panel; }
    platform::Node* background() const { return m_bg; }
    bool isClosing() const { return m_closing; }
    // A reward this dialog owes is on its way (a video asked for and not answered, a wheel
    // turning, coins flying): closing now would lose it.
    virtual bool owesReward() const { return false; }
    // This dialog or one of the dialogs opened above it owes a reward.
    bool busyWithReward() const;

    // The close button and the back key: the default motion (background down off the
    // screen in 0.5 s, elastic in), map bars re-enabled at its start, then closeDlg().
    virtual void onClose(platform::Ref* sender);
    // Removes the dialog with clean-up: its actions and timers stop.
    void closeDlg();

    // Every open dialog under `root`, topmost first (drawing order reversed).
    static std::vector<DialogFrame*> openDialogs(platform::Node* root);

    void onExit() override;

    // [SECTION] Null-safe helpers for nodes a layout may lack
    static void show(platform::Node* node, bool visible);
    static void enable(platform::Node* node, bool enabled);  // a ui::Button or a menu item
    static void setText(platform::Node* node, const std::string& text);

protected:
    struct Options {
        bool backKey = true;   // listens for the back key
        bool timeline = true;  // plays the layout's opening timeline
        bool lockMap = true;   // switches the map's bars off while open
    };

    // Opening steps 1 and 2: the layout and its root panel with "Image_bg". False (and one
    // log line) when the layout cannot be read; the opener then adds nothing.
    bool loadLayout(const std::string& layoutFile, const std::string& panelName, Options options);
    bool loadLayout(const std::string& layoutFile, const std::string& panelName) {
        return loadLayout(layoutFile, panelName, Options{});
    }
    // Opening steps 4, 6, 7 and 8: adds the layout, the back key, the timeline, the map lock.
    void finishOpening();

    // A direct child of `parent` by name, or none with one log line naming the layout and the
    // node (also when `parent` itself is none).
    platform::Node* find(platform::Node* parent, const std::string& name) const;
    template <class T>
    T* find(platform::Node* parent, const std::string& name) const {
        return dynamic_cast<T*>(find(parent, name));
    }
    // Finds a button and gives it a click handler; none when the layout lacks it.
    platform::ui::Button* bindButton(platform::Node* parent, const std::string& name,
                                     std::function<void(platform::Ref*)> handler);

    // The default closing motion on "Image_bg", ending in closeDlg().
    void runClosingMotion();
    // Whether the back key may close the dialog now (an unlock presentation says no).
    virtual bool backKeyAllowed() const { return true; }

    // [SECTION] Rewarded-video polling: asks every `interval` seconds until a video is ready.
    void startAskingForVideo(VideoType kind, float interval = 0.3f);
    void stopAskingForVideo();
    virtual void hasAdReturn(int result);
    virtual void onVideoReady() {}  // result 1 arrived: show the video button

    bool m_closing = false;

private:
    std::string m_layoutFile;
    Options m_options;
    platform::Node* m_root = nullptr;   // the layout's root (a child of this dialog)
    platform::Node* m_panel = nullptr;  // the root panel
    platform::Node* m_bg = nullptr;     // "Image_bg" inside the panel
    platform::RefPtr<platform::Node> m_rootHold;
    VideoType m_videoKind = VideoType::video_coin;
};
