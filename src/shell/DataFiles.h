// The four XML data files read during loading and the lists they fill: star rewards, daily
// gifts, tutorial steps and daily quests. Each reader clears its list first; a file that is
// missing, empty or not XML, or lacks its root or container element, leaves the list empty
// and says so in one log line, and the screens that use it find no entry.
//
// Records are the container's child elements in document order (element names play no
// part). Attributes are matched by exact name, in file order; an attribute a record lacks
// keeps the value of the record before it in the same file (the tutorial's three positions
// excepted: they start at (0, 0) for every step).
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

struct STARS {
    int rewardId = 0;       // number of the star reward
    int rewardElement = 0;  // carried with the reward for the star dialog
    int beginLevel = 0;     // first level (1-based) whose stars count
    int endLevel = 0;       // last level counted
    int needStar = 0;       // stars needed in that range
    int GiftOne = 0, GiftTwo = 0, GiftThree = 0, GiftFour = 0, GiftFive = 0;  // in-game boosters given
    int GiftGold = 0;                                                         // coins given
    int GiftLifeTime = 0;  // minutes of unlimited lives given
};

struct GIFTEDS {
    int id = 0;
    int GiftOne = 0, GiftTwo = 0, GiftThree = 0, GiftFour = 0, GiftFive = 0;
    int GiftGold = 0;
    int GiftLifeTime = 0;
};

struct HELP_ITEM {
    int level = 0;  // the level the step belongs to (0 when the level element has no "Level" first)
    int HelpIndex = 0;
    std::string Content;
    platform::Vec2 LabelSpPos;
    float LabelSpScaleX = 0, LabelSpScaleY = 0;
    platform::Vec2 NextSpPos;
    float NextSpScaleX = 0, NextSpScaleY = 0;
    std::string ShowItems;
    std::string ShowHandItems;
    std::string ShowArrowItems;
    int ShowArrowRotate = 0;
    platform::Vec2 MaskSpPos;
    float MaskSpScaleX = 0, MaskSpScaleY = 0;
};

struct Daily {
    int questId = 0;
    int NeedElementId = 0;
    int NeedNum = 0;
    int RewardId = 0;
    int RewardNum = 0;
    int weight = 0;
};

struct DailyLevel {
    int QuestArea = 0;
    int QuestLevel = 0;
    std::vector<Daily> quests;  // in document order
};

extern std::vector<STARS> stars;                       // "Sugary_glen/starrewards.xml"
extern std::vector<GIFTEDS> gift_eds;                  // "Sugary_glen/dailygift.xml"
extern std::vector<HELP_ITEM> m_helpItems;             // "Sugary_glen/help.xml"
extern std::vector<DailyLevel> m_dailyItems;           // "Sugary_glen/today.xml"
extern const std::vector<std::string> item_str;        // daily gift pictures (7)
extern const std::vector<std::string> item_today_str;  // daily quest pictures (5)

// The readers (LoadScene's ParseXml... operations call these). Each returns whether the
// file was read; the list is filled either way as far as the file allowed.
bool readStarRewards(const std::string& file = "Sugary_glen/starrewards.xml");
bool readDailyGifts(const std::string& file = "Sugary_glen/dailygift.xml");
bool readHelpItems(const std::string& file = "Sugary_glen/help.xml");
bool readDailyQuests(const std::string& file = "Sugary_glen/today.xml");
