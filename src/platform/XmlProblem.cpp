/*
 * Turns the error a tinyxml2 document holds after a failed parse into one line of text, the line
 * number first and then a plain phrase chosen by error code.
 */
#include "platform/XmlProblem.h"

#include <tinyxml2.h>

namespace platform {

namespace {

const char* describe(tinyxml2::XMLError error) {
    using namespace tinyxml2;
    switch (error) {
        case XML_ERROR_EMPTY_DOCUMENT:
            return "the file is empty";
        case XML_ERROR_PARSING_ELEMENT:
            return "an element is cut off or badly written";
        case XML_ERROR_PARSING_ATTRIBUTE:
            return "an attribute is badly written (name=\"value\")";
        case XML_ERROR_PARSING_TEXT:
            return "text is cut off or an element is not closed";
        case XML_ERROR_PARSING_CDATA:
            return "a CDATA section is not closed";
        case XML_ERROR_PARSING_COMMENT:
            return "a comment is not closed";
        case XML_ERROR_PARSING_DECLARATION:
            return "the <?xml ...?> declaration is badly written";
        case XML_ERROR_PARSING_UNKNOWN:
            return "a <!...> tag is not closed";
        case XML_ERROR_MISMATCHED_ELEMENT:
            return "an element is closed by the wrong end tag";
        case XML_ELEMENT_DEPTH_EXCEEDED:
            return "elements are nested too deeply";
        // A missing, unopenable or unreadable file all get one answer, since the difference
        // doesn't lie in the XML.
        case XML_ERROR_FILE_NOT_FOUND:
        case XML_ERROR_FILE_COULD_NOT_BE_OPENED:
        case XML_ERROR_FILE_READ_ERROR:
            return "the file cannot be read";
        // Codes without a case of their own end here, so the result is never null and can be
        // joined to a string.
        default:
            return "the file is not well-formed XML";
    }
}

}  // namespace

std::string xmlProblem(const tinyxml2::XMLDocument& doc) {
    // Without this check, a document with no error would reach the default text and be called
    // malformed.
    if (!doc.Error()) return "unreadable XML";
    return "line " + std::to_string(doc.ErrorLineNum()) + ": " + describe(doc.ErrorID());
}

}  // namespace platform
