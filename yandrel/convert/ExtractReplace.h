#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// Filter rule mode 2: for each match of `pattern` in the text, in order, every occurrence of
// the matched text is replaced by the matches of `innerPattern` inside it, joined without
// separators (deleted when there are none). Both patterns are case-sensitive and global.
// Throws RuntimeError when the engine rejects a pattern.
std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern);

} // namespace yandrel
