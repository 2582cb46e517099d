// DailyGift: one gift a day for a rewarded video. Each opening draws a record of the gift
// data file at random and shows its first two non-zero entries in the two slots; a watched
// video grants the record, marks today's gift taken and hides the map's gift icon. With the
// gift taken the dialog still shows a fresh draw, its video button off. With no gift records
// the dialog does not open.
#pragma once

#include <vector>

#include "rewards/DialogFrame.h"
#include "shell/DataFiles.h"

// One entry of a gift record: 0 to 4 GiftOne to GiftFive (in-game boosters 4, 0, 1, 2, 3),
// 5 GiftGold (coins), 6 GiftLifeTime (minutes of unlimited lives).
struct GiftEntry {
    int entry = 0;
    int amount = 0;
};

constexpr int kGiftEntryCoins = 5;
constexpr int kGiftEntryLives = 6;

// The record's non-zero entries in file order.
std::vector<GiftEntry> giftEntriesOf(const GIFTEDS& gift);
// Grants every non-zero entry; unlimited lives are capped at an hour in total.
void grantDailyGift(const GIFTEDS& gift);

class DailyGift : public DialogFrame {
public:
    static DailyGift* create();
    bool init() override;
    void showAd(platform::Ref* sender);
    void showadResult(int result);

    int drawnRecord() const { return m_nRecord; }

private:
    void onVideoReady() override;
    void fillSlots();

    int m_nRecord = 0;  // index into gift_eds
};
