// WatchAD: the watch-a-video panel. Its owner (buy lives, the coin shop, the level's continue
// offer, the level complete dialog) adds it hidden and slides it in once a video is ready;
// one video then earns the kind's fixed reward:
//   1 buy lives      1800 s on the life clock (capped at five lives), then the owner closes
//   2, 3 coin shop   a free spin of the booster (2) or coin (3) wheel, opened when it is gone
//   4 level play     the level continues
//   5 level complete 200 coins
// A reward is saved at once. The panel has no back key, no opening timeline and leaves the
// map's bars alone.
#pragma once

#include "rewards/DialogFrame.h"

class WatchAD : public DialogFrame {
public:
    static constexpr int kLifeVideoSeconds = 1800;
    static constexpr int kCoinVideoReward = 200;

    static WatchAD* create(int kind);
    // The z-order the kinds table gives the panel in its owner.
    static int zOrderFor(int kind);
    bool init() override;

    int kind() const { return m_nKind; }
    bool rewarded() const { return m_bRewarded; }
    // A video was asked for and has not been answered: the owner must not close now, or the
    // reward of a watched video would reach nobody.
    bool isVideoPlaying() const { return m_bVideoPlaying; }
    // The reward of a watched video is being granted: the panel slides out right after.
    bool isAnsweringVideo() const { return m_bAnswering; }
    // Playing, answering, or a free spin earned and not yet handed to the shop's wheel.
    bool owesReward() const override;
    // The video button (the lab presses it as a player would).
    platform::Node* adButton() const { return m_adButton; }

    void showMove();  // the owner found a ready video: slide in
    void showAD(platform::Ref* sender);
    void showadResult(int result);
    void onClose(platform::Ref* sender) override;

    explicit WatchAD(int kind) : m_nKind(kind) {}

private:
    VideoType videoKind() const;
    void finishClosing();
    bool spinOwed() const;
    void takeEveryTouch(bool every);

    int m_nKind;
    bool m_bRewarded = false;
    bool m_bVideoPlaying = false;
    bool m_bAnswering = false;
    bool m_bSpinHandedOn = false;  // the earned spin went to the shop's wheel
    platform::Node* m_adButton = nullptr;
    platform::Node* m_closeButton = nullptr;
};
