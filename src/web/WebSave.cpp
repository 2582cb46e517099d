#include "web/WebSave.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/StoreOption.h"

namespace websave {

namespace {

constexpr double kLongestWait = 3.0;  // seconds; a storage that never answers must not stop the game
bool g_writing = false;
double g_since = 0;

void copyToBrowser() {
    g_writing = true;
    g_since = emscripten_get_now() / 1000.0;
    // The page copies the folder and calls sugary_save_landed when the browser has stored it.
    EM_ASM({ Module.sugarySave.persist(); });
}

}  // namespace

bool open() {
    PlayerStoreOpened store = openPlayerStore(std::string(kFolder) + "/progress.db", "sugary");
    if (!store.ok) return false;
    platform::KeyValueStore::setFlushedListener(copyToBrowser);
    // A damaged save set aside or restored changed files in the folder: keep that too.
    if (store.status != platform::StoreOpenResult::Status::Opened) copyToBrowser();
    return true;
}

bool writing() {
    if (g_writing && emscripten_get_now() / 1000.0 - g_since > kLongestWait) {
        platform::logDebug("web: the browser's storage did not answer in %.0f s; playing on", kLongestWait);
        g_writing = false;
    }
    return g_writing;
}

}  // namespace websave

extern "C" {
// The page's copy into IndexedDB has finished (ok 0: the browser refused it; the save is
// still in memory and goes again with the next flush).
EMSCRIPTEN_KEEPALIVE void sugary_save_landed(int ok) {
    if (!ok) platform::logDebug("web: the browser did not store the save");
    websave::g_writing = false;
}
}
