#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// One step of a run of replacements. Both views must outlive the call.
struct TextReplacement {
    std::string_view value;
    std::string_view with;
};

// A text replaced at several steps of a run, by the same replacement each time: `steps` are
// the step numbers, ascending. Every step number of a run belongs to one such entry. The
// views must outlive the call.
struct RepeatedReplacement {
    std::string_view value;
    std::string_view with;
    std::vector<std::uint32_t> steps;
};

// The tokens that end the pieces a text is cut into: each piece ends just after an occurrence
// of one of them. The tokens must share their first character and must not overlap one
// another or themselves ("</TR>" and "</tr>", a line feed, "<"); other sets are not used.
using PieceEnds = std::vector<std::string_view>;

// The text after replaceAll (platform/Text.h: every occurrence, left to right, plain and
// case-sensitive) of each step in turn, each step working on what the steps before it left,
// over the whole text: the page operations replace every occurrence of each match's text this
// way, which done literally costs one pass over the page per match.
//
// The result is byte for byte the literal one, computed in about one pass for page-like input.
// Steps that change nothing (an empty value, or a value replaced by itself) are dropped. Then
// the first of `cuts` that keeps pieces apart is used: no value and no replacement holds one of
// its tokens except as its very end, a replacement ends with a token exactly when its value
// does, and (for tokens longer than one character) no replacement is empty or can complete a
// token with the text around it. Every occurrence of every value, at every stage, then lies
// inside one piece, and replacements never move piece ends; each piece changes independently
// of the others, and only through the steps whose values occur in it. Each piece is scanned
// for occurrences (a prefix table of the values narrows the positions, a hash of the candidate
// text is checked against the values, and a match is confirmed byte for byte); the earliest
// step after the last one applied whose value occurs is applied to the piece, literally, and
// the piece is scanned again. When no cut keeps pieces apart, the steps run literally over the
// whole text.
std::string ReplaceInTurn(std::string_view text, const std::vector<RepeatedReplacement>& replacements,
                          const std::vector<PieceEnds>& cuts);
// The same for a plain list of steps, numbered in order.
std::string ReplaceInTurn(std::string_view text, const std::vector<TextReplacement>& steps,
                          const std::vector<PieceEnds>& cuts);

} // namespace yandrel
