// Outgoing host messages: how the game's requests and analytics events are written.
//
// A message is one compact JSON object with every non-ASCII character escaped:
//   {"calling_method_name":"sendAdActions","calling_method_params":{"to_group":...}}
// "calling_method_params" is left out when there are no parameters. Texts become JSON
// strings, dictionaries objects, arrays arrays; values of any other kind are left out.
#pragma once

#include <optional>
#include <string>

#include "host/BridgeValue.h"

// The message text for a method and its parameters (a dictionary); "" for an empty method
// name, which is never sent.
std::string buildMessageText(const std::string& methodName, const BridgeParams& params);

// Writes the message and hands it to the host once. An empty method name sends nothing.
// Returns whether the host received it.
bool SendMessageWithParams(const std::string& methodName, const BridgeParams& params);

// An analytics ("userActions") message: to_group, eventcode, then to_be_called and info
// only when given.
bool sendUserActions(const std::string& group, const std::string& eventcode,
                     const std::optional<std::string>& toBeCalled, const std::optional<std::string>& info);
