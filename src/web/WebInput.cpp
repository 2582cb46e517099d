#include "web/WebInput.h"

#include <emscripten/emscripten.h>

#include <deque>

#include "host/CPPNativeCallHandler.h"
#include "platform/Director.h"
#include "platform/Input.h"
#include "web/WebScreen.h"

namespace webinput {

namespace {
std::deque<Event>& queue() {
    static std::deque<Event> events;
    return events;
}
}  // namespace

void push(Event event) {
    queue().push_back(std::move(event));
}

void drain(WebScreen& screen) {
    auto& events = queue();
    platform::EventDispatcher* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    while (!events.empty()) {
        Event e = std::move(events.front());
        events.pop_front();
        switch (e.kind) {
            case Kind::Down:
                screen.touch().buttonDown(e.x, e.y);
                break;
            case Kind::Move:
                screen.touch().motion(e.x, e.y);
                break;
            case Kind::Up:
                screen.touch().buttonUp(e.x, e.y);
                break;
            case Kind::Cancel:
                screen.touch().cancel();
                break;
            case Kind::Back:
                dispatcher->dispatchKeyReleased(platform::KEY_BACK);
                break;
            case Kind::HostAnswer:
                CPPNativeCallHandler(e.text);
                break;
        }
    }
}

}  // namespace webinput

// The page's entry points (web/sugary.js calls them).
extern "C" {

// kind: 0 down, 1 move, 2 up, 3 cancel; x and y in canvas pixels from the top left.
EMSCRIPTEN_KEEPALIVE void sugary_pointer(int kind, int x, int y) {
    static const webinput::Kind kinds[] = {webinput::Kind::Down, webinput::Kind::Move, webinput::Kind::Up,
                                           webinput::Kind::Cancel};
    if (kind < 0 || kind > 3) return;
    webinput::push({kinds[kind], x, y, {}});
}

// Escape, or the browser's Back: the phone's back key.
EMSCRIPTEN_KEEPALIVE void sugary_back() {
    webinput::push({webinput::Kind::Back, 0, 0, {}});
}

// One answer of the host (window.sugaryHost), the JSON the phone's host passes through JNI.
EMSCRIPTEN_KEEPALIVE void sugary_host_answer(const char* text) {
    webinput::push({webinput::Kind::HostAnswer, 0, 0, text ? text : ""});
}
}
