#pragma once

// The plan-C filter done literally, as the reference the shipped FilterC must equal byte for
// byte: after finding all matches, each match's text is replaced everywhere in the current
// text, one match after the other, each time over the whole text. It shares no code with the
// shipped filter: it has its own rule table (in PCRE2 syntax), calls PCRE2 in UTF mode itself
// and rewrites the rows as the row rules read. It costs one pass over the text per match, so it
// is only for tests, benchmarks and fuzzing.

#include <string>
#include <string_view>
#include <vector>

#include "store/Tables.h"

namespace yandrel::literal {

// The radio button rule (the last filter rule) and its inner pattern, in PCRE2 syntax.
extern const char* const kRadioPattern;
extern const char* const kRadioInnerPattern;

// The patterns in PCRE2 syntax, case-sensitive. Throws std::runtime_error on an engine error.
std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern);
std::string TrimTagText(std::string_view text);
std::string RewriteAvRows(const std::vector<tables::InfoRow>& info, std::string_view text);
// The comment and the script left open after the rules, closed at the end.
void CloseOpenElements(std::string& text);
// The filter rules, the closing of open elements, TrimTagText and RewriteAvRows as FilterPage
// runs them (a step that fails leaves the text as it was), with these discount rows.
std::string FilterBody(const std::vector<tables::InfoRow>& info, std::string text);

} // namespace yandrel::literal
