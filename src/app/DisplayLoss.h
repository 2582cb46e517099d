// What the window game does when its X display goes away (the X server ends, the session
// closes, an ssh forward drops): Xlib's own handler would call exit() from inside the event
// loop, run every static destructor while the life timer thread still waits on the clock,
// skip the save and leave a process that may never end. Instead the game says so on stderr,
// saves the progress and ends at once with exit code 1.
#pragma once

// Call once the window is open (SDL has loaded Xlib by then). Does nothing when the window
// does not run on X.
void handleDisplayLoss();
