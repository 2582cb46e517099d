// AnimationDurations: the effect timing table. See AnimationDurations.h for the contract.
#include "platform/AnimationDurations.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

namespace {

// Being a template lets this free function fill a map of the class's private Entry type, which is
// deduced from `out` and never named here. Entries are written as they are read, so after a
// failure `out` may hold part of a section; callers pass a scratch map.
template <class Entry>
bool readEntries(const rapidjson::Value& section, std::unordered_map<std::string, Entry>& out,
                 std::string& error) {
    if (!section.IsObject()) {
        error = "a section is not an object";
        return false;
    }
    for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
        const rapidjson::Value& v = it->value;
        std::string key = it->name.GetString();
        if (!v.IsObject()) {
            error = "entry \"" + key + "\" is not an object";
            return false;
        }
        Entry e;
        // A duration of the wrong type rejects the whole table, while a wrong type in the other
        // fields only leaves that field at its default. The flag is kept apart from the value
        // because 0 and −1 are both usable durations.
        if (v.HasMember("duration")) {
            if (!v["duration"].IsNumber()) {
                error = "entry \"" + key + "\": duration is not a number";
                return false;
            }
            e.hasDuration = true;
            e.duration = v["duration"].GetFloat();
        }
        if (v.HasMember("loop") && v["loop"].IsBool()) {
            e.hasLoop = true;
            e.loop = v["loop"].GetBool();
        }
        // Names that are not strings are skipped and take no index: ["a", 3, "b"] puts "b" at
        // index 1.
        if (v.HasMember("animations") && v["animations"].IsArray())
            for (const auto& name : v["animations"].GetArray())
                if (name.IsString()) e.animations.push_back(name.GetString());
        if (v.HasMember("size") && v["size"].IsArray() && v["size"].Size() == 2 && v["size"][0].IsNumber() &&
            v["size"][1].IsNumber())
            e.size = Size(v["size"][0].GetFloat(), v["size"][1].GetFloat());
        if (v.HasMember("rest") && v["rest"].IsBool()) e.rest = v["rest"].GetBool();
        // A key that appears twice keeps only its last entry, whole; the two are not merged.
        out[key] = std::move(e);
    }
    return true;
}

}  // namespace

AnimationDurations* AnimationDurations::getInstance() {
    static AnimationDurations instance;
    return &instance;
}

void AnimationDurations::reset() {
    m_loaded = false;
    m_default = AnimationTiming();
    m_armatures.clear();
    m_particles.clear();
}

bool AnimationDurations::loadFromString(const std::string& json, std::string& error) {
    reset();
    // Set before parsing, so that a text that fails still counts as loaded. Otherwise the next
    // lookup would read the file and replace the defaults this failure leaves.
    m_loaded = true;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());  // no recursion on deep input
    if (doc.HasParseError()) {
        error = std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the table is not a JSON object";
        return false;
    }
    // Both sections go into local maps first: an error in "particles" must not leave the armatures
    // of a rejected table in use. "default" is read after them for the same reason.
    std::unordered_map<std::string, Entry> armatures, particles;
    if (doc.HasMember("armatures") && !readEntries(doc["armatures"], armatures, error)) return false;
    if (doc.HasMember("particles") && !readEntries(doc["particles"], particles, error)) return false;
    if (doc.HasMember("default") && doc["default"].IsObject()) {
        const auto& d = doc["default"];
        if (d.HasMember("duration") && d["duration"].IsNumber())
            m_default.duration = d["duration"].GetFloat();
        if (d.HasMember("loop") && d["loop"].IsBool()) m_default.loop = d["loop"].GetBool();
    }
    m_armatures = std::move(armatures);
    m_particles = std::move(particles);
    error.clear();
    return true;
}

void AnimationDurations::ensureLoaded() {
    if (m_loaded) return;
    auto text = FileUtils::getInstance()->getStringFromFile(kTableFile);
    std::string error;
    // loadFromString() did not run on this path, so the flag is set here; without it every lookup
    // would try the file again and log again.
    if (!text) {
        m_loaded = true;
        logWarning("%s: file not found; every animation runs %.1f s", kTableFile, double(m_default.duration));
    } else if (!loadFromString(*text, error)) {
        logWarning("%s: %s; every animation runs %.1f s", kTableFile, error.c_str(),
                   double(m_default.duration));
    }
}

// The pointer leads into the table itself and is good only until reset() or the next
// loadFromString().
const AnimationDurations::Entry* AnimationDurations::find(const std::unordered_map<std::string, Entry>& table,
                                                          const std::string& key) const {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// With a default of 1 s once, "a" giving duration 2 and "a/b" giving loop true, forAnimation("a",
// "b") yields 2 s, looping. An entry that sets neither still marks the timing as coming from the
// table.
AnimationTiming AnimationDurations::forAnimation(const std::string& armature, const std::string& animation) {
    ensureLoaded();
    AnimationTiming t = m_default;
    // The armature's own entry first, then the animation's, each overriding what it names.
    for (const Entry* e : {find(m_armatures, armature), find(m_armatures, armature + "/" + animation)}) {
        if (!e) continue;
        t.fromTable = true;
        if (e->hasDuration) t.duration = e->duration;
        if (e->hasLoop) t.loop = e->loop;
    }
    if (t.duration < 0) t.duration = 0;  // an armature animation always ends or loops
    return t;
}

// Unlike forAnimation(), this lets a negative duration through, since −1 means an effect without
// end.
AnimationTiming AnimationDurations::forParticle(const std::string& file) {
    ensureLoaded();
    AnimationTiming t = m_default;
    if (const Entry* e = find(m_particles, file)) {
        t.fromTable = true;
        if (e->hasDuration) t.duration = e->duration;
    }
    // The table's default may loop, and that must not carry over to particles.
    t.loop = false;
    return t;
}

// With a list of two names, index 1 gives the second and index 2 falls back to "Animation3".
std::string AnimationDurations::animationName(const std::string& armature, int index) {
    ensureLoaded();
    const Entry* e = find(m_armatures, armature);
    if (e && index >= 0 && size_t(index) < e->animations.size()) return e->animations[size_t(index)];
    return "Animation" + std::to_string(index + 1);
}

// Searches only the listed names, so a fallback name from animationName() gives −1 unless the list
// has it too. Of equal names the first wins.
int AnimationDurations::animationIndex(const std::string& armature, const std::string& animation) {
    ensureLoaded();
    const Entry* e = find(m_armatures, armature);
    if (!e) return -1;
    for (size_t i = 0; i < e->animations.size(); ++i)
        if (e->animations[i] == animation) return int(i);
    return -1;
}

Size AnimationDurations::sizeOf(const std::string& armature) {
    ensureLoaded();
    const Entry* e = find(m_armatures, armature);
    return e ? e->size : Size();
}

// Only the entry under the plain armature name counts; "rest" in an "armature/animation" entry has
// no effect here.
bool AnimationDurations::showsAtRest(const std::string& armature) {
    ensureLoaded();
    const Entry* e = find(m_armatures, armature);
    return e && e->rest;
}

}  // namespace platform
