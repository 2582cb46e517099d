// WebSave: the player's save in the browser. It is the desktop's SQLite save (with its row
// checks and its backup beside it) in a folder that the page mounts on IndexedDB (IDBFS) and
// fills from there before the game starts. Every flush of the store copies the folder back
// into IndexedDB at once, and frames are held (neither played nor drawn) until the browser
// says the copy is stored, so a reward the flush made is never shown before it is kept: a
// tab closed right after a purchase or a win keeps it.
#pragma once

namespace websave {

constexpr const char* kFolder = "/save";  // mounted on IndexedDB by the page

// Opens "/save/progress.db" as the process-wide store; false (having said why) when it
// cannot be opened.
bool open();
// True while a copy into IndexedDB is on its way: the frame loop waits.
bool writing();

}  // namespace websave
