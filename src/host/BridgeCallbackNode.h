// BridgeCallbackNode: one registered answer handler of the host bridge, matched by the
// answer's group and method name (exact, case-sensitive).
#pragma once

#include <functional>
#include <string>

struct BridgeCallbackNode {
    std::function<void(std::string)> callback;  // receives the whole answer text
    std::string name;                           // method name it answers ("VideoCallBack")
    std::string group;                          // group name ("Ads_Group")
};
