// StarLayer: staged rewards for the stars earned on ranges of levels. The stages come from
// the star data file in order; the player works through them one at a time (star_index).
// The dialog shows the current stage with its reward and bar, and a list of every stage.
//
// A stage can be collected once its range holds at least the stars it asks for (a player
// who earned more than needed is not locked out). Once the last stage is collected,
// star_index moves one past it and the panel shows that stage as collected, button off.
#pragma once

#include "rewards/DialogFrame.h"
#include "shell/DataFiles.h"

// A stage's reward: its first non-zero gift. Kinds 0 to 4 in-game boosters 0 to 4, 5 coins,
// 6 minutes of unlimited lives; -1 when the stage gives nothing.
struct StarGift {
    int kind = -1;
    int amount = 0;
};

StarGift starGiftOf(const STARS& stage);
// Stars earned on the stage's levels, both ends included (levels outside 1..200 count none).
int starsCollected(const STARS& stage);
bool starStageReady(const STARS& stage);
// Adds the gift to the player (unlimited lives capped at an hour in total).
void grantStarGift(StarGift gift);

class StarLayer : public DialogFrame {
public:
    static StarLayer* create();
    bool init() override;
    void setDataInit();
    void addListViewData();
    void onGetReword(platform::Ref* sender);
    void setTabUIChange(platform::Ref* sender, int tab);
    void onClose(platform::Ref* sender) override;

    bool rewardTaken() const { return m_bRewardTaken; }

private:
    platform::Node* m_item = nullptr;  // "Image_item", the current stage's panel
    StarGift m_gift;
    int m_nCollected = 0;
    bool m_bRewardTaken = false;
};
