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
// The result is byte for byte the literal one. Steps that change nothing (an empty value, or a
// value replaced by itself) are dropped. The text is then cut into pieces such that every
// occurrence of every value, at every stage, lies inside one piece, so that each piece changes
// independently of the others and only through the steps whose values occur in it:
//  - by the first of `cuts` that keeps pieces apart: no value and no replacement holds one of
//    its tokens except as its very end, a replacement ends with a token exactly when its value
//    does, and (for tokens longer than one character) no replacement is empty or can complete a
//    token with the text around it;
//  - else after the line feeds no value can run past: every line feed inside a value is
//    followed, after white space, by a byte of a set C; values are at least two bytes long and
//    never begin with white space. A line end is a cut when the next byte after white space is
//    not in C and no value can ever begin there: either it is no value's first byte, or the
//    stretch up to the next value first byte (which no replacement can reach) is neither a
//    prefix of a value nor begins with one. (The radio button rule's values run over a line end
//    only before their fare, so C holds digits and "-", and lines that begin with a fare stay
//    with the line before.)
// Each piece is scanned for occurrences (a prefix table of the values narrows the positions, a
// hash of the candidate text is checked against the values, and a match is confirmed byte for
// byte); the earliest step after the last one applied whose value occurs is applied to the
// piece, literally, and the piece is scanned again. When no cut keeps pieces apart, the steps
// run literally over the whole text; for the page operations (TrimTagText, the radio button
// rule, RewriteAvRows) one of the cuts always applies.
//
// Cost, for a text of n bytes, d distinct values of total size V and replacements written of
// total size W: O(n + V) to choose and make the cuts, and one pass over a piece for each step
// applied to it, so O(n + V + W + sum over pieces of |piece| * k), k the number of distinct
// values applied in that piece (k <= d). On pages, where a line holds the values of its own
// cells, k is a small constant and the cost linear; a single piece holding occurrences of many
// distinct values costs up to O(|piece| * d).
std::string ReplaceInTurn(std::string_view text, const std::vector<RepeatedReplacement>& replacements,
                          const std::vector<PieceEnds>& cuts);
// The same for a plain list of steps, numbered in order.
std::string ReplaceInTurn(std::string_view text, const std::vector<TextReplacement>& steps,
                          const std::vector<PieceEnds>& cuts);

} // namespace yandrel
