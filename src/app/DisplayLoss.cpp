#include "app/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace {

// Xlib's types, without its headers: SDL loads the library itself at run time.
using XIOErrorHandler = int (*)(void* display);
using XSetIOErrorHandlerFn = XIOErrorHandler (*)(XIOErrorHandler);

// Called by Xlib on the main thread, inside whatever X call found the connection gone; it
// must not return. The game's state is whole (X is only called between frames), so it can
// be saved; nothing else is torn down, since other threads may still be using it.
int onDisplayLost(void*) {
    std::fprintf(stderr,
                 "sugary: the connection to the display was lost; saving the progress and quitting\n");
    if (g_App) g_App->saveSetting();
    std::fflush(nullptr);
    _exit(1);
}

}  // namespace

void handleDisplayLoss() {
    // Only finds Xlib when it is loaded already: a window on another video driver has none.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    auto setHandler = reinterpret_cast<XSetIOErrorHandlerFn>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setHandler) setHandler(onDisplayLost);
    dlclose(xlib);  // SDL still holds it: the handler stays valid
}
