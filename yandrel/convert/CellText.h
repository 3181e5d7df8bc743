#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// The text of one table cell as the booking system's result page holds it, one cell per line:
// what lies between the line's first ">" and its first "</TD>". A line without "</TD>", or
// without a ">" in front of it, is taken unchanged, so such a line is tested like a cell text.
std::string GetCellText(std::string_view line);

// A seats figure on the result page: a text starting with "1".."9", or "&gt;9" (more than nine).
// Only the first character is looked at, so "12" counts; "0", "--", "A", "&nbsp;" and "" do not.
bool IsSeatCount(std::string_view cellText);

// The first `count` characters (not bytes) of a UTF-8 text, or all of it when shorter.
std::string_view FirstCharacters(std::string_view text, size_t count);

} // namespace yandrel
