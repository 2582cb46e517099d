// BridgeHelper: the game's side of the host message bridge.
//
// Holds the process-wide list of answer handlers and the transport outgoing messages leave
// through. An answer goes to the first handler whose group and name both match; later
// duplicates never see it. Everything here runs on the main thread, and a handler may
// register or remove handlers (or send a message) while it runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/BridgeCallbackNode.h"
#include "host/HostTransport.h"

class BridgeHelper {
public:
    // Appends a handler; duplicates are allowed (the earlier one wins).
    static void AddSelector(const std::string& group, const std::string& name,
                            std::function<void(std::string)> callback);
    // Removes every handler of the group, keeping the order of the rest.
    static void RemoveSelectorsInGroup(const std::string& group);
    // Dispatches one answer. A group or name that was missing from the answer, or was not a
    // JSON string, arrives as none and the answer is dropped; so is one no handler matches.
    // Returns whether a handler received it.
    static bool HandleMessageNew(const std::optional<std::string>& group,
                                 const std::optional<std::string>& name, const std::string& text);

    // The transport outgoing messages leave through; none drops them (the host is missing).
    static void setTransport(std::shared_ptr<HostTransport> transport);
    static std::shared_ptr<HostTransport> transport();
    // Hands one message text to the transport; false when there is none or it failed.
    static bool deliver(const std::string& json);

    static const std::vector<BridgeCallbackNode>& selectors() { return selectorList; }

private:
    static std::vector<BridgeCallbackNode> selectorList;
};
