/*
 * Turns a loaded map's tile layers into sprites. Each visible layer whose main tileset names a
 * picture is walked cell by cell, and its sprites become that layer's children, so they move and
 * hide with it. A second call on the same map would add a second set.
 */
#include "platform/TileLayerSprites.h"

#include "platform/Sprite.h"
#include "platform/TiledMap.h"

namespace platform {

int addTileSprites(TMXTiledMap* map) {
    if (!map) return 0;
    int added = 0;
    for (TMXLayer* layer : map->getLayers()) {
        const TMXTilesetInfo* tileset = layer->getTileSet();
        if (!layer->isVisible() || !tileset || tileset->imagePath.empty()) continue;
        Size tile = layer->getMapTileSize();
        int w = layer->getLayerWidth(), h = layer->getLayerHeight();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t gid = layer->getTileGIDAt(x, y);
                if (gid == 0) continue;
                // A layer can mix tilesets, so the picture comes from this gid's own tileset, not
                // the layer's main one.
                const TMXTilesetInfo* own = map->tilesetForGID(gid);
                if (!own || own->imagePath.empty()) continue;
                Rect source = own->rectForGID(gid);
                Sprite* s = Sprite::create(own->imagePath);
                if (source.size.width > 0) s->setTextureRect(source);
                s->setContentSize(tile);
                s->setAnchorPoint({0, 0});
                // Tile rows count from the top of the map; the scene graph is y up.
                s->setPosition(x * tile.width, (h - 1 - y) * tile.height);
                layer->addChild(s);
                ++added;
            }
        }
    }
    return added;
}

}  // namespace platform
