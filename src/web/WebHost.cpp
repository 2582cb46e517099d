#include "web/WebHost.h"

#include <emscripten/emscripten.h>

bool WebHost::send(const std::string& json) {
    // The page hands the text to window.sugaryHost (web/sugary.js); 0 when there is none.
    // clang-format off
    return EM_ASM_INT({ return Module.sugaryHostReceive(UTF8ToString($0)); }, json.c_str()) != 0;
    // clang-format on
}
