// Tile layers on screen: the tiled-map reader gives each layer's gids and its tileset's
// picture but draws nothing itself, so whoever shows a map adds one sprite per tile to every
// layer that is shown (the board's "blocks" and "belts" layers draw the board's background).
// Call it once, after the layers that stay hidden have been hidden.
#pragma once

namespace platform {

class TMXTiledMap;

// Adds the tile sprites to each visible layer of the map; returns how many were added.
int addTileSprites(TMXTiledMap* map);

}  // namespace platform
