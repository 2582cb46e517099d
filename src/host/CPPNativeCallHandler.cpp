#include "host/CPPNativeCallHandler.h"

#include <jansson.h>

#include <optional>

#include "host/BridgeHelper.h"
#include "platform/Log.h"

namespace {

std::optional<std::string> stringMember(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    if (!json_is_string(value)) return std::nullopt;
    return std::string(json_string_value(value), json_string_length(value));
}

}  // namespace

void CPPNativeCallHandler(const std::string& messageText) {
    json_error_t error;
    json_t* root = json_loadb(messageText.data(), messageText.size(), 0, &error);
    if (!root) {
        // The debug log: standard error on the desktop, the phone's log on Android.
        platform::logDebug("error: on line %d: %s", error.line, error.text);
        return;
    }
    // A root that is not an object has neither member, and the answer is dropped.
    auto group = stringMember(root, "to_group");
    auto name = stringMember(root, "calling_method_name");
    json_decref(root);
    BridgeHelper::HandleMessageNew(group, name, messageText);
}
