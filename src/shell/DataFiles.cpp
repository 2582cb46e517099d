#include "shell/DataFiles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <variant>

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

// One attribute a record may carry: its exact name and the field it fills, read as the
// field's type (a number, a decimal, text, or an "x,y" point).
template <class Record>
struct Field {
    const char* name;
    std::variant<int Record::*, float Record::*, std::string Record::*, platform::Vec2 Record::*> member;
};

void assign(int& to, const XMLAttribute* a) {
    to = number(a);
}
void assign(float& to, const XMLAttribute* a) {
    to = decimal(a);
}
void assign(std::string& to, const XMLAttribute* a) {
    to = a->Value();
}
void assign(platform::Vec2& to, const XMLAttribute* a) {
    to = point(a);
}

// Fills `record` from the element's attributes in file order; names not in `fields` are
// passed over, and fields the element does not name keep what they held.
template <class Record, size_t N>
void readFields(const XMLElement* e, Record& record, const Field<Record> (&fields)[N]) {
    for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        for (const Field<Record>& f : fields) {
            if (!is(a, f.name)) continue;
            std::visit([&](auto member) { assign(record.*member, a); }, f.member);
            break;
        }
    }
}

// Parses a data file and returns its container element (the root's first child element),
// or none after one log line saying why. `doc` keeps the tree alive.
const XMLElement* openContainer(XMLDocument& doc, const std::string& file) {
    auto text = platform::FileUtils::getInstance()->getStringFromFile(file);
    if (!text || text->empty()) {
        platform::logWarning("data file %s: missing or empty; its list stays empty", file.c_str());
        return nullptr;
    }
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        platform::logWarning("data file %s: not well-formed XML (line %d: %s); its list stays empty",
                             file.c_str(), doc.ErrorLineNum(), doc.ErrorName());
        return nullptr;
    }
    const XMLElement* root = doc.RootElement();
    const XMLElement* container = root ? root->FirstChildElement() : nullptr;
    if (!container)
        platform::logWarning("data file %s: no container element under the root; its list stays empty",
                             file.c_str());
    return container;
}

// A star reward stage of starrewards.xml.
const Field<STARS> kStarFields[] = {
    {"rewardId", &STARS::rewardId},     {"rewardElement", &STARS::rewardElement},
    {"beginLevel", &STARS::beginLevel}, {"endLevel", &STARS::endLevel},
    {"needStar", &STARS::needStar},     {"GiftOne", &STARS::GiftOne},
    {"GiftTwo", &STARS::GiftTwo},       {"GiftThree", &STARS::GiftThree},
    {"GiftFour", &STARS::GiftFour},     {"GiftFive", &STARS::GiftFive},
    {"GiftGold", &STARS::GiftGold},     {"GiftLifeTime", &STARS::GiftLifeTime},
};

// A day's gift of dailygift.xml.
const Field<GIFTEDS> kGiftFields[] = {
    {"id", &GIFTEDS::id},
    {"GiftOne", &GIFTEDS::GiftOne},
    {"GiftTwo", &GIFTEDS::GiftTwo},
    {"GiftThree", &GIFTEDS::GiftThree},
    {"GiftFour", &GIFTEDS::GiftFour},
    {"GiftFive", &GIFTEDS::GiftFive},
    {"GiftGold", &GIFTEDS::GiftGold},
    {"GiftLifeTime", &GIFTEDS::GiftLifeTime},
};

// A tutorial step of help.xml.
const Field<HELP_ITEM> kHelpFields[] = {
    {"HelpIndex", &HELP_ITEM::HelpIndex},           {"Content", &HELP_ITEM::Content},
    {"LabelSpPos", &HELP_ITEM::LabelSpPos},         {"LabelSpScaleX", &HELP_ITEM::LabelSpScaleX},
    {"LabelSpScaleY", &HELP_ITEM::LabelSpScaleY},   {"NextSpPos", &HELP_ITEM::NextSpPos},
    {"NextSpScaleX", &HELP_ITEM::NextSpScaleX},     {"NextSpScaleY", &HELP_ITEM::NextSpScaleY},
    {"ShowItems", &HELP_ITEM::ShowItems},           {"ShowHandItems", &HELP_ITEM::ShowHandItems},
    {"ShowArrowItems", &HELP_ITEM::ShowArrowItems}, {"ShowArrowRotate", &HELP_ITEM::ShowArrowRotate},
    {"MaskSpPos", &HELP_ITEM::MaskSpPos},           {"MaskSpScaleX", &HELP_ITEM::MaskSpScaleX},
    {"MaskSpScaleY", &HELP_ITEM::MaskSpScaleY},
};

// A daily quest of today.xml.
const Field<Daily> kQuestFields[] = {
    {"questId", &Daily::questId},   {"NeedElementId", &Daily::NeedElementId}, {"NeedNum", &Daily::NeedNum},
    {"RewardId", &Daily::RewardId}, {"RewardNum", &Daily::RewardNum},         {"weight", &Daily::weight},
};

// Reads a file whose records all carry the same fields into `list`, one record an element
// of the container; false (and `list` empty) when the file has no container.
template <class Record, size_t N>
bool readRecords(const std::string& file, std::vector<Record>& list, const Field<Record> (&fields)[N]) {
    list.clear();
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* container = openContainer(doc, file);
    if (!container) return false;
    Record record;
    for (const XMLElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
        readFields(e, record, fields);
        list.push_back(record);
    }
    return true;
}

}  // namespace

bool readStarRewards(const std::string& file) {
    if (!readRecords(file, stars, kStarFields)) return false;
    dropUnsoundStarStages(file);
    return true;
}

bool readDailyGifts(const std::string& file) {
    if (!readRecords(file, gift_eds, kGiftFields)) return false;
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
            readFields(e, h, kHelpFields);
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
            readFields(e, d, kQuestFields);
            level.quests.push_back(d);
        }
        m_dailyItems.push_back(level);
    }
    dropUnsoundDailyQuests(file);
    return true;
}
