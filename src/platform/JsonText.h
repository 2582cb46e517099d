// Text as a JSON string, for the lab's and the script driver's hand-built JSON lines.
#pragma once

#include <string>

namespace platform {

// `s` in double quotes: quotes and backslashes escaped, control characters as \u00XX, so
// any name (a level file's, a node's) gives valid JSON.
std::string jsonQuoted(const std::string& s);

}  // namespace platform
