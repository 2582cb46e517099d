#include "shell/DataFiles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "shell/RewardDataChecks.h"

std::vector<STARS> stars;
std::vector<GIFTEDS> gift_eds;
std::vector<HELP_ITEM> m_helpItems;
std::vector<DailyLevel> m_dailyItems;
const std::vector<std::string> item_str = {
    "spin/result/spin_38.png",    "spin/result/spin_32.png", "spin/result/spin_30.png",
    "spin/result/spin_28.png",    "spin/result/spin_26.png", "spin/result/spin_24.png",
    "spin/result/item_limit.png",
};
const std::vector<std::string> item_today_str = {
    "spin/result/spin_32.png", "spin/result/spin_30.png", "spin/result/spin_28.png",
    "spin/result/spin_26.png", "spin/result/spin_24.png",
};

namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The C conversion of a decimal integer: a non-number reads as 0. A number too big for an
// int reads as the nearest int, never as its wrapped low bits.
int number(const XMLAttribute* a) {
    long long v = std::strtoll(a->Value(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

float decimal(const XMLAttribute* a) {
    return static_cast<float>(std::atof(a->Value()));
}

// "x,y" as two integers, empty pieces dropped; missing pieces are 0.
platform::Vec2 point(const XMLAttribute* a) {
    std::vector<std::string> parts = componentsSeparatedByString(a->Value(), ",");
    float x = parts.size() > 0 ? static_cast<float>(std::atoi(parts[0].c_str())) : 0.f;
    float y = parts.size() > 1 ? static_cast<float>(std::atoi(parts[1].c_str())) : 0.f;
    return {x, y};
}

bool is(const XMLAttribute* a, const char* name) {
    return std::string(a->Name()) == name;
}

// Parses a data file and returns its container element (the root's first child element),
// or none after one log line saying why. `doc` keeps the tree alive.
const XMLElement* openContainer(XMLDocument& doc, const std::string& file) {
    auto text = platform::FileUtils::getInstance()->getStringFromFile(file);
    if (!text || text->empty()) {
        platform::logDebug("data file %s: missing or empty; its list stays empty", file.c_str());
        return nullptr;
    }
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        platform::logDebug("data file %s: not well-formed XML (line %d: %s); its list stays empty",
                           file.c_str(), doc.ErrorLineNum(), doc.ErrorName());
        return nullptr;
    }
    const XMLElement* root = doc.RootElement();
    const XMLElement* container = root ? root->FirstChildElement() : nullptr;
    if (!container)
        platform::logDebug("data file %s: no container element under the root; its list stays empty",
                           file.c_str());
    return container;
}

}  // namespace

bool readStarRewards(const std::string& file) {
    stars.clear();
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* container = openContainer(doc, file);
    if (!container) return false;
    STARS s;
    for (const XMLElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
        for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (is(a, "rewardId"))
                s.rewardId = number(a);
            else if (is(a, "rewardElement"))
                s.rewardElement = number(a);
            else if (is(a, "beginLevel"))
                s.beginLevel = number(a);
            else if (is(a, "endLevel"))
                s.endLevel = number(a);
            else if (is(a, "needStar"))
                s.needStar = number(a);
            else if (is(a, "GiftOne"))
                s.GiftOne = number(a);
            else if (is(a, "GiftTwo"))
                s.GiftTwo = number(a);
            else if (is(a, "GiftThree"))
                s.GiftThree = number(a);
            else if (is(a, "GiftFour"))
                s.GiftFour = number(a);
            else if (is(a, "GiftFive"))
                s.GiftFive = number(a);
            else if (is(a, "GiftGold"))
                s.GiftGold = number(a);
            else if (is(a, "GiftLifeTime"))
                s.GiftLifeTime = number(a);
        }
        stars.push_back(s);
    }
    dropUnsoundStarStages(file);
    return true;
}

bool readDailyGifts(const std::string& file) {
    gift_eds.clear();
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* container = openContainer(doc, file);
    if (!container) return false;
    GIFTEDS g;
    for (const XMLElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
        for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (is(a, "id"))
                g.id = number(a);
            else if (is(a, "GiftOne"))
                g.GiftOne = number(a);
            else if (is(a, "GiftTwo"))
                g.GiftTwo = number(a);
            else if (is(a, "GiftThree"))
                g.GiftThree = number(a);
            else if (is(a, "GiftFour"))
                g.GiftFour = number(a);
            else if (is(a, "GiftFive"))
                g.GiftFive = number(a);
            else if (is(a, "GiftGold"))
                g.GiftGold = number(a);
            else if (is(a, "GiftLifeTime"))
                g.GiftLifeTime = number(a);
        }
        gift_eds.push_back(g);
    }
    dropUnsoundDailyGifts(file);
    return true;
}

bool readHelpItems(const std::string& file) {
    m_helpItems.clear();
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* container = openContainer(doc, file);
    if (!container) return false;
    HELP_ITEM h;
    for (const XMLElement* level = container->FirstChildElement(); level;
         level = level->NextSiblingElement()) {
        // Only a first attribute named "Level" gives the steps their level.
        const XMLAttribute* first = level->FirstAttribute();
        int levelNumber = first && is(first, "Level") ? number(first) : 0;
        for (const XMLElement* e = level->FirstChildElement(); e; e = e->NextSiblingElement()) {
            h.level = levelNumber;
            h.LabelSpPos = h.NextSpPos = h.MaskSpPos = platform::Vec2();
            for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
                if (is(a, "HelpIndex"))
                    h.HelpIndex = number(a);
                else if (is(a, "Content"))
                    h.Content = a->Value();
                else if (is(a, "LabelSpPos"))
                    h.LabelSpPos = point(a);
                else if (is(a, "LabelSpScaleX"))
                    h.LabelSpScaleX = decimal(a);
                else if (is(a, "LabelSpScaleY"))
                    h.LabelSpScaleY = decimal(a);
                else if (is(a, "NextSpPos"))
                    h.NextSpPos = point(a);
                else if (is(a, "NextSpScaleX"))
                    h.NextSpScaleX = decimal(a);
                else if (is(a, "NextSpScaleY"))
                    h.NextSpScaleY = decimal(a);
                else if (is(a, "ShowItems"))
                    h.ShowItems = a->Value();
                else if (is(a, "ShowHandItems"))
                    h.ShowHandItems = a->Value();
                else if (is(a, "ShowArrowItems"))
                    h.ShowArrowItems = a->Value();
                else if (is(a, "ShowArrowRotate"))
                    h.ShowArrowRotate = number(a);
                else if (is(a, "MaskSpPos"))
                    h.MaskSpPos = point(a);
                else if (is(a, "MaskSpScaleX"))
                    h.MaskSpScaleX = decimal(a);
                else if (is(a, "MaskSpScaleY"))
                    h.MaskSpScaleY = decimal(a);
            }
            m_helpItems.push_back(h);
        }
    }
    return true;
}

bool readDailyQuests(const std::string& file) {
    m_dailyItems.clear();
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* container = openContainer(doc, file);
    if (!container) return false;
    Daily d;
    for (const XMLElement* area = container->FirstChildElement(); area; area = area->NextSiblingElement()) {
        // The area's numbers are read by position: the first attribute must be "QuestArea"
        // and the second "QuestLevel", or the number is 0.
        DailyLevel level;
        const XMLAttribute* first = area->FirstAttribute();
        const XMLAttribute* second = first ? first->Next() : nullptr;
        if (first && is(first, "QuestArea")) level.QuestArea = number(first);
        if (second && is(second, "QuestLevel")) level.QuestLevel = number(second);
        for (const XMLElement* e = area->FirstChildElement(); e; e = e->NextSiblingElement()) {
            for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
                if (is(a, "questId"))
                    d.questId = number(a);
                else if (is(a, "NeedElementId"))
                    d.NeedElementId = number(a);
                else if (is(a, "NeedNum"))
                    d.NeedNum = number(a);
                else if (is(a, "RewardId"))
                    d.RewardId = number(a);
                else if (is(a, "RewardNum"))
                    d.RewardNum = number(a);
                else if (is(a, "weight"))
                    d.weight = number(a);
            }
            level.quests.push_back(d);
        }
        m_dailyItems.push_back(level);
    }
    dropUnsoundDailyQuests(file);
    return true;
}
