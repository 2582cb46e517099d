/*
 * Finds picture files, reads their sizes and gives sprites a path and a content size. A name goes
 * through resolvePicture and, if need be, the folders of SpriteFrameCache; readImageSize reads the
 * file found, and setPicture makes the result the content size. draw hands the path to the canvas
 * and loads nothing itself. Picture sizes and found frame paths are remembered across all sprites.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "platform/FileUtils.h"

namespace platform {

namespace {
// Size given to a picture that cannot be found, so layouts and touch areas still work.
constexpr Size kMissingPictureSize{87, 87};

// gem.png becomes gem.svg, and a name with no dot gets .svg added. The result is empty for a name
// already ending in .svg, since resolvePicture has tried that one.
std::string svgVariant(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return name + ".svg";
    std::string ext = name.substr(dot);
    if (ext == ".svg") return "";
    return name.substr(0, dot) + ".svg";
}

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool readPngSize(const std::string& bytes, Size& out) {
    // An 8-byte signature, a 4-byte chunk length and a 4-byte chunk type come first, so the width
    // is at byte 16 and the height at byte 20, both big-endian; 24 bytes are enough.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    out = {float(be32(16)), float(be32(20))};
    return true;
}

bool readJpegSize(const std::string& b, Size& out) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) return false;
        uint8_t marker = uint8_t(b[i + 1]);
        size_t len = (size_t(uint8_t(b[i + 2])) << 8) | uint8_t(b[i + 3]);
        // Markers C0 to CF start a frame header, except C4, C8 and CC, which carry no picture
        // size. In the header the height comes before the width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            float h = float((uint8_t(b[i + 5]) << 8) | uint8_t(b[i + 6]));
            float w = float((uint8_t(b[i + 7]) << 8) | uint8_t(b[i + 8]));
            out = {w, h};
            return true;
        }
        // len counts its own two bytes but not the two marker bytes: a first segment of length 16
        // moves i from 2 to 20.
        i += 2 + len;
    }
    return false;
}

bool readSvgAttribute(const std::string& tag, const char* name, float& value) {
    // The leading space keeps width from matching inside stroke-width. strtof stops at a unit, so
    // 87px reads as 87.
    std::string key = std::string(" ") + name + "=\"";
    auto at = tag.find(key);
    if (at == std::string::npos) return false;
    value = std::strtof(tag.c_str() + at + key.size(), nullptr);
    return value > 0;
}

bool readSvgSize(const std::string& bytes, Size& out) {
    auto start = bytes.find("<svg");
    if (start == std::string::npos) return false;
    auto end = bytes.find('>', start);
    // Only the root tag is searched, so a width on an inner shape is not taken for the picture's.
    std::string tag = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    float w = 0, h = 0;
    if (!readSvgAttribute(tag, "width", w) || !readSvgAttribute(tag, "height", h)) return false;
    out = {w, h};
    return true;
}
}  // namespace

bool readImageSize(const std::string& path, Size& out) {
    static std::mutex mutex;
    static std::unordered_map<std::string, Size> cache;  // every new piece asks for its picture's size
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(path); it != cache.end()) {
        out = it->second;
        return out.width > 0;
    }
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    Size size;
    bool ok = readPngSize(head, size) || readSvgSize(head, size);
    if (!ok) {
        // A JPEG's size may sit after a long header: read the whole file.
        std::ifstream all(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(all)), std::istreambuf_iterator<char>());
        ok = readJpegSize(bytes, size);
    }
    // Failures are remembered too, as an empty size, so a path is read once per run; a file that
    // changes later keeps its first size.
    cache[path] = ok ? size : Size{};
    if (ok) out = size;
    return ok;
}

std::string resolvePicture(const std::string& name) {
    if (name.empty()) return "";
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    if (!path.empty()) return path;
    std::string svg = svgVariant(name);
    return svg.empty() ? "" : files->fullPathForFilename(svg);
}

// [SECTION] Sprite

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* s = create();
    s->setSpriteFrame(frameName);
    return s;
}

// Expects m_path to be set for this picture already. It drops the old texture rectangle, so
// setTextureRect must come after a change of picture.
void Sprite::setPicture(const std::string& name) {
    m_picture = name;
    m_textureRect = {};
    Size size;
    if (!m_path.empty() && readImageSize(m_path, size)) {
        setContentSize(size);
    } else {
        setContentSize(name.empty() ? Size{} : kMissingPictureSize);
    }
}

void Sprite::setTexture(const std::string& file) {
    m_path = resolvePicture(file);
    if (m_path.empty()) m_path = SpriteFrameCache::getInstance()->pathForFrame(file);
    setPicture(file);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    m_path = SpriteFrameCache::getInstance()->pathForFrame(frameName);
    setPicture(frameName);
}

void Sprite::setTextureRect(const Rect& r) {
    m_textureRect = r;
    setContentSize(r.size);
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
    if (m_picture.empty()) return;
    canvas.drawImage(m_path.empty() ? m_picture : m_path, {0, 0, m_contentSize.width, m_contentSize.height},
                     m_textureRect, state, m_flipX, m_flipY);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string&) {
    return createNode<SpriteBatchNode>();
}

// [SECTION] Sprite frames

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

// Only the plist's folder is used: atlas/board.plist adds the folder atlas, and the plist itself
// is not opened.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isLoaded(plist)) return;
    m_loaded.push_back(plist);
    // The frames of an atlas are also found as single pictures in the atlas's folder.
    addFrameFolder(directoryOf(plist));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string&) {
    addSpriteFramesWithFile(plist);
}

bool SpriteFrameCache::isLoaded(const std::string& plist) const {
    return std::find(m_loaded.begin(), m_loaded.end(), plist) != m_loaded.end();
}

void SpriteFrameCache::addFrameFolder(const std::string& folder) {
    if (std::find(m_frameFolders.begin(), m_frameFolders.end(), folder) == m_frameFolders.end()) {
        m_frameFolders.push_back(folder);
        m_foundPaths.clear();
    }
}

std::string SpriteFrameCache::pathForFrame(const std::string& frameName) const {
    const FileUtils* files = FileUtils::getInstance();
    if (m_foundRoot != files->getResourceRoot() || m_foundSearchPaths != files->getSearchPaths()) {
        m_foundPaths.clear();
        m_foundRoot = files->getResourceRoot();
        m_foundSearchPaths = files->getSearchPaths();
    }
    auto known = m_foundPaths.find(frameName);
    if (known != m_foundPaths.end()) return known->second;
    std::string path = resolvePicture(frameName);
    // The bare name was tried first; now the folders follow in the order they were added, and the
    // first hit wins. Each try includes the .svg placeholder, so an .svg in an early folder beats
    // a .png in a later one.
    for (size_t i = 0; path.empty() && i < m_frameFolders.size(); ++i) {
        if (m_frameFolders[i].empty()) continue;
        path = resolvePicture(m_frameFolders[i] + "/" + frameName);
    }
    if (!path.empty()) m_foundPaths.emplace(frameName, path);
    return path;
}

// m_foundRoot and m_foundSearchPaths may stay: they only tell when m_foundPaths is stale, and it
// is empty now.
void SpriteFrameCache::clear() {
    m_loaded.clear();
    m_frameFolders.clear();
    m_foundPaths.clear();
}

}  // namespace platform
