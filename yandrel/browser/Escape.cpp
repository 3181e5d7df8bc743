/*
 * Two encoders for text placed into local pages and addresses. One replaces HTML-significant
 * characters with references in a single pass; the other converts the text to GB18030 and
 * percent-encodes the resulting bytes.
 */
#include "browser/Escape.h"

#include "platform/Encoding.h"

namespace yandrel {

std::string escapeHtmlAttribute(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            // The single quote also becomes a numeric reference, so the result fits inside either
            // kind of quote.
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string percentEncode(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::string bytes = utf8ToGb18030(utf8);
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        // A blank becomes %20, never '+', and '*' is encoded while '~' is not.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

} // namespace yandrel
