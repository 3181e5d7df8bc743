#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// The first occurrence of `part` in `text` at or after `from`, or npos.
size_t findText(std::string_view text, std::string_view part, size_t from = 0);

// Every occurrence of `from` replaced by `to`, left to right, without rescanning what was
// inserted. An empty `from` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// The same into `out` (replacing its content, keeping its buffer); false, with `out` untouched,
// when `from` does not occur.
bool replaceAllInto(std::string_view text, std::string_view from, std::string_view to, std::string& out);

// The text without leading and trailing blanks (spaces only, as titles are compared).
std::string_view trimBlanks(std::string_view text);

// ASCII letters upper-cased; other bytes (and so every non-ASCII character) unchanged.
std::string upperAscii(std::string_view text);

bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool containsIgnoreCase(std::string_view text, std::string_view part);

} // namespace yandrel
