// TMXTiledMap: reading a Tiled map into nodes and records. See TiledMap.h for the contract.
#include "platform/TiledMap.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/XmlProblem.h"

namespace platform {

namespace {

// [SECTION] Internal helpers

// A map wider or taller than this is not game data; refusing it before any layer is
// decoded keeps a corrupt or hostile size from asking for gigabytes.
constexpr int kMaxMapSide = 1024;
// Every layer of a file together holds at most this many tiles (16 MB of gids), so a small
// file of many compressed layers cannot inflate without limit.
constexpr long long kMaxTilesPerFile = 1 << 22;

// The shortest text that reads back as the same float.
std::string numberText(float v) {
    char buf[32];
#if __cpp_lib_to_chars >= 201611L
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
#else
    // A standard library without float to_chars (the browser build's): whole numbers as
    // such, others with the fewest digits that read back the same.
    if (v == float(long(v)) && v > -1e7f && v < 1e7f) {
        std::snprintf(buf, sizeof buf, "%ld", long(v));
        return buf;
    }
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

// Keeps the trailing slash so joinPath can append a name directly: "levels/a.tmx" gives "levels/",
// and a bare file name gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "a/b/../c.png" → "a/c.png", so pictures next to a tileset resolve under the root.
std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty name must stay empty, since an empty imagePath is how a tileset says it has no
    // picture. A name starting with a slash is not relative to the folder and is returned
    // untouched.
    if (name.empty() || name[0] == '/') return name;
    std::string path = folder + name;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        // ".." removes the folder before it. With nothing left to remove it is kept, so
        // "../../c.png" from an empty folder keeps both steps up instead of losing them.
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Splitting drops empty parts, and the leading slash with them, so it is put back here:
    // "/a//b" becomes "/a/b".
    std::string out = path[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

// Maps one symbol to its six bits, 0 to 63; -1 marks a character outside the alphabet, which
// decodeBase64 reports as an error.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict decoder: whitespace is skipped, padding only at the end, anything else fails.
bool decodeBase64(const char* text, std::string& out, std::string& error) {
    // Symbols enter the buffer from the right, six bits each, and a byte leaves as soon as eight
    // are waiting. For "TW" the values 19 and 22 make 1238 in 12 bits; shifting right by 4 gives
    // 77, the letter M, and 4 bits wait for the next symbol. Bits already written stay above the
    // waiting ones, which is why the output is masked with 0xFF.
    unsigned buffer = 0;
    int bits = 0, padding = 0, symbols = 0;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        int v = base64Value(c);
        // A symbol after padding is refused too, so two padded texts run together do not decode as
        // one.
        if (v < 0 || padding > 0) {
            error = std::string("bad base64 data (unexpected character '") + c + "')";
            return false;
        }
        ++symbols;
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    // Padding counts as symbols here: "TQ==" is four symbols giving one byte, and its 4 leftover
    // bits are dropped. Empty text passes with no bytes, and the tile count check in readTileLayer
    // then refuses the layer.
    if (symbols % 4 != 0 || padding > 2) {
        error = "bad base64 data (length is not a multiple of 4)";
        return false;
    }
    return true;
}

// Inflates exactly `expected` bytes; `gzip` picks the header kind.
bool inflateData(const std::string& in, bool gzip, size_t expected, std::string& out, std::string& error) {
    z_stream zs;
    // Zeroing leaves the allocator hooks null, which makes zlib use its own defaults; inflateInit2
    // reads these fields, so this must come first.
    std::memset(&zs, 0, sizeof zs);
    // 15 is zlib's largest window, able to read a stream made with any smaller one; adding 16
    // makes it expect a gzip wrapper instead of a zlib one.
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "inflate failed (zlib could not start)";
        return false;
    }
    out.assign(expected + 1, '\0');  // one spare byte shows data longer than the layer
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // All the input and all the output room are given at once, so a single call must reach the end
    // of the stream. A 10x10 layer expects 400 bytes and gets room for 401: a stream of 500 bytes
    // stops at the limit and fails below, while one of exactly 401 ends normally and is refused in
    // readData as not whole tiles.
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    // The message is copied before inflateEnd, which gives up the stream's state.
    std::string zlibMessage = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        bool cutShortOrLong = rc == Z_BUF_ERROR || rc == Z_OK;
        error = std::string("inflate failed (") +
                (cutShortOrLong         ? "data truncated or longer than the layer"
                 : !zlibMessage.empty() ? zlibMessage.c_str()
                                        : "corrupt data") +
                ")";
        return false;
    }
    // Cuts the buffer to what was really written, so a complete but short stream is not filled up
    // with zeros. With 396 bytes for a 10x10 layer, readTileLayer sees 99 tiles and refuses them.
    out.resize(produced);
    return true;
}

// Succeeds only when the whole trimmed range is one decimal number that fits 32 bits: "12x", "-1"
// and "4294967296" all fail, while a gid with its top bit set, such as 2147483649, is accepted.
bool parseUnsigned(const char* begin, const char* end, uint32_t& out) {
    while (begin < end && (*begin == ' ' || *begin == '\n' || *begin == '\r' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\n' || end[-1] == '\r' || end[-1] == '\t')) --end;
    if (begin == end) return false;
    auto res = std::from_chars(begin, end, out);
    return res.ec == std::errc() && res.ptr == end;
}

// Reads only the owner's direct <properties> child, so a map does not pick up the properties of
// its layers. A property without a name is skipped, and when a name is repeated the last value
// wins.
TMXProperties readProperties(const tinyxml2::XMLElement* owner) {
    TMXProperties props;
    const tinyxml2::XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return props;
    for (auto* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (!name) continue;
        const char* value = p->Attribute("value");
        // Multi-line text properties keep their value as the element's text.
        if (!value) value = p->GetText();
        props[name] = value ? value : "";
    }
    return props;
}

// An absent property and one with an empty value both give ""; the hasProperty methods tell them
// apart.
std::string lookup(const TMXProperties& props, const std::string& name) {
    auto it = props.find(name);
    return it == props.end() ? std::string() : it->second;
}

}  // namespace

// [SECTION] Records

Rect TMXTilesetInfo::rectForGID(uint32_t gid) const {
    // Flip bits would make the id look huge, so they go before the range test. What is left fits
    // 28 bits, which also keeps the conversion of the local index to int in range.
    gid &= ~TMXLayer::FLIP_FLAGS;
    if (gid < uint32_t(firstGid) || tileSize.width <= 0 || tileSize.height <= 0) return {};
    // A spacing that cancels the tile width leaves no step between tiles: no layout to read.
    if (tileSize.width + float(spacing) <= 0 || tileSize.height + float(spacing) <= 0) return {};
    int cols = columns;
    if (cols <= 0 && imageSize.width > 0) {
        // n tiles take two margins, n widths and n - 1 gaps, so one spacing is added back before
        // dividing by the step. A picture 138 wide with margin 2, spacing 2 and tiles of 32 gives
        // (138 - 4 + 2) / 34 = 4 columns.
        float fit =
            (imageSize.width - 2.f * float(margin) + float(spacing)) / (tileSize.width + float(spacing));
        cols = fit >= 1 && fit < float(1 << 24) ? int(fit) : 0;  // absurd pictures give no layout
    }
    if (cols <= 0) return {};
    int local = int(gid - uint32_t(firstGid));
    // The upper bound is tested only when the file gave a tile count; 0 means unknown, not an
    // empty tileset.
    if (tileCount > 0 && local >= tileCount) return {};
    // The local index runs along the rows of the picture. In that 4-column picture, gid 7 with
    // firstGid 1 has local index 6: column 2, row 1, so x = 2 + 2 * 34 = 70 and, for square tiles,
    // y = 2 + 34 = 36.
    float x = float(margin) + float(local % cols) * (tileSize.width + float(spacing));
    float y = float(margin) + float(local / cols) * (tileSize.height + float(spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

// Precondition: `gids` holds exactly width * height values, because getTileGIDAt checks
// coordinates against the size and not against the vector. readTileLayer verifies the count before
// calling. A null tileset is allowed and makes getTileSet return none.
TMXLayer* TMXLayer::create(const std::string& name, int width, int height, std::vector<uint32_t> gids,
                           const TMXTilesetInfo* tileset, Size tileSize) {
    auto* layer = createNode<TMXLayer>();
    layer->m_layerName = name;
    layer->setName(name);
    layer->m_width = width;
    layer->m_height = height;
    layer->m_gids = std::move(gids);
    if (tileset) {
        layer->m_tileset = *tileset;
        layer->m_hasTileset = true;
    }
    layer->m_tileSize = tileSize;
    layer->setContentSize(Size(float(width) * tileSize.width, float(height) * tileSize.height));
    return layer;
}

uint32_t TMXLayer::getTileGIDAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    // Cells are stored row by row from the top: in a layer 10 wide, column 3 of row 2 is at index
    // 23.
    return m_gids[size_t(y) * size_t(m_width) + size_t(x)];
}

uint32_t TMXLayer::getTileGIDAt(Vec2 tileCoord) const {
    // Floor, not a plain cast, keeps points just outside the layer outside: -0.5 becomes -1 and
    // gives 0, where a cast would round it to column 0 and return a real tile.
    return getTileGIDAt(int(std::floor(tileCoord.x)), int(std::floor(tileCoord.y)));
}

std::string TMXLayer::getProperty(const std::string& name) const {
    return lookup(m_properties, name);
}

std::string TMXObject::getProperty(const std::string& key) const {
    // A type or name typed in as a custom property stands in for an empty attribute.
    if (key == "name" && !name.empty()) return name;
    if (key == "type" && !type.empty()) return type;
    if (key == "name" || key == "type") return lookup(properties, key);
    // The object's own geometry answers first, so a custom property called "x" cannot be reached
    // through this method, only through `properties`.
    if (key == "x") return numberText(x);
    if (key == "y") return numberText(y);
    if (key == "width") return numberText(width);
    if (key == "height") return numberText(height);
    return lookup(properties, key);
}

bool TMXObject::hasProperty(const std::string& key) const {
    // The built-in names count as present even when getProperty would return "" for them, as for
    // an object with no name.
    static const char* builtIn[] = {"name", "type", "x", "y", "width", "height"};
    for (const char* b : builtIn)
        if (key == b) return true;
    return properties.count(key) != 0;
}

// The result points into m_objects, so it must not be kept across a change to that vector.
const TMXObject* TMXObjectGroup::getObject(const std::string& name) const {
    for (const TMXObject& o : m_objects)
        if (o.name == name) return &o;
    return nullptr;
}

std::string TMXObjectGroup::getProperty(const std::string& name) const {
    return lookup(m_properties, name);
}

// [SECTION] Reader

// Builds one map from TMX text; the first problem found stops it with a message.
class TMXReader {
public:
    TMXReader(TMXTiledMap* map, std::string file)
        : m_map(map), m_file(std::move(file)), m_folder(folderOf(m_file)) {}

    // Fills the map in dependency order: size and tile size first, because layers fall back on the
    // map's size and object groups use both to turn y round, then tilesets, then layers. When it
    // returns false the map may be partly filled and must be thrown away, as createWithXML does.
    bool read(const std::string& text) {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            return fail("XML error at " + xmlProblem(doc));
        }
        const tinyxml2::XMLElement* root = doc.FirstChildElement("map");
        if (!root) return fail("no <map> element");
        if (root->BoolAttribute("infinite", false)) return fail("infinite maps are not supported");
        // A missing or unreadable number becomes 0, so for the map's width and height it ends in
        // the size error below.
        int width = root->IntAttribute("width", 0), height = root->IntAttribute("height", 0);
        int tileW = root->IntAttribute("tilewidth", 0), tileH = root->IntAttribute("tileheight", 0);
        if (width <= 0 || height <= 0 || width > kMaxMapSide || height > kMaxMapSide)
            return fail("bad map size " + std::to_string(width) + "x" + std::to_string(height) +
                        " (at most " + std::to_string(kMaxMapSide) + " tiles a side)");
        m_map->m_mapSize = Size(float(width), float(height));
        m_map->m_tileSize = Size(float(tileW), float(tileH));
        const char* orientation = root->Attribute("orientation");
        m_map->m_orientation = orientation ? orientation : "orthogonal";
        m_map->m_properties = readProperties(root);
        m_map->setContentSize(Size(float(width) * float(tileW), float(height) * float(tileH)));

        // Tilesets first: layers need every firstgid to find theirs.
        for (auto* ts = root->FirstChildElement("tileset"); ts; ts = ts->NextSiblingElement("tileset"))
            if (!readTileset(ts)) return false;
        return readLayers(root);
    }

    const std::string& error() const { return m_error; }

private:
    // Returns false every time, so a caller can record the message and leave in one statement.
    bool fail(const std::string& message) {
        m_error = m_file + ": " + message;
        return false;
    }

    bool readTileset(const tinyxml2::XMLElement* ts) {
        TMXTilesetInfo info;
        info.firstGid = ts->IntAttribute("firstgid", 1);
        if (info.firstGid < 1) return fail("tileset with firstgid " + std::to_string(info.firstGid));
        std::string imageFolder = m_folder;
        tinyxml2::XMLDocument external;
        const tinyxml2::XMLElement* body = ts;
        if (const char* source = ts->Attribute("source")) {
            // The tileset's own file; the game needs only its firstgid, so a missing one is
            // noted and the map still loads.
            std::string path = joinPath(m_folder, source);
            auto text = FileUtils::getInstance()->getStringFromFile(path);
            if (text && external.Parse(text->data(), text->size()) == tinyxml2::XML_SUCCESS &&
                external.FirstChildElement("tileset")) {
                body = external.FirstChildElement("tileset");
                imageFolder = folderOf(path);
            } else {
                logWarning("%s: tileset file %s could not be read; only its firstgid is used", m_file.c_str(),
                           path.c_str());
                body = nullptr;
            }
        }
        if (body) {
            const char* name = body->Attribute("name");
            info.name = name ? name : "";
            info.tileSize =
                Size(float(body->IntAttribute("tilewidth", 0)), float(body->IntAttribute("tileheight", 0)));
            info.spacing = body->IntAttribute("spacing", 0);
            info.margin = body->IntAttribute("margin", 0);
            info.tileCount = body->IntAttribute("tilecount", 0);
            info.columns = body->IntAttribute("columns", 0);
            if (auto* image = body->FirstChildElement("image")) {
                const char* src = image->Attribute("source");
                info.imageSource = src ? src : "";
                info.imagePath = joinPath(imageFolder, info.imageSource);
                info.imageSize =
                    Size(float(image->IntAttribute("width", 0)), float(image->IntAttribute("height", 0)));
            }
        }
        m_map->m_tilesets.push_back(info);
        return true;
    }

    // Walks layers in file order, descending into group layers.
    bool readLayers(const tinyxml2::XMLElement* parent) {
        // Layers inside groups land in the same flat lists as the others, so the map keeps file
        // order but no nesting. Other kinds of element are passed over without an error.
        for (auto* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            std::string kind = e->Name();
            if (kind == "layer") {
                if (!readTileLayer(e)) return false;
            } else if (kind == "objectgroup") {
                readObjectGroup(e);
            } else if (kind == "group") {
                if (!readLayers(e)) return false;
            }
        }
        return true;
    }

    // Checks the size and the running total before decoding, then the tile count, and only then
    // creates the layer and attaches it to the map. Nothing is added for a layer that fails.
    bool readTileLayer(const tinyxml2::XMLElement* e) {
        const char* nameAttr = e->Attribute("name");
        std::string name = nameAttr ? nameAttr : "";
        int width = e->IntAttribute("width", int(m_map->m_mapSize.width));
        int height = e->IntAttribute("height", int(m_map->m_mapSize.height));
        if (width <= 0 || height <= 0 || width > kMaxMapSide || height > kMaxMapSide)
            return fail("layer '" + name + "': bad size " + std::to_string(width) + "x" +
                        std::to_string(height) + " (at most " + std::to_string(kMaxMapSide) +
                        " tiles a side)");
        // Checked before the layer is decoded or inflated.
        m_tilesInFile += (long long)width * height;
        // The total runs over all layers of the file, nested ones included. Four layers of
        // 1024x1024 reach exactly 4,194,304 and pass; one more tile is refused.
        if (m_tilesInFile > kMaxTilesPerFile)
            return fail("layer '" + name + "': the layers hold more than " +
                        std::to_string(kMaxTilesPerFile) + " tiles in all");
        const tinyxml2::XMLElement* data = e->FirstChildElement("data");
        if (!data) return fail("layer '" + name + "': no <data> element");
        if (data->FirstChildElement("chunk"))
            return fail("layer '" + name + "': chunked (infinite) data is not supported");

        size_t count = size_t(width) * size_t(height);
        std::vector<uint32_t> gids;
        std::string problem;
        if (!readData(data, count, gids, problem)) return fail("layer '" + name + "': " + problem);
        // readData may return fewer or more gids than asked for, so this is the check that makes
        // the indexing in TMXLayer::getTileGIDAt valid.
        if (gids.size() != count)
            return fail("layer '" + name + "': " + std::to_string(gids.size()) + " tiles for a " +
                        std::to_string(width) + "x" + std::to_string(height) + " layer (expected " +
                        std::to_string(count) + ")");

        for (uint32_t& gid : gids) {
            // A cell of 0x80000005 is stored as 5, so later code can compare gids directly; the
            // information that the tile was flipped ends here.
            gid &= ~TMXLayer::FLIP_FLAGS;
        }
        // Must come before the layer is created, since the gids are moved out of this vector
        // there.
        const TMXTilesetInfo* tileset = layerTileset(gids);
        TMXLayer* layer = TMXLayer::create(name, width, height, std::move(gids), tileset, m_map->m_tileSize);
        layer->setProperties(readProperties(e));
        layer->setVisible(e->IntAttribute("visible", 1) != 0);
        float opacity = e->FloatAttribute("opacity", 1.f);
        if (std::isnan(opacity)) opacity = 1.f;  // an unreadable opacity leaves the layer as drawn
        // Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 gives 128. Clamping
        // first keeps the result between 0 and 255, so the cast cannot overflow.
        layer->setOpacity(uint8_t(std::clamp(opacity, 0.f, 1.f) * 255.f + 0.5f));
        // The number of layers added so far serves as the z order, giving 0, 1, 2 in file order,
        // so a later layer lies above an earlier one.
        m_map->addChild(layer, int(m_map->m_layers.size()));
        m_map->m_layers.push_back(layer);
        return true;
    }

    // The tileset a layer's cell values count from: the one most of its tiles come from (the
    // first of them to appear when two hold as many), or the map's first for an empty layer.
    // One stray tile of another tileset, such as an unknown element id, must not shift the
    // values of the whole layer.
    const TMXTilesetInfo* layerTileset(const std::vector<uint32_t>& gids) const {
        const auto& sets = m_map->m_tilesets;
        if (sets.empty()) return nullptr;
        // gids.size() stands for "not seen", being larger than any real index, so a tileset that
        // was never used cannot win a tie against one that was.
        std::vector<size_t> count(sets.size(), 0), firstSeen(sets.size(), gids.size());
        for (size_t i = 0; i < gids.size(); ++i) {
            if (gids[i] == 0) continue;
            const TMXTilesetInfo* ts = m_map->tilesetForGID(gids[i]);
            if (!ts) continue;
            // tilesetForGID returns a pointer into this same vector, so the difference of the two
            // pointers is the tileset's index.
            size_t k = static_cast<size_t>(ts - sets.data());
            if (count[k]++ == 0) firstSeen[k] = i;
        }
        // Counts of 1 and 3 choose the second tileset. In an empty layer all counts and first
        // positions are equal, no comparison succeeds, and the first tileset stays chosen.
        size_t best = 0;
        for (size_t k = 1; k < sets.size(); ++k)
            if (count[k] > count[best] || (count[k] == count[best] && firstSeen[k] < firstSeen[best]))
                best = k;
        return &sets[best];
    }

    // Turns any of the supported data forms into gids, flip bits still in place. True means only
    // that the data was readable; the caller compares the count. `problem` leaves out the file and
    // layer, which the caller puts in front.
    bool readData(const tinyxml2::XMLElement* data, size_t count, std::vector<uint32_t>& gids,
                  std::string& problem) {
        const char* encodingAttr = data->Attribute("encoding");
        const char* compressionAttr = data->Attribute("compression");
        std::string encoding = encodingAttr ? encodingAttr : "";
        std::string compression = compressionAttr ? compressionAttr : "";
        const char* text = data->GetText();
        if (!text) text = "";
        if (encoding.empty()) {
            // The oldest form: one <tile gid=".."/> per cell.
            if (!compression.empty()) {
                problem = "compression '" + compression + "' without an encoding";
                return false;
            }
            // One past the layer's count is enough to show the count is wrong.
            for (auto* t = data->FirstChildElement("tile"); t && gids.size() <= count;
                 t = t->NextSiblingElement("tile")) {
                // A <tile> without a gid is an empty cell, and it must still be added so the cells
                // after it keep their places.
                gids.push_back(t->UnsignedAttribute("gid", 0));
            }
            return true;
        }
        if (encoding == "csv") {
            if (!compression.empty()) {
                problem = "compression '" + compression + "' with csv data";
                return false;
            }
            const char* p = text;
            const char* end = text + std::strlen(text);
            // Stopping one past the count is enough for the caller to see a wrong total, without
            // storing the rest of an oversized list.
            while (p < end && gids.size() <= count) {
                const char* comma = std::find(p, end, ',');
                uint32_t gid = 0;
                if (!parseUnsigned(p, comma, gid)) {
                    // A trailing comma or blank tail is harmless; anything else is not a tile.
                    bool blank = std::all_of(
                        p, comma, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
                    // Only a blank piece at the very end is let through: "1,2," followed by a line
                    // break gives two tiles, while the gap in "1,,2" is an error, since skipping
                    // it would shift all later cells.
                    if (!(blank && comma == end)) {
                        problem = "bad csv value '" + std::string(p, comma) + "'";
                        return false;
                    }
                } else {
                    gids.push_back(gid);
                }
                p = comma == end ? end : comma + 1;
            }
            return true;
        }
        if (encoding != "base64") {
            problem = "unknown encoding '" + encoding + "'";
            return false;
        }
        std::string bytes;
        if (!decodeBase64(text, bytes, problem)) return false;
        if (compression == "zlib" || compression == "gzip") {
            std::string inflated;
            // Four bytes per gid; the inflated size is bounded by the layer's checked size, not by
            // anything the compressed data claims.
            if (!inflateData(bytes, compression == "gzip", count * 4, inflated, problem)) return false;
            // Inflated bytes take the place of the compressed ones, so plain and compressed data
            // share the decoding below.
            bytes.swap(inflated);
        } else if (!compression.empty()) {
            problem = "unknown compression '" + compression + "'";
            return false;
        }
        if (bytes.size() % 4 != 0) {
            problem = "data of " + std::to_string(bytes.size()) + " bytes is not whole tiles";
            return false;
        }
        gids.reserve(bytes.size() / 4);
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            // Going through unsigned char stops a byte of 0x80 or more from being sign-extended
            // and filling the higher bits of the gid.
            auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(bytes[i + k])); };
            // Built by shifts, so the result does not depend on the machine's byte order: the
            // bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
            gids.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);  // little-endian
        }
        return true;
    }

    // Cannot fail: missing attributes become empty text or 0, and objects keep their file order,
    // which decides which one getObject finds when names repeat.
    void readObjectGroup(const tinyxml2::XMLElement* e) {
        TMXObjectGroup group;
        const char* name = e->Attribute("name");
        group.m_name = name ? name : "";
        group.m_properties = readProperties(e);
        float mapHeight = m_map->m_mapSize.height * m_map->m_tileSize.height;
        for (auto* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            TMXObject obj;
            obj.id = o->IntAttribute("id", 0);
            const char* objName = o->Attribute("name");
            const char* type = o->Attribute("type");
            if (!type) type = o->Attribute("class");
            obj.name = objName ? objName : "";
            obj.type = type ? type : "";
            obj.width = o->FloatAttribute("width", 0);
            obj.height = o->FloatAttribute("height", 0);
            // Read before y is worked out, because a nonzero gid is what marks a tile object and
            // selects the bottom-edge rule.
            obj.gid = o->UnsignedAttribute("gid", 0) & ~TMXLayer::FLIP_FLAGS;
            obj.x = o->FloatAttribute("x", 0);
            // Tiled's y is the top edge, or the bottom edge for a tile object; report y up.
            float fileY = o->FloatAttribute("y", 0);
            // On a map 576 pixels high, an object 64 high with file y 64 has its bottom edge at
            // 128 and is reported at 448; a tile object with the same numbers has its bottom at 64
            // and is reported at 512.
            float bottom = obj.gid ? fileY : fileY + obj.height;
            obj.y = mapHeight - bottom;
            obj.properties = readProperties(o);
            group.m_objects.push_back(std::move(obj));
        }
        m_map->m_objectGroups.push_back(std::move(group));
    }

    TMXTiledMap* m_map;
    // The order matters: members are initialised as declared, and m_folder is computed from m_file
    // after the constructor's argument has been moved into it.
    std::string m_file, m_folder;
    std::string m_error;
    long long m_tilesInFile = 0;  // tiles of the layers read so far
};

// [SECTION] Map

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
    std::string error;
    TMXTiledMap* map = createWithError(file, error);
    if (!map) logWarning("%s", error.c_str());
    return map;
}

TMXTiledMap* TMXTiledMap::createWithError(const std::string& file, std::string& error) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        error = file + ": file not found";
        return nullptr;
    }
    // A level is read on every play of it: its text is kept while the file stays the same.
    std::shared_ptr<const std::string> text;
    // Covers only the reading of the file; createWithXML has its own handler for memory running
    // out while the map is built.
    try {
        text = FileUtils::getInstance()->keptStringFromFile(path);
    } catch (const std::bad_alloc&) {
        error = file + ": not enough memory to read the file";
        return nullptr;
    }
    if (!text) {
        error = file + ": file could not be read";
        return nullptr;
    }
    // Tileset files are looked up next to the map as the file named it.
    return createWithXML(*text, file, error);
}

// The single place where a map is built, whether from a file or from text. The caller gets a
// complete map and an empty `error`, or null and a message.
TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxText, const std::string& file,
                                        std::string& error) {
    auto* map = new TMXTiledMap();
    // Stays false when an exception cuts the reading short, so that case and an ordinary failure
    // share the cleanup below.
    bool read = false;
    try {
        TMXReader reader(map, file);
        read = reader.read(tmxText);
        if (!read) error = reader.error();
    } catch (const std::bad_alloc&) {
        // Within the size limits this should not happen; if memory runs out all the same, it
        // is one clear error like any other unreadable map, never a crash.
        error = file + ": not enough memory to read the map";
    }
    if (!read) {
        // The half-read map is released here, together with any layers already attached, and never
        // reaches the caller.
        map->release();
        return nullptr;
    }
    // Removes text left from an earlier call, so a reused string does not look like a failure.
    error.clear();
    map->autorelease();
    return map;
}

std::string TMXTiledMap::getProperty(const std::string& name) const {
    return lookup(m_properties, name);
}

// Finds layers that sat inside groups too, since readLayers puts them all in one list.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* l : m_layers)
        if (l->getLayerName() == name) return l;
    return nullptr;
}

// Looks at every tileset, so their order in the file does not matter. With firstgids 1 and 101,
// gid 100 belongs to the first and 101 to the second. Gid 0 matches none, as firstGid is at least
// 1. The tile count is not consulted: a gid past the last tile still resolves to the last tileset,
// and rectForGID does the closer check.
const TMXTilesetInfo* TMXTiledMap::tilesetForGID(uint32_t gid) const {
    gid &= ~TMXLayer::FLIP_FLAGS;
    const TMXTilesetInfo* best = nullptr;
    for (const TMXTilesetInfo& ts : m_tilesets)
        if (uint32_t(ts.firstGid) <= gid && (!best || ts.firstGid > best->firstGid)) best = &ts;
    return best;
}

// The result points into the map's own vector, so it is valid only as long as the map is.
const TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (const TMXObjectGroup& g : m_objectGroups)
        if (g.getGroupName() == name) return &g;
    return nullptr;
}

}  // namespace platform
