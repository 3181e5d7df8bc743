/*
 * Reduces an address to one comparable string. canonicalAddress splits off the scheme and
 * authority, lower-cases the scheme and host, and trims the port against defaultPort. It then
 * passes the path and query through encodeRest, which mustEncode steers byte by byte, and
 * sameAddress compares two such results. An address without "://" right after its first colon gets
 * only the byte encoding.
 */
#include "browser/Address.h"

#include <cctype>

namespace yandrel {
namespace {

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Every byte at or below the blank and every byte from 0x7F up is encoded, so each byte of a
// multi-byte UTF-8 character becomes its own %XX.
bool mustEncode(unsigned char c)
{
    if (c <= 0x20 || c >= 0x7F)
        return true;
    switch (c) {
    case '"':
    case '<':
    case '>':
    case '`':
    case '{':
    case '}':
    case '|':
    case '\\':
    case '^':
        return true;
    default:
        return false;
    }
}

std::string encodeRest(std::string_view rest)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        // A well-formed escape is kept with only its digits upper-cased, so "%2f" becomes "%2F"
        // and is never encoded again as "%252f"; a '%' without two hex digits after it falls to
        // the branches below and is copied.
        if (c == '%' && i + 2 < rest.size() && isHex(rest[i + 1]) && isHex(rest[i + 2])) {
            out += '%';
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(rest[i + 1])));
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(rest[i + 2])));
            i += 2;
        } else if (mustEncode(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string_view defaultPort(std::string_view scheme)
{
    if (scheme == "http" || scheme == "ws")
        return "80";
    if (scheme == "https" || scheme == "wss")
        return "443";
    if (scheme == "ftp")
        return "21";
    // Any other scheme gets an empty port, so canonicalAddress drops no port for it and adds no
    // root slash.
    return {};
}

} // namespace

std::string canonicalAddress(std::string_view address)
{
    const size_t colon = address.find(':');
    const size_t slashes = address.find("://");
    // "C:\a b" has its colon at index 1 but no "://", so it becomes "C:%5Ca%20b".
    if (colon == std::string_view::npos || slashes != colon)
        return encodeRest(address); // no authority (about:blank, a bare path): only the encoding
    std::string scheme;
    for (char c : address.substr(0, colon))
        scheme += lower(c);
    const size_t hostStart = colon + 3;
    size_t hostEnd = address.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos)
        hostEnd = address.size();
    std::string_view authority = address.substr(hostStart, hostEnd - hostStart);
    std::string userInfo;
    // The last '@' ends the user information, which is kept byte for byte, not lower-cased.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        userInfo = std::string(authority.substr(0, at + 1));
        authority.remove_prefix(at + 1);
    }
    std::string_view port;
    // A port follows the last colon, unless that colon is inside an IPv6 literal.
    if (const size_t portColon = authority.rfind(':');
        portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
        port = authority.substr(portColon + 1);
        authority = authority.substr(0, portColon);
    }
    std::string host;
    for (char c : authority)
        host += lower(c);
    while (port.size() > 1 && port.front() == '0')
        port.remove_prefix(1);
    std::string out = scheme + "://" + userInfo + host;
    if (!port.empty() && port != defaultPort(scheme))
        out += ":" + std::string(port);
    std::string_view rest = address.substr(hostEnd);
    // "http://host" and "http://host/" are one address: the browser loads the root path.
    if (!defaultPort(scheme).empty() && (rest.empty() || rest.front() != '/'))
        out += '/';
    return out + encodeRest(rest);
}

bool sameAddress(std::string_view a, std::string_view b)
{
    // A view that could not say where it is reports an empty address, which matches nothing.
    return !a.empty() && !b.empty() && canonicalAddress(a) == canonicalAddress(b);
}

} // namespace yandrel
