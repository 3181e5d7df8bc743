#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvomend {

// The update list reply is split at every CR LF; every piece but the last is an entry, so a
// final line without its CR LF is not one.
std::vector<std::string> splitEntries(std::string_view text);

// Why a reply that is not an update list cannot be used, or empty when it can: a reply
// with text that yields no entry (lines ended by LF alone, an error page), or with text
// after its last CR LF (cut off, or a last line missing its CR LF). Blank text alone
// counts as none.
std::string unusableListReason(std::string_view text);

// An entry's fields: split at every comma, each trimmed of leading and trailing blanks.
std::vector<std::string> splitFields(std::string_view line);

} // namespace nuvomend
