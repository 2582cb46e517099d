#include "web/WebHost.h"

#include <emscripten/emscripten.h>

bool WebHost::send(const std::string& json) {
    return EM_ASM_INT(
               {
                   const host = window.sugaryHost;
                   if (!host || typeof host.receive != = 'function') return 0;
                   try {
                       host.receive(UTF8ToString($0));
                   } catch (e) {
                       console.error('sugaryHost.receive failed', e);
                       return 0;
                   }
                   return 1;
               },
               json.c_str()) != 0;
}
