#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// The one form in which the program compares addresses exactly: the fully encoded form a view
// loads. The scheme and host are lower-cased and the scheme's default port is dropped, as the
// browser does when it loads the address; every byte of the path and query that a browser
// sends encoded (a blank, a control character, any byte of a non-ASCII character, " < > `
// { } | \ ^) becomes %XX with upper-case hex digits, and escapes already present get upper-case
// hex digits. Nothing else of the path and query changes. So "http://LocalHost:80/a?User=a b"
// and "http://localhost/a?User=a%20b" have one form, and "/A" and "/a" stay apart.
std::string canonicalAddress(std::string_view address);

// Whether two addresses are one address in the form above; an empty address matches nothing.
bool sameAddress(std::string_view a, std::string_view b);

} // namespace yandrel
