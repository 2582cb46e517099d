// HostTransport: where the game's outgoing host messages go.
//
// On a phone it is the JNI call into the host application's bridge class; on the desktop it
// is the substitute host inside the process; tests record the texts. `send` is called on the
// main thread, once per message, and may answer at once by calling CPPNativeCallHandler on
// the same thread (the bridge copes with that).
#pragma once

#include <string>

class HostTransport {
public:
    virtual ~HostTransport() = default;
    // One compact JSON message. Returns false when the host could not be reached (the game
    // does not notice; the message is simply not delivered).
    virtual bool send(const std::string& json) = 0;
};
