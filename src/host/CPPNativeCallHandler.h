// The native entry the host calls with each answer, on the main thread.
//
// Parses the text as JSON, reads "to_group" and "calling_method_name" and hands both with the
// whole text to BridgeHelper::HandleMessageNew. Text that does not parse is logged
// ("error: on line N: ...") and dropped; nothing the host sends can crash the game.
#pragma once

#include <string>

void CPPNativeCallHandler(const std::string& messageText);
