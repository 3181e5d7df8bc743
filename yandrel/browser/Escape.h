#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// Text placed inside a quoted HTML attribute value of a local page: &, <, >, " and ' become
// character references, so the browser reads back exactly the text given (a password
// holding a quote neither ends the attribute early nor injects markup).
std::string escapeHtmlAttribute(std::string_view text);

// A value placed into the query string of an address. The pages the program talks to are
// GBK pages, so the value is encoded to GB18030 first and every byte outside the unreserved
// set (letters, digits, "-", "_", ".", "~") becomes %XX with upper-case hex digits; the
// result is plain ASCII and survives a browser's normalisation of the address unchanged.
std::string percentEncode(std::string_view utf8);

} // namespace yandrel
