// XmlProblem: what went wrong in an XML file that did not parse, in one plain line for a level
// designer ("line 3: an element is not closed"). The parser's own report names its internal
// error codes, which say nothing to someone fixing a level or data file.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace platform {

// "line N: <what>" for a document whose Parse failed; "unreadable XML" when it has no error.
std::string xmlProblem(const tinyxml2::XMLDocument& doc);

}  // namespace platform
