// CSLoader and ActionTimeline: building layouts from our JSON files. See UILayout.h.
#include "platform/UILayout.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/UIWidgets.h"

namespace platform {

namespace {

using Json = rapidjson::Value;

// Deeper trees than this are not a dialog; refusing them keeps a bad file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// [SECTION] Reading fields

// A number the node fields can hold: a float (1e300 is not a size or a position).
bool fitsFloat(const Json& v) {
    // The type is tested first because GetDouble may only be asked of a number. It reads whole
    // numbers too, so 5 and 5.0 both pass, and the range is checked on the double before a caller
    // narrows it with GetFloat.
    return v.IsNumber() && std::fabs(v.GetDouble()) <= double(std::numeric_limits<float>::max());
}

// Reads the optional fields of one JSON object; the first bad one is remembered.
class Fields {
public:
    // Only a reference to the object is kept, so the JSON document must outlive this reader. The
    // second argument is the prefix of its error message, such as a file and node path.
    Fields(const Json& object, std::string where) : m_object(object), m_where(std::move(where)) {}

    // An empty message stands for "no error". That holds because fail() puts at least ": " into
    // whatever it stores.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool has(const char* key) const { return m_object.HasMember(key); }

    // True means the field was there, had the right type and was written to the output. False
    // covers an absent field, a bad one and an earlier error, and leaves the output alone, so the
    // caller's default stays. Callers that must tell these apart ask ok() afterwards. The other
    // readers below follow the same contract.
    bool text(const char* key, std::string& out) {
        const Json* v = find(key);
        if (!v) return false;
        if (!v->IsString()) return bad(key, "must be a text");
        out = v->GetString();
        return true;
    }
    bool number(const char* key, float& out) {
        const Json* v = find(key);
        if (!v) return false;
        if (!fitsFloat(*v)) return bad(key, "must be a number");
        out = v->GetFloat();
        return true;
    }
    bool integer(const char* key, int& out) {
        const Json* v = find(key);
        if (!v) return false;
        // A number written with a fraction part is refused even when it is whole: 3 passes, 3.0
        // does not.
        if (!v->IsInt()) return bad(key, "must be a whole number");
        out = v->GetInt();
        return true;
    }
    bool flag(const char* key, bool& out) {
        const Json* v = find(key);
        if (!v) return false;
        if (!v->IsBool()) return bad(key, "must be true or false");
        out = v->GetBool();
        return true;
    }
    bool pair(const char* key, float& a, float& b) {
        const Json* v = find(key);
        if (!v) return false;
        // The array and its length are tested before the elements are indexed, and both elements
        // before either output is written, so a half-good pair changes nothing.
        if (!v->IsArray() || v->Size() != 2 || !fitsFloat((*v)[0]) || !fitsFloat((*v)[1]))
            return bad(key, "must be a pair of numbers [a, b]");
        a = (*v)[0].GetFloat();
        b = (*v)[1].GetFloat();
        return true;
    }
    // A number or a pair (a uniform or a two-axis scale).
    bool numberOrPair(const char* key, float& a, float& b) {
        const Json* v = find(key);
        if (!v) return false;
        // A plain 1.5 gives a = b = 1.5. Anything else goes on to pair(), which looks the field up
        // again and reports a bad value under its own rule.
        if (fitsFloat(*v)) {
            a = b = v->GetFloat();
            return true;
        }
        return pair(key, a, b);
    }
    bool colour(const char* key, Color3B& out) {
        const Json* v = find(key);
        if (!v) return false;
        // The length test guards the indexing below: with any other length the loop does not run
        // at all. It also stops at the first component out of range.
        bool good = v->IsArray() && v->Size() == 3;
        for (unsigned i = 0; good && i < 3; ++i)
            good = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
        if (!good) return bad(key, "must be [r, g, b] with values 0 to 255");
        out = {uint8_t((*v)[0].GetInt()), uint8_t((*v)[1].GetInt()), uint8_t((*v)[2].GetInt())};
        return true;
    }
    bool byte(const char* key, uint8_t& out) {
        // Read into an int first so the range can be checked before narrowing; a cast alone would
        // turn 300 into 44.
        int v = 0;
        if (!integer(key, v)) return false;
        if (v < 0 || v > 255) return bad(key, "must be 0 to 255");
        out = uint8_t(v);
        return true;
    }
    bool fail(const std::string& message) {
        // The first error wins, as later ones are often only its consequence. The result is false
        // so that a reader can report and return in one statement.
        if (m_error.empty()) m_error = m_where + ": " + message;
        return false;
    }

private:
    const Json* find(const char* key) const {
        // After the first error every field looks absent. This lets the builder read a whole run
        // of fields without checking each one and ask ok() once at the end.
        if (!ok()) return nullptr;
        auto it = m_object.FindMember(key);
        return it == m_object.MemberEnd() ? nullptr : &it->value;
    }
    bool bad(const char* key, const char* rule) { return fail(std::string("field '") + key + "' " + rule); }

    const Json& m_object;
    std::string m_where;
    std::string m_error;
};

// Tells whether a picture name is a file or a frame of a sheet. An absent field means a file. An
// unknown word also returns LOCAL, but leaves the error in f, and build() then refuses the node.
ui::TextureResType pictureType(Fields& f) {
    std::string type;
    if (f.text("pictureType", type) && type != "file") {
        if (type == "frame") return ui::TextureResType::PLIST;
        f.fail("field 'pictureType' must be \"file\" or \"frame\"");
    }
    return ui::TextureResType::LOCAL;
}

// [SECTION] Building nodes

class LayoutBuilder {
public:
    explicit LayoutBuilder(std::string file) : m_file(std::move(file)) {}

    // Builds one node and, by recursion, everything below it. Returns null with m_error set as
    // soon as anything in the subtree is wrong, so a caller gets a whole tree or none.
    Node* build(const Json& object, const std::string& parentPath, int depth) {
        if (!object.IsObject()) return fail(parentPath, "a node must be a JSON object");
        // The root has depth 0, so depth 64 still passes and 65 is refused. The check comes before
        // any work on the node, which bounds this recursion; the parser's own protection does not
        // cover it.
        if (depth > kMaxDepth) return fail(parentPath, "nodes nested too deeply");
        std::string name;
        // The name is read by hand because Fields needs the path for its messages before it can
        // exist. A name that is not a text counts as empty here and is reported later by
        // applyCommon().
        if (object.HasMember("name") && object["name"].IsString()) name = object["name"].GetString();
        // Paths name nodes from below the root, as timeline tracks do; the root is its name.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // For a root "Dialog" holding "panel" with a child "title", the paths are "Dialog",
        // "panel" and "panel/title": the root passes on an empty prefix, so its name never enters
        // the paths below it.
        std::string childrenPath = depth == 0 ? "" : path;
        Fields f(object, m_file + ": node '" + path + "'");
        std::string kind;
        // A 'kind' of the wrong type keeps its own message, since fail() does not replace an error
        // already in f; the "missing" text is for a field that is really absent.
        if (!f.text("kind", kind)) return fail(f, "field 'kind' is missing");

        Node* node = makeKind(kind, f);
        // No node and no error in f means that no branch knew the kind. A known kind with a bad
        // field still gives a node; that error is caught after applyCommon().
        if (!node) {
            if (f.ok()) f.fail("unknown node kind '" + kind + "'");
            return fail(f);
        }
        RefPtr<Node> keep(node);
        // Runs before the children are built, so a node with bad fields of its own is reported
        // ahead of anything below it.
        applyCommon(node, f);
        // This one check covers the fields read by makeKind() as well as those of applyCommon(),
        // since both record errors in the same f.
        if (!f.ok()) return fail(f);

        if (object.HasMember("children")) {
            const Json& children = object["children"];
            if (!children.IsArray()) return fail(f, "field 'children' must be a list");
            // Null for every kind but a list. The children of a list go in as its items, which
            // must be widgets; other nodes take any kind as a plain child.
            auto* list = dynamic_cast<ui::ListView*>(node);
            for (const Json& c : children.GetArray()) {
                Node* child = build(c, childrenPath, depth + 1);
                // The failing child has already set m_error with its own, deeper path, so nothing
                // is added on the way up.
                if (!child) return nullptr;
                if (list) {
                    auto* item = dynamic_cast<ui::Widget*>(child);
                    if (!item) return fail(f, "a list item must be a widget, not '" + child->getName() + "'");
                    list->pushBackCustomItem(item);
                } else {
                    // The child's build() has already applied its 'zOrder', so the value read here
                    // is the one from the layout.
                    node->addChild(child, child->getLocalZOrder());
                }
            }
        }
        return node;  // autoreleased by its create()
    }

    const std::string& error() const { return m_error; }

private:
    // For failures found before a Fields exists for the node; it builds the same "file: node
    // 'path': message" form by hand.
    Node* fail(const std::string& path, const std::string& message) {
        if (m_error.empty()) m_error = m_file + ": node '" + path + "': " + message;
        return nullptr;
    }
    // Moves the reader's error up to the builder. Both levels keep their first message, so a field
    // error recorded earlier beats the message passed in here.
    Node* fail(Fields& f, const std::string& message = "") {
        if (!message.empty()) f.fail(message);
        if (m_error.empty()) m_error = f.error();
        return nullptr;
    }

    // Creates the node and reads the fields that only its kind has. Bad values are recorded in f
    // while the node is still returned, so a caller must check f.ok() and not only the pointer.
    Node* makeKind(const std::string& kind, Fields& f) {
        if (kind == "Node") return Node::create();
        if (kind == "Layout" || kind == "Panel") return makeLayout(ui::Layout::create(), f);
        if (kind == "ListView") return makeList(f);
        if (kind == "Sprite") {
            std::string picture;
            f.text("picture", picture);
            Sprite* sprite = pictureType(f) == ui::TextureResType::PLIST
                                 ? Sprite::createWithSpriteFrameName(picture)
                                 : Sprite::create(picture);
            // This is only a default: applyCommon() runs later, so an 'anchor' in the layout
            // replaces it.
            sprite->setAnchorPoint({0.5f, 0.5f});  // layout pictures are placed by their centre
            return sprite;
        }
        if (kind == "ImageView") {
            auto* view = ui::ImageView::create();
            std::string picture;
            // 'pictureType' is looked at only when a picture is named; without one the view stays
            // as created.
            if (f.text("picture", picture)) view->loadTexture(picture, pictureType(f));
            return view;
        }
        if (kind == "Button") return makeButton(f);
        if (kind == "TextBMFont") {
            auto* label = ui::TextBMFont::create();
            std::string font, text;
            if (f.text("font", font)) label->setFntFile(font);
            if (f.text("text", text)) label->setString(text);
            return label;
        }
        if (kind == "Text") {
            auto* label = ui::Text::create();
            std::string font, text;
            float size = 0;
            if (f.text("font", font)) label->setFontName(font);
            if (f.number("fontSize", size)) label->setFontSize(size);
            if (f.text("text", text)) label->setString(text);
            return label;
        }
        if (kind == "LoadingBar") {
            auto* bar = ui::LoadingBar::create();
            std::string picture, direction;
            float percent = 0;
            if (f.text("picture", picture)) bar->loadTexture(picture, pictureType(f));
            if (f.number("percent", percent)) bar->setPercent(percent);
            // "left" is accepted but sets nothing, so it gives the same bar as leaving the field
            // out: the direction it was created with.
            if (f.text("direction", direction)) {
                if (direction == "right")
                    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
                else if (direction != "left")
                    f.fail("field 'direction' must be \"left\" or \"right\"");
            }
            return bar;
        }
        return nullptr;
    }

    // Takes a panel that already exists so that makeList() can use it for a list too. Each setter
    // runs only if its field was read, so a panel without these fields keeps its own defaults.
    Node* makeLayout(ui::Layout* panel, Fields& f) {
        Color3B fill;
        uint8_t fillOpacity = 255;
        bool clip = false;
        std::string picture;
        if (f.colour("backgroundColor", fill)) panel->setBackGroundColor(fill);
        if (f.byte("backgroundOpacity", fillOpacity)) panel->setBackGroundColorOpacity(fillOpacity);
        if (f.text("backgroundImage", picture)) panel->setBackGroundImage(picture, pictureType(f));
        if (f.flag("clipping", clip)) panel->setClippingEnabled(clip);
        return panel;
    }

    Node* makeList(Fields& f) {
        auto* list = ui::ListView::create();
        // The result is the same list seen as a Node, so it can be dropped; the call is there to
        // apply the background and clipping fields.
        makeLayout(list, f);
        float margin = 0;
        bool bar = true;
        if (f.number("itemsMargin", margin)) list->setItemsMargin(margin);
        if (f.flag("scrollBar", bar)) list->setScrollBarEnabled(bar);
        return list;
    }

    Node* makeButton(Fields& f) {
        auto* button = ui::Button::create();
        std::string normal, pressed, disabled, title, font;
        // The results are ignored on purpose: an absent picture stays an empty name, and the
        // button shows its normal picture for that state.
        f.text("normal", normal);
        f.text("pressed", pressed);
        f.text("disabled", disabled);
        // One 'pictureType' serves all three pictures, so a button cannot mix files and frames.
        button->loadTextures(normal, pressed, disabled, pictureType(f));
        float size = 0;
        Color3B colour;
        bool bright = true;
        if (f.text("titleFont", font)) button->setTitleFontName(font);
        if (f.number("titleFontSize", size)) button->setTitleFontSize(size);
        if (f.colour("titleColor", colour)) button->setTitleColor(colour);
        if (f.text("title", title)) button->setTitleText(title);
        if (f.flag("bright", bright)) button->setBright(bright);
        return button;
    }

    // Applies the fields that any kind may have. It runs after makeKind(), so what the layout says
    // here overrides what creation or loading a picture has set. The local variables are shared
    // scratch space; each is used only right after a read that returned true.
    void applyCommon(Node* node, Fields& f) {
        std::string name;
        float a = 0, b = 0;
        int whole = 0;
        bool on = false;
        uint8_t opacity = 255;
        Color3B colour;
        if (f.text("name", name)) node->setName(name);
        if (f.pair("anchor", a, b)) node->setAnchorPoint({a, b});
        if (f.pair("size", a, b)) {
            // The negative size still reaches the node below, but the recorded error makes build()
            // drop the node, and the reads that follow find nothing.
            if (a < 0 || b < 0) f.fail("field 'size' must not be negative");
            // A size written in the layout wins over the size of the picture.
            if (auto* w = dynamic_cast<ui::Widget*>(node)) w->ignoreContentAdaptWithSize(false);
            node->setContentSize({a, b});
        }
        if (f.pair("position", a, b)) node->setPosition(a, b);
        // A single number scales both axes: 2 becomes (2, 2), while [2, 1] stretches the width
        // only.
        if (f.numberOrPair("scale", a, b)) node->setScale(a, b);
        if (f.number("rotation", a)) node->setRotation(a);
        if (f.byte("opacity", opacity)) node->setOpacity(opacity);
        if (f.colour("color", colour)) node->setColor(colour);
        if (f.flag("visible", on)) node->setVisible(on);
        if (f.integer("zOrder", whole)) node->setLocalZOrder(whole);
        if (f.integer("tag", whole)) node->setTag(whole);
        // Touch and enabled fields have meaning for widgets only. On a plain node or a sprite they
        // are not even read, so they raise no error there.
        if (auto* w = dynamic_cast<ui::Widget*>(node)) {
            if (f.flag("touchEnabled", on)) w->setTouchEnabled(on);
            if (f.flag("swallowTouches", on)) w->setSwallowTouches(on);
            if (f.flag("enabled", on)) w->setEnabled(on);
        }
    }

    std::string m_file;
    std::string m_error;
};

// [SECTION] Reading timelines

bool readEase(const std::string& name, ActionTimeline::Ease& out) {
    // Names match exactly, including case. For an unknown name the function returns false and
    // leaves the output as it was.
    static const std::pair<const char*, ActionTimeline::Ease> kEases[] = {
        {"linear", ActionTimeline::Ease::LINEAR},    {"sineIn", ActionTimeline::Ease::SINE_IN},
        {"sineOut", ActionTimeline::Ease::SINE_OUT}, {"sineInOut", ActionTimeline::Ease::SINE_IN_OUT},
        {"backOut", ActionTimeline::Ease::BACK_OUT}, {"step", ActionTimeline::Ease::STEP},
    };
    for (const auto& [n, e] : kEases)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

// Turns a track's property name into its enum value. That value later decides which kind of key
// value is accepted and which setter applyFrame() calls.
bool readProperty(const std::string& name, ActionTimeline::Property& out) {
    static const std::pair<const char*, ActionTimeline::Property> kProperties[] = {
        {"position", ActionTimeline::Property::POSITION}, {"scale", ActionTimeline::Property::SCALE},
        {"rotation", ActionTimeline::Property::ROTATION}, {"opacity", ActionTimeline::Property::OPACITY},
        {"visible", ActionTimeline::Property::VISIBLE},
    };
    for (const auto& [n, p] : kProperties)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

// Fills the timeline from the "timeline" object of a layout. On failure the timeline may already
// hold some animations and tracks, so the caller must throw it away, as timelineOf() does.
bool readTimeline(const Json& doc, const std::string& file, ActionTimeline* timeline, std::string& error) {
    if (!doc.HasMember("timeline")) return true;  // a layout without an opening animation
    const Json& t = doc["timeline"];
    if (!t.IsObject()) {
        error = file + ": timeline: must be a JSON object";
        return false;
    }
    Fields f(t, file + ": timeline");
    int duration = 0;
    // A wrong type leaves its message in f; an absent or negative value leaves f clean. That is
    // how the line below picks the right text. The rest of the class relies on a duration of at
    // least 0, because it is the upper bound of the frame clamps.
    if (!f.integer("duration", duration) || duration < 0) {
        error = f.ok() ? file + ": timeline: field 'duration' (frames) is missing or negative" : f.error();
        return false;
    }
    timeline->setDuration(duration);
    if (t.HasMember("animations")) {
        if (!t["animations"].IsArray()) {
            error = file + ": timeline: field 'animations' must be a list";
            return false;
        }
        for (const Json& a : t["animations"].GetArray()) {
            if (!a.IsObject()) {
                error = file + ": timeline: an animation must be a JSON object";
                return false;
            }
            Fields af(a, file + ": timeline animation");
            ActionTimeline::AnimationInfo info;
            if (!af.text("name", info.name) || !af.integer("start", info.startIndex) ||
                !af.integer("end", info.endIndex)) {
                error = af.ok() ? file + ": timeline animation: needs 'name', 'start' and 'end'" : af.error();
                return false;
            }
            // The range is not compared with the duration here. gotoFrameAndPlay() clamps it, so
            // an animation ending at 90 in a timeline of 60 frames plays to 60. If a name is used
            // twice, the first entry is the one found.
            timeline->addAnimationInfo(info);
        }
    }
    if (!t.HasMember("tracks")) return true;
    if (!t["tracks"].IsArray()) {
        error = file + ": timeline: field 'tracks' must be a list";
        return false;
    }
    for (const Json& tr : t["tracks"].GetArray()) {
        if (!tr.IsObject()) {
            error = file + ": timeline: a track must be a JSON object";
            return false;
        }
        ActionTimeline::Track track;
        Fields tf(tr, file + ": timeline track");
        std::string property;
        if (!tf.text("node", track.nodePath) || !tf.text("property", property)) {
            error = tf.ok() ? file + ": timeline track: needs 'node' and 'property'" : tf.error();
            return false;
        }
        // From here on the node and property are known, so the messages name them; a track can
        // have many keys and a layout many tracks.
        std::string where = file + ": timeline track '" + track.nodePath + "' " + property;
        if (!readProperty(property, track.property)) {
            error = where + ": unknown property (position, scale, rotation, opacity or visible)";
            return false;
        }
        if (!tr.HasMember("keys") || !tr["keys"].IsArray()) {
            error = where + ": field 'keys' must be a list";
            return false;
        }
        for (const Json& k : tr["keys"].GetArray()) {
            // Only the presence of 'value' is checked here, since its type depends on the track's
            // property and is tested in the switch below.
            if (!k.IsObject() || !k.HasMember("frame") || !k["frame"].IsInt() || !k.HasMember("value")) {
                error = where + ": every key needs a whole 'frame' and a 'value'";
                return false;
            }
            ActionTimeline::Key key;
            key.frame = k["frame"].GetInt();
            const Json& v = k["value"];
            bool good = false;
            switch (track.property) {
                case ActionTimeline::Property::POSITION:
                    good = v.IsArray() && v.Size() == 2 && fitsFloat(v[0]) && fitsFloat(v[1]);
                    if (good) key.x = v[0].GetFloat(), key.y = v[1].GetFloat();
                    break;
                case ActionTimeline::Property::SCALE:
                    // A single number is a uniform scale: 0.5 is stored as x = y = 0.5.
                    if (fitsFloat(v))
                        key.x = key.y = v.GetFloat(), good = true;
                    else if (v.IsArray() && v.Size() == 2 && fitsFloat(v[0]) && fitsFloat(v[1]))
                        key.x = v[0].GetFloat(), key.y = v[1].GetFloat(), good = true;
                    break;
                case ActionTimeline::Property::ROTATION:
                    good = fitsFloat(v);
                    if (good) key.x = v.GetFloat();
                    break;
                case ActionTimeline::Property::OPACITY:
                    good = fitsFloat(v) && v.GetFloat() >= 0 && v.GetFloat() <= 255;
                    // Kept as a float so that frames between two keys can take values in between;
                    // rounding to a byte waits until applyFrame().
                    if (good) key.x = v.GetFloat();
                    break;
                case ActionTimeline::Property::VISIBLE:
                    good = v.IsBool();
                    // Visibility is stored as 1 or 0 in x, so it passes through the same
                    // interpolation as the others and is turned back into a flag by a threshold of
                    // 0.5.
                    if (good) key.x = v.GetBool() ? 1 : 0;
                    key.ease = ActionTimeline::Ease::STEP;
                    break;
            }
            if (!good) {
                error =
                    where + ": key at frame " + std::to_string(key.frame) + " has a value of the wrong kind";
                return false;
            }
            // Read after the switch, so a written ease replaces the step set for visibility. A
            // key's ease shapes the way from that key to the next one; on the last key it has no
            // effect.
            if (k.HasMember("ease")) {
                if (!k["ease"].IsString() || !readEase(k["ease"].GetString(), key.ease)) {
                    error = where + ": unknown ease (linear, sineIn, sineOut, sineInOut, backOut or step)";
                    return false;
                }
            }
            // Keys may stand in any order in the file, as addTrack() sorts them. An empty list is
            // accepted too and the track then does nothing.
            track.keys.push_back(key);
        }
        timeline->addTrack(std::move(track));
    }
    return true;
}

// On success the document is an object with a "root" member. buildTree() and readTimeline() index
// it without asking again, so they must only be given documents that passed here.
bool parseLayout(const std::string& json, const std::string& file, rapidjson::Document& doc,
                 std::string& error) {
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());  // no recursion on deep input
    if (doc.HasParseError()) {
        error = file + ": JSON error at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("root")) {
        error = file + ": a layout is a JSON object with a \"root\" node";
        return false;
    }
    return true;
}

// A layout's parsed file, or none with the error. Every play opens the same few dialogs, each
// for its tree and again for its timeline, so a parsed file is kept by path while its stamp
// stays the same (FileUtils::keptStringFromFile's rule). A file that does not read or parse
// is not kept, so it is asked again next time.
std::shared_ptr<const rapidjson::Document> parsedLayout(const std::string& layoutName, std::string& error) {
    // One store for the whole program. It hands out shared pointers to const documents: several
    // callers may read the same one, so building must not change it, and a caller's pointer keeps
    // the document alive while it is read.
    static KeptByStamp<rapidjson::Document> kept;
    std::string file = CSLoader::layoutFileFor(layoutName);
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    // The error is written only inside this loader. When a kept document is returned, the text
    // stays as the caller passed it, which is why the building functions clear it on success.
    return kept.get(path, path, [&]() -> std::shared_ptr<const rapidjson::Document> {
        // An empty path means the name was not resolved; no read is tried then, and both cases end
        // in the same "not found" message.
        auto contents = path.empty() ? std::nullopt : files->getStringFromFile(path);
        if (!contents) {
            error = file + ": layout file not found";
            return nullptr;
        }
        auto doc = std::make_shared<rapidjson::Document>();
        if (!parseLayout(*contents, file, *doc, error)) return nullptr;
        return doc;
    });
}

// Turns the share of time passed between two keys, 0 to 1, into the share of the way covered. At t
// = 0.5 sineIn gives about 0.29, sineOut 0.71 and sineInOut 0.5.
float eased(ActionTimeline::Ease ease, float t) {
    constexpr float kPi = 3.14159265f;
    switch (ease) {
        case ActionTimeline::Ease::LINEAR:
            return t;
        case ActionTimeline::Ease::SINE_IN:
            return 1 - std::cos(t * kPi / 2);
        case ActionTimeline::Ease::SINE_OUT:
            return std::sin(t * kPi / 2);
        case ActionTimeline::Ease::SINE_IN_OUT:
            return -0.5f * (std::cos(kPi * t) - 1);
        case ActionTimeline::Ease::BACK_OUT: {
            // The curve passes 1 and comes back to it. At t = 0.5, u is -0.5 and the result is
            // 0.25 * (2.70158 * -0.5 + 1.70158) + 1, about 1.09, so the value is then 9% beyond
            // its goal. Callers must expect results above 1.
            constexpr float overshoot = 1.70158f;
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case ActionTimeline::Ease::STEP:
            // Holds the earlier key's value for the whole stretch, then jumps.
            return t >= 1 ? 1 : 0;
    }
    return t;
}

// Walks one name per turn. For "panel/title" it takes characters 0 to 4, moves start to 6, then
// takes the rest and ends with start past the size. An empty path gives the root itself, and a
// name not found ends the walk with null.
Node* findByPath(Node* root, const std::string& path) {
    Node* node = root;
    size_t start = 0;
    while (node && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        node = node->getChildByName(path.substr(start, slash - start));
        start = slash + 1;
    }
    return node;
}

}  // namespace

// [SECTION] ActionTimeline

ActionTimeline* ActionTimeline::create() {
    // The caller gets an autoreleased object and must retain it, or run it on a node, to keep it
    // beyond the current pool.
    auto* t = new ActionTimeline();
    t->autorelease();
    return t;
}

void ActionTimeline::addTrack(Track track) {
    // applyFrame() needs the keys in frame order. The sort is stable, so keys on the same frame
    // keep their file order and make a jump: with values 0 and then 5 at frame 10, the property
    // moves towards 0 and becomes 5 once frame 10 is reached.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    m_tracks.push_back(std::move(track));
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const {
    return std::any_of(m_animations.begin(), m_animations.end(),
                       [&](const AnimationInfo& a) { return a.name == name; });
}

ActionTimeline::AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const AnimationInfo& a : m_animations)
        if (a.name == name) return a;
    // An unknown name gives a default entry that looks like a real one, so play() asks
    // IsAnimationInfoExists() first.
    return {};
}

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    m_startFrame = std::clamp(start, 0, m_duration);
    // The end is clamped from the start already clamped, so the range cannot run backwards: with a
    // duration of 60, a call for 70 to 50 becomes 60 to 60.
    m_endFrame = std::clamp(end, m_startFrame, m_duration);
    m_current = m_startFrame;
    m_loop = loop;
    m_playing = true;
    // Shows the first frame at once instead of waiting for the next step. Without a target it is
    // only marked as pending, so play() may be called before the timeline runs on a node.
    applyFrame(m_current);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    m_current = std::clamp(frame, 0, m_duration);
    m_playing = false;
    applyFrame(m_current);
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    // An unknown name changes nothing, so whatever is playing goes on.
    if (!IsAnimationInfoExists(animationName)) return false;
    AnimationInfo info = getAnimationInfo(animationName);
    gotoFrameAndPlay(info.startIndex, info.endIndex, loop);
    return true;
}

void ActionTimeline::startWithTarget(Node* target) {
    // The base call has to come first, because applyFrame() only marks the frame as pending again
    // while there is no target. Without a pending frame the nodes keep the state the layout gave
    // them.
    Action::startWithTarget(target);
    if (m_pendingApply) applyFrame(m_current);
}

// Moves the playing range on by dt seconds. Reaching the end shows the last frame, then restarts
// or stops, then calls the callback, in that order. A paused timeline or one without a target does
// nothing.
float ActionTimeline::step(float dt) {
    if (!m_playing || !m_target) return 0;
    m_current += double(dt) * FRAMES_PER_SECOND * m_speed;
    // A frame reached within a thousandth counts as reached (float frame times).
    if (m_current + 1e-3 < m_endFrame) {
        applyFrame(m_current);
        return 0;
    }
    // Applies the end frame itself, not the time reached, so a long dt cannot skip the final keys
    // or show keys beyond the range.
    applyFrame(m_endFrame);
    // A loop restarts exactly at its first frame; time past the end is not carried over. A range
    // of no length stops even when looping, as it would otherwise end and call back on every step.
    if (m_loop && m_endFrame > m_startFrame)
        m_current = m_startFrame;
    else {
        m_current = m_endFrame;
        m_playing = false;
    }
    // Called last, when the state is settled, so the callback may start another animation without
    // having it overwritten here. In a loop it runs at the end of each pass.
    if (m_lastFrame) {
        std::function<void()> callback = m_lastFrame;  // it may replace itself
        callback();
    }
    return 0;
}

ActionTimeline* ActionTimeline::clone() const {
    // Copies what the timeline contains and its speed, but not its state: position, range, loop
    // flag, playing flag and last-frame callback are left as in a new one. The copy must be
    // started and given its callback separately.
    ActionTimeline* copy = create();
    copy->m_duration = m_duration;
    copy->m_tracks = m_tracks;
    copy->m_animations = m_animations;
    copy->m_speed = m_speed;
    return copy;
}

// Sets each track's property from its keys alone, not from the previous frame, so jumping to a
// frame gives the same values as playing up to it. If two tracks drive the same property of a
// node, the later one wins.
void ActionTimeline::applyFrame(double frame) {
    if (!m_target) {
        m_pendingApply = true;  // shown as soon as the timeline runs on its root
        return;
    }
    m_pendingApply = false;
    for (const Track& track : m_tracks) {
        if (track.keys.empty()) continue;
        // Looked up by name on every call instead of being remembered, so a child removed or
        // replaced while the timeline runs leaves no stale pointer behind.
        Node* node = findByPath(m_target, track.nodePath);
        if (!node) continue;  // a key for a node this copy of the layout lacks
        // The key at or before the frame and the one after it.
        size_t next = 0;
        while (next < track.keys.size() && track.keys[next].frame <= frame + 1e-3) ++next;
        // Before the first key the value of that key is used, and after the last key the value of
        // the last; in both cases from and to are the same key and nothing is interpolated.
        const Key& from = track.keys[next == 0 ? 0 : next - 1];
        const Key& to = next < track.keys.size() ? track.keys[next] : from;
        float x = from.x, y = from.y;
        if (&from != &to && next > 0) {
            // With keys 100 at frame 10 and 200 at frame 20, frame 12.5 gives t = 0.25 and, with a
            // linear ease, 125. The divisor is above zero, because the next key lies after the
            // frame and the earlier one does not.
            float t = float((frame - from.frame) /
                            (double(to.frame) - double(from.frame)));  // keys may span all ints
            // The clamp is needed because a key counts as reached a thousandth of a frame early,
            // which makes t slightly negative.
            float e = eased(from.ease, std::clamp(t, 0.f, 1.f));
            x = from.x + (to.x - from.x) * e;
            y = from.y + (to.y - from.y) * e;
        }
        switch (track.property) {
            case Property::POSITION:
                node->setPosition(x, y);
                break;
            case Property::SCALE:
                node->setScale(x, y);
                break;
            case Property::ROTATION:
                node->setRotation(x);
                break;
            case Property::OPACITY:
                // backOut can carry the value out of range: from 0 to 255 it is about 277 halfway,
                // which would wrap in a byte without the clamp.
                node->setOpacity(uint8_t(std::lround(std::clamp(x, 0.f, 255.f))));
                break;
            case Property::VISIBLE:
                node->setVisible(x >= 0.5f);
                break;
        }
    }
}

// [SECTION] CSLoader

namespace {

// The document must have passed parseLayout(), as "root" is indexed unchecked. The error is
// cleared on success so that a text left from an earlier call is not taken for a failure.
Node* buildTree(const rapidjson::Document& doc, const std::string& file, std::string& error) {
    LayoutBuilder builder(file);
    Node* root = builder.build(doc["root"], "", 0);
    if (!root) {
        error = builder.error();
        return nullptr;
    }
    error.clear();
    return root;
}

// A layout without a "timeline" still gives a timeline, one with no tracks; null means that the
// section is there but malformed.
ActionTimeline* timelineOf(const rapidjson::Document& doc, const std::string& file, std::string& error) {
    ActionTimeline* timeline = ActionTimeline::create();
    if (!readTimeline(doc, file, timeline, error)) return nullptr;  // the pool frees it
    error.clear();
    return timeline;
}

}  // namespace

// Used both to find the file and to name it in messages, so layout names are given without the
// extension: "Shop" becomes "Shop.json".
std::string CSLoader::layoutFileFor(const std::string& layoutName) {
    return layoutName + ".json";
}

// For callers that only need the node or null; the reason for a failure goes to the log. The
// overload below returns it instead and logs nothing itself.
Node* CSLoader::createNode(const std::string& layoutName) {
    std::string error;
    Node* root = createNode(layoutName, error);
    if (!root) logWarning("%s", error.c_str());
    return root;
}

Node* CSLoader::createNode(const std::string& layoutName, std::string& error) {
    // The local pointer holds the parsed document until the tree is finished. Each call builds new
    // nodes; only the parsing is shared.
    auto doc = parsedLayout(layoutName, error);
    return doc ? buildTree(*doc, layoutFileFor(layoutName), error) : nullptr;
}

Node* CSLoader::createNodeFromJson(const std::string& json, const std::string& layoutName,
                                   std::string& error) {
    // No file is read here: the layout name serves only to label errors, and the parsed text is
    // not kept for later calls.
    std::string file = layoutFileFor(layoutName);
    rapidjson::Document doc;
    if (!parseLayout(json, file, doc, error)) return nullptr;
    return buildTree(doc, file, error);
}

ActionTimeline* CSLoader::createTimeline(const std::string& layoutName) {
    std::string error;
    ActionTimeline* timeline = createTimeline(layoutName, error);
    if (!timeline) logWarning("%s", error.c_str());
    return timeline;
}

// Each call gives a separate timeline, to be run on the root that createNode() built from the same
// layout, since its tracks find their nodes by name from that root down.
ActionTimeline* CSLoader::createTimeline(const std::string& layoutName, std::string& error) {
    auto doc = parsedLayout(layoutName, error);
    return doc ? timelineOf(*doc, layoutFileFor(layoutName), error) : nullptr;
}

ActionTimeline* CSLoader::createTimelineFromJson(const std::string& json, const std::string& layoutName,
                                                 std::string& error) {
    std::string file = layoutFileFor(layoutName);
    // The document may end with this call, because the readers copy names, frames and values out
    // of it into the timeline.
    rapidjson::Document doc;
    if (!parseLayout(json, file, doc, error)) return nullptr;
    return timelineOf(doc, file, error);
}

}  // namespace platform
