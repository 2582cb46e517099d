#include "host/BridgeHelper.h"

#include <algorithm>

namespace {
std::shared_ptr<HostTransport>& currentTransport() {
    static std::shared_ptr<HostTransport> transport;
    return transport;
}
}  // namespace

std::vector<BridgeCallbackNode> BridgeHelper::selectorList;

void BridgeHelper::AddSelector(const std::string& group, const std::string& name,
                               std::function<void(std::string)> callback) {
    selectorList.push_back({std::move(callback), name, group});
}

void BridgeHelper::RemoveSelectorsInGroup(const std::string& group) {
    std::erase_if(selectorList, [&](const BridgeCallbackNode& n) { return n.group == group; });
}

bool BridgeHelper::HandleMessageNew(const std::optional<std::string>& group,
                                    const std::optional<std::string>& name, const std::string& text) {
    if (!group || !name) return false;
    auto it = std::find_if(selectorList.begin(), selectorList.end(),
                           [&](const BridgeCallbackNode& n) { return n.group == *group && n.name == *name; });
    if (it == selectorList.end()) return false;
    // A copy: the handler may change the list (a screen closing, the facade going away).
    auto callback = it->callback;
    if (callback) callback(text);
    return true;
}

void BridgeHelper::setTransport(std::shared_ptr<HostTransport> transport) {
    currentTransport() = std::move(transport);
}

std::shared_ptr<HostTransport> BridgeHelper::transport() {
    return currentTransport();
}

bool BridgeHelper::deliver(const std::string& json) {
    // Held for the call: a transport replaced while it answers stays alive until it returns.
    auto transport = currentTransport();
    return transport && transport->send(json);
}
