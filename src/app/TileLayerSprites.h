// Tile layers on screen: the tiled-map reader gives each layer's gids and its tileset's
// picture but draws nothing itself, so the sandbox adds one sprite per tile to every layer
// that is shown (the board's "blocks" and "belts" layers draw the board's background).
#pragma once

namespace platform {
class TMXTiledMap;
}

// Adds the tile sprites to each visible layer of the map; returns how many were added.
int addTileSprites(platform::TMXTiledMap* map);
