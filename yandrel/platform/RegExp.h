#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// One match of a pattern: the matched text, where it starts (byte offset into the searched
// text) and the text of every parenthesised group, "" for a group that took no part.
struct RegExpMatch {
    std::string value;
    size_t firstIndex = 0;
    std::vector<std::string> subMatches;
};

// A borrowed view of one match, for callers that walk long texts without copying.
struct RegExpMatchView {
    std::string_view text; // the whole searched text
    size_t start = 0;
    size_t end = 0;
    std::vector<std::string_view> groups; // empty view for a group that took no part
    std::string_view value() const { return text.substr(start, end - start); }
};

// The script-style regular expression the page filters are written in, on PCRE2 (JIT,
// compiled patterns cached per pattern and case flag). Its dialect:
//  - "." matches any character but a line feed, so it matches CR;
//  - "\s" matches CR and LF; "\d" and "\w" are ASCII only;
//  - a "{" that opens no valid repetition count ("{n}", "{n,}", "{n,m}") is an ordinary
//    character, and "|" binds loosest, so "<SCRIPT>{.|\n}*</SCRIPT>" means "<SCRIPT>{" plus
//    one non-LF character, or a LF followed by any number of "}" and "</SCRIPT>";
//  - "*?" is lazy; groups are numbered by their opening parenthesis;
//  - "$" matches only at the very end, "^" only at the very start;
//  - an escaped letter with no meaning ("\A") stands for the letter itself.
// A pattern the engine rejects throws RuntimeError when it is first used.
class RegExp {
public:
    RegExp() = default;
    explicit RegExp(std::string pattern, bool global = false, bool ignoreCase = false);

    void setPattern(std::string pattern);
    void setGlobal(bool global) { global_ = global; }
    void setIgnoreCase(bool ignoreCase);
    // On by default: a pattern that means the same on bytes scans a valid UTF-8 text in the
    // engine's faster byte mode, with the same matches. Off makes every scan use UTF mode.
    void setByteScans(bool allowed) { byteScans_ = allowed; }
    const std::string& pattern() const { return pattern_; }
    bool global() const { return global_; }
    bool ignoreCase() const { return ignoreCase_; }

    // All matches (Global) or the first one.
    std::vector<RegExpMatch> execute(std::string_view text) const;
    bool test(std::string_view text) const;

    // The text with the matches (all with Global, else the first) replaced. The replacement
    // may use "$&", "$`", "$'", "$1".."$99" and "$$" as script engines do.
    std::string replace(std::string_view text, std::string_view replacement) const;
    // The replaced text into `out` (its content replaced, its buffer kept, so that a caller
    // running many patterns over a long text reuses two buffers); false when nothing matches.
    bool replaceInto(std::string_view text, std::string_view replacement, std::string& out) const;

    // Calls `visit` for every match (Global) or the first; returns the number of matches.
    size_t forEach(std::string_view text, const std::function<void(const RegExpMatchView&)>& visit) const;

    struct Compiled;

private:
    const Compiled& compiled() const;

    std::string pattern_;
    bool global_ = false;
    bool ignoreCase_ = false;
    bool byteScans_ = true;
    mutable std::shared_ptr<const Compiled> compiled_;
};

// The PCRE2 pattern text that means what `pattern` means in the dialect above.
std::string translateScriptPattern(std::string_view pattern);

} // namespace yandrel
