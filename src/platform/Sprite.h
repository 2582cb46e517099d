// Sprite: a picture from a file or a sprite-frame name, drawn over its content size.
// The content size is the picture's own size (read from the file's header); a picture that
// cannot be found keeps its name, gets a placeholder size and is drawn as a placeholder by
// the renderer, so a missing file never stops the game.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"

namespace platform {

class Sprite : public Node {
    friend class SceneSnapshot;  // takes and puts back the looks
public:
    static Sprite* create();                         // no picture
    static Sprite* create(const std::string& file);  // a file under the resource root
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // Changes the picture; the content size follows the new picture.
    void setTexture(const std::string& file);
    void setSpriteFrame(const std::string& frameName);
    const std::string& getPictureName() const { return m_picture; }  // as given
    const std::string& getPicturePath() const { return m_path; }     // resolved, "" if missing
    bool hasPicture() const { return !m_picture.empty(); }

    // A sub-rectangle of the picture in its pixels (empty: all of it).
    void setTextureRect(const Rect& r);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Canvas& canvas, const DrawState& state) override;

    Sprite() { m_anchor = {0.5f, 0.5f}; }  // pictures are placed by their centre

protected:
    void setPicture(const std::string& name);

    std::string m_picture;
    std::string m_path;
    Rect m_textureRect;
    bool m_flipX = false, m_flipY = false;
};

// Batch nodes only group sprites for drawing; here they are plain nodes.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file);
};

// Registry of atlas frame names (sprite frames). Frames added from an atlas description
// resolve to their atlas; an unknown frame name is looked up as a file of that name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Reads an atlas description (plist); unknown or missing files are ignored.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& texture);
    bool isLoaded(const std::string& plist) const;
    // A folder (under the resource root) whose files are frames by their file names.
    void addFrameFolder(const std::string& folder);
    // The file path a frame name draws from ("" if none).
    std::string pathForFrame(const std::string& frameName) const;
    void clear();

private:
    std::vector<std::string> m_loaded;
    std::vector<std::string> m_frameFolders;
    // Frames found so far: every piece that enters the board asks for its picture, and a look
    // on disk per piece would cost a frame more than the rules. Kept while the resource root
    // and the search paths stay the same; a picture not found is looked for again next time.
    mutable std::unordered_map<std::string, std::string> m_foundPaths;
    mutable std::string m_foundRoot;
    mutable std::vector<std::string> m_foundSearchPaths;
};

// The file a picture name draws from: the file itself when present, else a placeholder of
// the same stem with the .svg extension; "" when neither exists.
std::string resolvePicture(const std::string& name);

// Size of a picture file in pixels from its header (PNG, JPEG or SVG); none when unknown.
bool readImageSize(const std::string& path, Size& out);

}  // namespace platform
