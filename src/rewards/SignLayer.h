// SignLayer: the seven-day sign-in calendar. Once a day the player collects the reward of the
// next day of a seven-day cycle; after day 7 the cycle starts again on the next day. Collecting
// stamps the day, closes the dialog by itself a second later and only then asks for an advert.
#pragma once

#include "rewards/DialogFrame.h"

namespace platform::ui {
class Button;
}

// One day's reward: coins, or `count` of in-game booster `booster` (an index of g_nBoosterCount).
struct SignInReward {
    int coins = 0;
    int booster = -1;
    int count = 0;
};

constexpr int kSignInDays = 7;
// The reward of day 1..7; none (all zero) for any other day.
SignInReward signInRewardForDay(int day);

class SignLayer : public DialogFrame {
public:
    static SignLayer* create();
    bool init() override;
    void onGet(platform::Ref* sender);
    void onClose(platform::Ref* sender) override;

    bool rewardTaken() const { return m_bRewardTaken; }

private:
    platform::Node* stamp(int day) const;  // "Image_yes%d", day 1..7

    bool m_bRewardTaken = false;
    bool m_bCollecting = false;  // the stamp is animating: every button is off
};
