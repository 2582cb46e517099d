// WebHost: the host bridge's transport in the browser. Each outgoing message (the same JSON
// the phone's host receives through JNI) is handed to the page's one host object,
// `window.sugaryHost.receive(text)`; the host answers by calling
// `window.sugaryGame.answer(text)` with the JSON the phone's host would pass to
// CPPNativeCallHandler, which the game plays at the start of its next frame, on its own
// thread. The page ships a substitute host (web/substitute-host.js); a real one replaces
// that one object.
#pragma once

#include "host/HostTransport.h"

class WebHost : public HostTransport {
public:
    // False when the page has no host object: the message is not delivered.
    bool send(const std::string& json) override;
};
