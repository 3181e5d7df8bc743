#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// One step of a run of replacements. Both views must outlive the call.
struct TextReplacement {
    std::string_view value;
    std::string_view with;
};

// The text after replaceAll (platform/Text.h: every occurrence, left to right, plain and
// case-sensitive) of each step in turn, each step working on what the steps before
// it left, over the whole text: the page operations replace every occurrence of each match's
// text this way, which done literally costs one pass over the page per match.
//
// The result is byte for byte the literal one, computed in about one pass for page-like
// input. Steps that change nothing (an empty value, or a value replaced by itself) are
// dropped. When no value and no replacement holds a separator character except as its last
// character, and a replacement ends with it exactly when its value does, every occurrence of
// every value, at every stage, lies inside one piece of the text ending at a separator, and
// replacements never move piece boundaries; each piece then changes independently of the
// others, and only through the steps whose values occur in it. Each piece is scanned for
// occurrences (a prefix table of the values narrows the positions, a hash of the candidate
// text is checked against the values, and a match is confirmed byte for byte); the earliest
// step after the last one applied whose value occurs is applied to the piece, literally, and
// the piece is scanned again. Line feeds are tried as the separator first, then "<". Steps
// for which neither works are run literally over the whole text.
std::string ReplaceInTurn(std::string_view text, const std::vector<TextReplacement>& steps);

} // namespace yandrel
