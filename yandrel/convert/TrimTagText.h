#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// The text with the white space that borders the text between two tags removed: each match of
// ">(\s*)(.*?)(\s*)<" is replaced, everywhere it occurs, by ">" + its middle group + "<". A
// line break between two tags disappears, so each table row comes to stand on one line.
std::string TrimTagText(std::string_view text);

} // namespace yandrel
