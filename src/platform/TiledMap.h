// TMXTiledMap: a Tiled (TMX 1.x) map read from a file: map properties, tilesets, tile layers
// with their gids and object groups with their objects. Level files and the level map are
// made in the Tiled editor, so the reader takes the standard format: tile data as CSV, as
// base64 (plain, zlib or gzip) or as <tile> elements; tilesets inline or in a .tsx file;
// layers inside group layers. A map that cannot be read yields none and one clear error
// line (missing file, XML error with its line, unknown encoding, wrong tile count, bad
// base64, inflate failure, a map over the size limits, memory running out); nothing is
// half-loaded. Limits, checked before any layer is inflated: at most 1024 tiles a side,
// and at most 4,194,304 tiles in all the layers of one file together.
//
// Coordinates follow the scene graph: the map is a node whose content is width × tileWidth
// by height × tileHeight, y up. Tile coordinates are the file's (column, row), row 0 at the
// top of the map, as Tiled shows them. Object positions are reported y up: an object's y is
// the map's pixel height minus the bottom edge of the object in the file.
//
// Each tile layer is a child node named after the layer, so the board can hide layers it
// draws itself. Nothing is drawn yet; a renderer finds what it needs (the tileset picture,
// the tile size, the gids and the source rectangle of a gid) through the getters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace platform {

using TMXProperties = std::map<std::string, std::string>;

// One tileset of the map. `firstGid` is the global id of its first tile; a layer's cell
// value in the game is gid − firstGid + 1.
struct TMXTilesetInfo {
    std::string name;
    int firstGid = 1;
    Size tileSize;            // in pixels
    int spacing = 0;          // pixels between tiles in the picture
    int margin = 0;           // pixels around the tiles in the picture
    int tileCount = 0;        // 0 when the file does not say
    int columns = 0;          // tiles per row of the picture; 0 when unknown
    std::string imageSource;  // the picture as the file names it
    std::string imagePath;    // the picture relative to the resource root ("" if none)
    Size imageSize;           // in pixels, as the file says

    // Pixel rectangle of a gid's tile inside the picture (y down, as in the picture), or an
    // empty rectangle when the gid is not in this tileset or the picture's layout is unknown.
    Rect rectForGID(uint32_t gid) const;
};

class TMXLayer : public Node {
public:
    static constexpr uint32_t FLIP_FLAGS = 0xF0000000u;  // flip and hex-rotation bits of a gid

    static TMXLayer* create(const std::string& name, int width, int height, std::vector<uint32_t> gids,
                            const TMXTilesetInfo* tileset, Size tileSize);

    const std::string& getLayerName() const { return m_layerName; }
    Size getLayerSize() const { return Size(float(m_width), float(m_height)); }  // in tiles
    int getLayerWidth() const { return m_width; }
    int getLayerHeight() const { return m_height; }
    Size getMapTileSize() const { return m_tileSize; }
    // The gid at a tile coordinate (column, row from the top), flip bits masked off;
    // 0 for an empty tile or a coordinate outside the layer.
    uint32_t getTileGIDAt(Vec2 tileCoord) const;
    uint32_t getTileGIDAt(int x, int y) const;
    // Every gid, row by row from the top row, flip bits masked off.
    const std::vector<uint32_t>& getTiles() const { return m_gids; }
    // The tileset the layer's tiles belong to: the one holding most of its tiles (the map's
    // first tileset for an empty layer); none only when the map has no tileset.
    const TMXTilesetInfo* getTileSet() const { return m_hasTileset ? &m_tileset : nullptr; }
    // A layer property as text; "" when absent.
    std::string getProperty(const std::string& name) const;
    bool hasProperty(const std::string& name) const { return m_properties.count(name) != 0; }
    const TMXProperties& getProperties() const { return m_properties; }
    void setProperties(TMXProperties p) { m_properties = std::move(p); }

    TMXLayer() = default;

private:
    std::string m_layerName;
    int m_width = 0, m_height = 0;
    std::vector<uint32_t> m_gids;
    TMXTilesetInfo m_tileset;  // a copy, so a layer kept alone still knows its tileset
    bool m_hasTileset = false;
    Size m_tileSize;
    TMXProperties m_properties;
};

// One object of an object group. Position and size in map pixels, y up (see the banner).
struct TMXObject {
    int id = 0;
    std::string name;
    std::string type;  // "type" (or "class" from Tiled 1.9 on)
    float x = 0, y = 0, width = 0, height = 0;
    uint32_t gid = 0;          // tile objects only, flip bits masked off
    TMXProperties properties;  // the object's own custom properties

    // "name", "type", "x", "y", "width", "height" give the object's own values (numbers as
    // text; an empty name or type falls back to a custom property of that name); any other
    // name gives its custom property; "" when absent.
    std::string getProperty(const std::string& key) const;
    bool hasProperty(const std::string& key) const;
};

class TMXObjectGroup {
public:
    const std::string& getGroupName() const { return m_name; }
    const std::vector<TMXObject>& getObjects() const { return m_objects; }
    // The first object with the name, or none.
    const TMXObject* getObject(const std::string& name) const;
    std::string getProperty(const std::string& name) const;
    const TMXProperties& getProperties() const { return m_properties; }

    std::string m_name;
    std::vector<TMXObject> m_objects;
    TMXProperties m_properties;
};

class TMXTiledMap : public Node {
public:
    // The map, or none (with one log line naming the file and the problem).
    static TMXTiledMap* create(const std::string& file);
    // The map, or none with `error` set to one line naming the file and the problem.
    static TMXTiledMap* createWithError(const std::string& file, std::string& error);
    // From TMX text; `file` names it in errors and anchors relative tileset paths.
    static TMXTiledMap* createWithXML(const std::string& tmxText, const std::string& file,
                                      std::string& error);

    Size getMapSize() const { return m_mapSize; }    // in tiles
    Size getTileSize() const { return m_tileSize; }  // in pixels
    const std::string& getOrientation() const { return m_orientation; }

    // A map property as text; "" when absent (also for a property whose value is empty).
    std::string getProperty(const std::string& name) const;
    bool hasProperty(const std::string& name) const { return m_properties.count(name) != 0; }
    const TMXProperties& getProperties() const { return m_properties; }

    // Tile layers by name (the first of that name), or none.
    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<TMXLayer*>& getLayers() const { return m_layers; }
    const std::vector<TMXTilesetInfo>& getTilesets() const { return m_tilesets; }
    // The tileset a gid belongs to (the one with the highest firstGid not above it), or none.
    const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;

    // Object groups by name (the first of that name), or none.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;
    const std::vector<TMXObjectGroup>& getObjectGroups() const { return m_objectGroups; }

    TMXTiledMap() = default;

private:
    friend class TMXReader;

    Size m_mapSize, m_tileSize;
    std::string m_orientation;
    TMXProperties m_properties;
    std::vector<TMXTilesetInfo> m_tilesets;  // never resized after the layers point into it
    std::vector<TMXLayer*> m_layers;         // children of this node, in file order
    std::vector<TMXObjectGroup> m_objectGroups;
};

}  // namespace platform
