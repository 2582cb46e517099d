// What every front end (the desktop window, the browser page) sets up before the game's first
// scene: the media libraries, then, once the resource root is in place, the design screen and
// the resources the first screens look for.
#pragma once

#include <string>

// Starts SDL, the picture loader for `imageFormats` (IMG_INIT_* flags) and the font library;
// false with `error` naming the one that failed.
bool startMediaLibraries(int imageFormats, std::string& error);
// The 512 by 911 design screen, the layouts' folder on the search path, and the atlases the
// loading and play screens load.
void setUpDesignScreen();
