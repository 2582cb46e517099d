/*
 * Filters the shared lists `stars`, `gift_eds` and `m_dailyItems` in place. Each public function
 * hands its list and a per-record check to dropIf, passes the number removed to report, and
 * returns it. A record is kept unchanged or removed whole; no amount is ever clamped into range.
 */
#include "shell/RewardDataChecks.h"

#include <algorithm>
#include <vector>

#include "board/ElementCatalogue.h"
#include "platform/Log.h"
#include "shell/DataFiles.h"
#include "shell/PlayerState.h"

namespace {

bool within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The five booster amounts, coins and minutes of a star stage or a gift.
template <class R>
bool soundGifts(const R& r) {
    // One template serves star stages and gifts because both types use the same field names.
    for (int n : {r.GiftOne, r.GiftTwo, r.GiftThree, r.GiftFour, r.GiftFive})
        if (!within(n, 0, kMaxRewardBoosters)) return false;
    if (!within(r.GiftGold, 0, kMaxRewardCoins) || !within(r.GiftLifeTime, 0, kMaxRewardMinutes))
        return false;
    // The range checks above have ruled out negative amounts, so any non-zero field here is a real
    // gift.
    return r.GiftOne || r.GiftTwo || r.GiftThree || r.GiftFour || r.GiftFive || r.GiftGold || r.GiftLifeTime;
}

bool soundStage(const STARS& s) {
    // The order matters: once endLevel is known to be no lower than beginLevel, the stage has at
    // least one level and the star limit is at least 3. Levels 1 to 20 allow a needStar of up to
    // 60.
    return within(s.beginLevel, 1, kLevelCount) && within(s.endLevel, s.beginLevel, kLevelCount) &&
           within(s.needStar, 1, 3 * (s.endLevel - s.beginLevel + 1)) && soundGifts(s);
}

bool soundQuest(const Daily& q) {
    // NeedElementId is one less than the element id, hence the + 1: a stored -1 means element 0
    // and is refused. A weight of 0 passes.
    if (!within(q.NeedElementId + 1, 1, kElementCount - 1) || !within(q.NeedNum, 1, kMaxQuestPieces) ||
        !within(q.weight, 0, kMaxQuestWeight))
        return false;
    if (within(q.RewardId, 1, 7)) return within(q.RewardNum, 1, kMaxRewardBoosters);
    if (q.RewardId == 8) return within(q.RewardNum, 1, kMaxRewardCoins);
    return false;  // an unknown reward
}

template <class T, class F>
int dropIf(std::vector<T>& list, F unsound) {
    // remove_if moves the kept records to the front in their old order. The leftover tail has to
    // be counted before erase, which invalidates `end`.
    auto end = std::remove_if(list.begin(), list.end(), unsound);
    int dropped = static_cast<int>(list.end() - end);
    list.erase(end, list.end());
    return dropped;
}

void report(const std::string& file, int dropped, const char* what, const char* why) {
    if (dropped > 0) platform::logDebug("data file %s: skipped %d %s (%s)", file.c_str(), dropped, what, why);
}

}  // namespace

int dropUnsoundStarStages(const std::string& file) {
    int dropped = dropIf(stars, [](const STARS& s) { return !soundStage(s); });
    report(file, dropped, "star stages",
           "levels outside 1 to 200, stars that range cannot hold, or gifts negative, too big or none");
    return dropped;
}

int dropUnsoundDailyGifts(const std::string& file) {
    int dropped = dropIf(gift_eds, [](const GIFTEDS& g) { return !soundGifts(g); });
    report(file, dropped, "gifts", "amounts negative, too big or none at all");
    return dropped;
}

int dropUnsoundDailyQuests(const std::string& file) {
    int dropped = 0;
    for (DailyLevel& area : m_dailyItems)
        dropped += dropIf(area.quests, [](const Daily& q) { return !soundQuest(q); });
    // Areas stay, even emptied: an area with nothing to draw gives a day without quests.
    report(file, dropped, "quests", "unknown element or reward, or counts negative or too big");
    return dropped;
}
