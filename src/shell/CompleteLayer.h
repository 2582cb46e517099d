// CompleteLayer: the level complete dialog, opened by the play screen on a win. It gives
// the life back, shows the earned stars one by one, then counts score, best score and coins
// up (the newest level pays a tenth of its coins, a replayed one all of them), and leads back
// to a new map with one of three follow-ups: back, replay or next.
#pragma once

#include <vector>

#include "rewards/DialogFrame.h"

namespace platform::ui {
class Button;
}
class WatchAD;

class CompleteLayer : public DialogFrame {
public:
    struct WonTarget {
        int kind = 0;       // target kind number (element id minus 1; 26 covers)
        int collected = 0;  // how many the run collected
        int needed = 0;     // how many the level asked for
    };

    // Reads the won level's targets from the level record (a won level has them all).
    static CompleteLayer* create();
    // With the targets as the play screen counted them.
    static CompleteLayer* create(std::vector<WonTarget> targets);
    bool init() override;

    void onBack(platform::Ref* sender);
    void onReplay(platform::Ref* sender);
    void onNext(platform::Ref* sender);

    int coinReward() const { return m_nCoinReward; }
    bool isCounting() const { return m_bCounting; }
    // The 200-coins video offer, hidden until the host has a video ready.
    WatchAD* videoOffer() const { return m_pWatch; }

    explicit CompleteLayer(std::vector<WonTarget> targets) : m_targets(std::move(targets)) {}

private:
    void starSequence();
    void popButtons();
    void payReward();
    void startCountUp();
    void countStep();
    void showCrown();
    void leave(platform::Node* pressed, bool fade);
    void keepUnlock() const;
    void checkForVideo();
    void onVideoReady() override;
    platform::Node* starNode(int s, const char* child) const;

    std::vector<WonTarget> m_targets;
    int m_nStarsShown = 0;
    int m_nCoinReward = 0;
    float m_fScore = 0, m_fHigh = 0, m_fCoins = 0;
    float m_fScoreStep = 0, m_fHighStep = 0, m_fCoinStep = 0;
    bool m_bCounting = false;
    bool m_bLeaving = false;
    bool m_bPaid = false;  // the coins, the best score and the unlock are written and saved
    int m_nUnlocked = 0;   // the level this win unlocked, or 0
    platform::Node* m_ray = nullptr;
    platform::Node* m_crown = nullptr;
    platform::Node* m_score = nullptr;
    platform::Node* m_high = nullptr;
    platform::Node* m_coins = nullptr;
    platform::ui::Button* m_close = nullptr;
    platform::ui::Button* m_retry = nullptr;
    platform::ui::Button* m_next = nullptr;
    WatchAD* m_pWatch = nullptr;  // a child of this dialog, so it goes with it
};
