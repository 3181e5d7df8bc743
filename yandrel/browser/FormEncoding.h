#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yandrel {

// One entry of a form's data set: name and value as UTF-8 text.
using FormEntry = std::pair<std::string, std::string>;

// The application/x-www-form-urlencoded body a browser sends for these entries from a page in
// `charset` (the page's encoding as document.characterSet names it): line breaks become CR LF,
// text is encoded in the page's charset (GBK: a character GBK lacks becomes "&#N;", as browsers
// send it), then every byte outside [A-Za-z0-9*-._] is percent-encoded and a blank becomes '+'.
// Charsets other than GBK and GB18030 are sent as UTF-8.
std::string urlencodeForm(const std::vector<FormEntry>& entries, std::string_view charset);

} // namespace yandrel
