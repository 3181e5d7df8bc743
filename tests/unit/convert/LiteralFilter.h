#pragma once

// The page operations done literally: after finding all matches, each match's text is replaced
// everywhere in the current text, one match after the other, each time over the whole text.
// This is the reference the shipped operations must equal byte for byte; it costs one pass
// over the text per match, so it is only for tests, benchmarks and fuzzing.

#include <string>
#include <string_view>

namespace yandrel {
class FilterC;
}

namespace yandrel::literal {

std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern);
std::string TrimTagText(std::string_view text);
// Uses the filter's RewriteAvRow and BeforeY for each row.
std::string RewriteAvRows(FilterC& filter, std::string_view text);
// The filter rules, TrimTagText and RewriteAvRows as FilterPage runs them (each step that
// fails leaves the text as it was), on a filter whose discounts and flags are loaded.
std::string FilterBody(FilterC& filter, std::string text);

} // namespace yandrel::literal
