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

std::vector<DroppedRecord> g_dropped;  // what the readers dropped since the list was cleared

// Why the five booster amounts, coins and minutes of a star stage or a gift are unsound; ""
// when they are sound.
template <class R>
std::string giftsProblem(const R& r) {
    for (int n : {r.GiftOne, r.GiftTwo, r.GiftThree, r.GiftFour, r.GiftFive})
        if (!within(n, 0, kMaxRewardBoosters))
            return "a booster amount of " + std::to_string(n) + " (0 to " +
                   std::to_string(kMaxRewardBoosters) + " allowed)";
    if (!within(r.GiftGold, 0, kMaxRewardCoins))
        return "GiftGold " + std::to_string(r.GiftGold) + " (0 to " + std::to_string(kMaxRewardCoins) +
               " allowed)";
    if (!within(r.GiftLifeTime, 0, kMaxRewardMinutes))
        return "GiftLifeTime " + std::to_string(r.GiftLifeTime) + " (0 to " +
               std::to_string(kMaxRewardMinutes) + " minutes allowed)";
    if (!(r.GiftOne || r.GiftTwo || r.GiftThree || r.GiftFour || r.GiftFive || r.GiftGold || r.GiftLifeTime))
        return "it gives nothing";
    return "";
}

std::string stageProblem(const STARS& s) {
    if (!within(s.beginLevel, 1, kLevelCount) || !within(s.endLevel, s.beginLevel, kLevelCount))
        return "levels " + std::to_string(s.beginLevel) + " to " + std::to_string(s.endLevel) +
               " are not a range of the map (1 to " + std::to_string(kLevelCount) + ")";
    // The range is within the map here, so three stars a level cannot overflow.
    const int most = 3 * (s.endLevel - s.beginLevel + 1);
    if (!within(s.needStar, 1, most))
        return "needStar " + std::to_string(s.needStar) + " (1 to " + std::to_string(most) +
               " for that range)";
    return giftsProblem(s);
}

std::string questProblem(const Daily& q) {
    // An element id is asked for as NeedElementId + 1: compared as it stands, so no number
    // in the file can overflow it.
    if (!within(q.NeedElementId, 0, kElementCount - 2))
        return "NeedElementId " + std::to_string(q.NeedElementId) + " names no element (0 to " +
               std::to_string(kElementCount - 2) + " allowed)";
    if (!within(q.NeedNum, 1, kMaxQuestPieces))
        return "NeedNum " + std::to_string(q.NeedNum) + " (1 to " + std::to_string(kMaxQuestPieces) +
               " allowed)";
    if (!within(q.weight, 0, kMaxQuestWeight))
        return "weight " + std::to_string(q.weight) + " (0 to " + std::to_string(kMaxQuestWeight) +
               " allowed)";
    if (within(q.RewardId, 1, 7)) {
        if (!within(q.RewardNum, 1, kMaxRewardBoosters))
            return "RewardNum " + std::to_string(q.RewardNum) + " (1 to " +
                   std::to_string(kMaxRewardBoosters) + " boosters allowed)";
        return "";
    }
    if (q.RewardId == 8) {
        if (!within(q.RewardNum, 1, kMaxRewardCoins))
            return "RewardNum " + std::to_string(q.RewardNum) + " (1 to " + std::to_string(kMaxRewardCoins) +
                   " coins allowed)";
        return "";
    }
    return "RewardId " + std::to_string(q.RewardId) + " is no reward (1 to 8 allowed)";
}

// Drops the records of `list` that `problem` finds unsound, naming each; returns how many.
template <class T, class F>
int dropUnsound(std::vector<T>& list, const std::string& file, const std::string& what, F problem) {
    std::vector<T> kept;
    kept.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        std::string why = problem(list[i]);
        if (why.empty())
            kept.push_back(list[i]);
        else
            g_dropped.push_back({file, what + " " + std::to_string(i + 1), why});
    }
    int dropped = static_cast<int>(list.size() - kept.size());
    list = std::move(kept);
    return dropped;
}

void report(const std::string& file, int dropped, const char* what, const char* why) {
    if (dropped > 0)
        platform::logWarning("data file %s: skipped %d %s (%s)", file.c_str(), dropped, what, why);
}

}  // namespace

std::vector<DroppedRecord>& droppedDataRecords() {
    return g_dropped;
}

int dropUnsoundStarStages(const std::string& file) {
    int dropped = dropUnsound(stars, file, "star stage", stageProblem);
    report(file, dropped, "star stages",
           "levels outside 1 to 200, stars that range cannot hold, or gifts negative, too big or none");
    return dropped;
}

int dropUnsoundDailyGifts(const std::string& file) {
    int dropped = dropUnsound(gift_eds, file, "gift", giftsProblem<GIFTEDS>);
    report(file, dropped, "gifts", "amounts negative, too big or none at all");
    return dropped;
}

int dropUnsoundDailyQuests(const std::string& file) {
    int dropped = 0;
    for (size_t i = 0; i < m_dailyItems.size(); ++i)
        dropped += dropUnsound(m_dailyItems[i].quests, file,
                               "quest area " + std::to_string(i + 1) + ", quest", questProblem);
    // An area's level is compared with the player's by difference: one outside the map could
    // overflow it, and no player ever stands there.
    int droppedAreas = dropUnsound(m_dailyItems, file, "quest area", [](const DailyLevel& a) -> std::string {
        if (within(a.QuestLevel, 0, kLevelCount)) return "";
        return "QuestLevel " + std::to_string(a.QuestLevel) + " (0 to " + std::to_string(kLevelCount) +
               " allowed)";
    });
    // Areas stay, even emptied: an area with nothing to draw gives a day without quests.
    report(file, droppedAreas, "quest areas", "a level outside the map");
    report(file, dropped, "quests", "unknown element or reward, or counts negative or too big");
    return dropped + droppedAreas;
}
