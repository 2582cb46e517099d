// WebProbe: what the page (and the browser test driving it) may ask the running game, as
// JSON: the screen and its open dialogs, the player's coins and progress, the play screen's
// state (moves left, won, the tutorial's demonstrated cells, the board's hint) and where a
// named node or a board cell is on the design screen. It only reads; the game never depends
// on it. Kept in every build, like the desktop's debug view.
#pragma once
