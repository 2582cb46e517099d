/*
 * Builds the compact JSON text of an outgoing host message and passes it to the bridge. toJson
 * turns a tree of BridgeValue into jansson values, buildMessageText wraps the result with the
 * method name, and SendMessageWithParams delivers the text. An empty text is the one failure
 * signal between these steps, so nothing is handed over when a message cannot be built.
 */
#include "host/OutgoingMessage.h"

#include <jansson.h>

#include <cstdlib>

#include "host/BridgeHelper.h"

namespace {

// A new JSON value for a parameter, or none for a kind that is left out.
json_t* toJson(const BridgeValue& value) {
    switch (value.kind()) {
        case BridgeValue::Kind::Text:
            // json_stringn gives null for text that is not valid UTF-8, so the callers below drop
            // that entry and keep the rest.
            return json_stringn(value.text().data(), value.text().size());
        case BridgeValue::Kind::Dictionary: {
            json_t* object = json_object();
            for (const auto& [key, item] : value.entries()) {
                // The _new setters take over the reference to j, so freeing the outermost object
                // later frees the whole tree.
                if (json_t* j = toJson(item)) json_object_set_new(object, key.c_str(), j);
            }
            return object;
        }
        case BridgeValue::Kind::Array: {
            json_t* array = json_array();
            for (const auto& item : value.items()) {
                if (json_t* j = toJson(item)) json_array_append_new(array, j);
            }
            return array;
        }
        case BridgeValue::Kind::Other:
            break;
    }
    return nullptr;
}

}  // namespace

std::string buildMessageText(const std::string& methodName, const BridgeParams& params) {
    if (methodName.empty()) return {};
    // A name that is not valid UTF-8 cannot be written as JSON: nothing is sent.
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (!name) return {};
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name", name);
    // Only the top level drops an empty dictionary; one nested inside the parameters is still
    // written as {}.
    if (params.kind() == BridgeValue::Kind::Dictionary && !params.entries().empty()) {
        if (json_t* p = toJson(params)) json_object_set_new(message, "calling_method_params", p);
    }
    char* dumped = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    json_decref(message);
    std::string text = dumped ? dumped : "";
    // json_dumps allocates the text with malloc, so free releases it; a failed dump leaves null,
    // which free accepts.
    free(dumped);
    return text;
}

bool SendMessageWithParams(const std::string& methodName, const BridgeParams& params) {
    std::string text = buildMessageText(methodName, params);
    if (text.empty()) return false;
    return BridgeHelper::deliver(text);
}

bool sendUserActions(const std::string& group, const std::string& eventcode,
                     const std::optional<std::string>& toBeCalled, const std::optional<std::string>& info) {
    // A present but empty toBeCalled or info is still set; only nullopt leaves it out.
    BridgeParams params = BridgeValue::dictionary();
    params.set("to_group", group);
    params.set("eventcode", eventcode);
    if (toBeCalled) params.set("to_be_called", *toBeCalled);
    if (info) params.set("info", *info);
    return SendMessageWithParams("userActions", params);
}
