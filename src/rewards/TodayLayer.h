// TodayLayer: the day's three quests, one after the other. The first is drawn when the dialog
// first opens on a new day, each next one when the previous reward is collected; the board
// counts progress whenever a piece is destroyed. A day with no quest to draw (no area fits the
// player's level, or its weights add up to nothing) says so instead.
#pragma once

#include "rewards/DialogFrame.h"

class TodayLayer : public DialogFrame {
public:
    static TodayLayer* create();
    bool init() override;
    void initDataFlag();
    void setDailyUIShow(bool animate);
    void setDataPlaying(int slot);
    void setCoveHide(platform::Node* cover, int slot);
    void getReword(platform::Ref* sender, int slot);
    void onClose(platform::Ref* sender) override;

    platform::Node* slotPanel(int slot) const;  // "Image_item%d", slot 0..2
    bool rewardTaken() const { return m_bRewardTaken; }

private:
    bool m_bRewardTaken = false;
};
