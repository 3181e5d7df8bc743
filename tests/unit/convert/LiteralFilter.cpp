/*
 * Reference versions of the page operations, built from PCRE2 matches and plain text substitution.
 * Each operation collects all matches on its unchanged input, then replaces each matched text
 * wherever it occurs in a working copy. A replacement therefore also changes identical text inside
 * other matches, or text that earlier replacements brought together. FilterBody applies kRules in
 * order, closes a trailing comment or script, trims tag text and rewrites availability rows,
 * skipping any step whose pattern fails to compile or match.
 */
#include "LiteralFilter.h"

// This must be defined before pcre2.h is included, to select the 8-bit API the calls below use.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace yandrel::literal {

// The greedy ".*" runs to the last fitting ">" on the line. For example "<INPUT type=radio name=r1
// value=Y>9<BR>1250" is matched whole, and the inner pattern then keeps "9<BR>1250". With several
// radio buttons on one line, one match spans them all.
const char* const kRadioPattern = "<(INPUT|input).*>(&gt;\\d|\\d)<(BR|br)>\\s*(\\d+|--)";
const char* const kRadioInnerPattern = "(&gt;\\d|\\d)<(BR|br)>(\\d+|--)";

namespace {

// Offsets refer to the text that was searched.
struct Match {
    size_t start = 0, end = 0;
    std::vector<std::string> groups; // groups 1.., "" when a group took no part
};

// PCRE2 in UTF mode (invalid UTF-8 allowed), "." stopping at a line feed only, "$" at the very
// end. Every pattern used here needs at least one character, so matches never are empty.
class Pattern {
public:
    Pattern(const std::string& pattern, bool caseless)
    {
        pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(context, PCRE2_NEWLINE_LF);
        int error = 0;
        PCRE2_SIZE offset = 0;
        const uint32_t options =
            PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY | (caseless ? PCRE2_CASELESS : 0u);
        code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                  &offset, context));
        pcre2_compile_context_free(context);
        // The exception reaches orSkip in FilterBody, which then leaves the text as it was.
        if (!code_)
            throw std::runtime_error("pattern rejected: " + pattern);
    }

    // A fresh match block is made for each call. Groups at or beyond rc, and unset ones, come out
    // as "", so `groups` always has one entry per capture in the pattern.
    std::optional<Match> first(std::string_view text, size_t from) const
    {
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(code_.get(), nullptr), &pcre2_match_data_free);
        const int rc = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0,
                                   data.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMATCH)
            return std::nullopt;
        if (rc < 0)
            throw std::runtime_error("match failed");
        const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data.get());
        Match m{v[0], v[1], {}};
        uint32_t groups = 0;
        pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
        for (uint32_t g = 1; g <= groups; ++g)
            m.groups.push_back(g < static_cast<uint32_t>(rc) && v[2 * g] != PCRE2_UNSET
                                   ? std::string(text.substr(v[2 * g], v[2 * g + 1] - v[2 * g]))
                                   : std::string());
        return m;
    }

    // Finds non-overlapping matches left to right, each search starting at the previous match's
    // end. The `<=` allows a match at the very end of the text.
    std::vector<Match> all(std::string_view text) const
    {
        std::vector<Match> matches;
        for (size_t from = 0; from <= text.size();) {
            std::optional<Match> m = first(text, from);
            if (!m)
                break;
            from = m->end > m->start ? m->end : m->end + 1;
            matches.push_back(std::move(*m));
        }
        return matches;
    }

private:
    struct Free {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };
    std::unique_ptr<pcre2_code, Free> code_;
};

std::string value(std::string_view text, const Match& m)
{
    return std::string(text.substr(m.start, m.end - m.start));
}

// Every occurrence, left to right, without rescanning what was put in.
std::string replaceEvery(const std::string& text, const std::string& from, const std::string& to)
{
    // `from` must not be empty, or find would return `at` forever. Callers pass match texts, which
    // are never empty.
    std::string out;
    size_t at = 0;
    for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
        out.append(text, at, hit - at).append(to);
        at = hit + from.size();
    }
    return out.append(text, at, std::string::npos);
}

// Unlike replaceEvery, this replaces only the match positions found in `text`.
std::string replaceMatches(const std::string& text, const Pattern& pattern, const std::string& with)
{
    std::string out;
    size_t at = 0;
    for (const Match& m : pattern.all(text)) {
        out.append(text, at, m.start - at).append(with);
        at = m.end;
    }
    return out.append(text, at, std::string::npos);
}

// The filter rules in order, as (pattern, replacement or inner pattern, mode); the table's
// fifth rule (links) is not applied and so not listed. The second deletes scripts that span
// lines.
struct Rule {
    const char* pattern;
    const char* with;
    int mode;
};
// Mode 1 replaces each caseless match with `with`, and mode 2 runs ExtractReplace with `with` as
// the inner pattern. Each rule sees the previous rule's output, so the script deletions act before
// the rules that turn leftover script tags into comment marks.
const Rule kRules[] = {
    {"<script.*</script>", "", 1},
    {"<script[\\s>][\\s\\S]*?</script>", "", 1},
    {"</form>", "", 1},
    {"onclick.*radio", "type=radio", 1},
    {"<form.*>", "", 1},
    {"<select.*</select>", "", 1},
    {"submit", "hidden", 1},
    {"button", "hidden", 1},
    {"预订程序1", "", 1},
    {"成年人人数：", "", 1},
    {"儿童人数：", "", 1},
    {"婴儿人数：", "", 1},
    {"朝阳区.*提供", "", 1},
    {"公司简介", "", 1},
    {"航空预订", "", 1},
    {"AIR BOOKING", "", 1},
    {"旅游风光", "", 1},
    {"天气预报", "", 1},
    {"客户服务", "", 1},
    {"旅游产品发布", "", 1},
    {"BBS", "", 1},
    {"返回主页", "", 1},
    {"<img.*>", "", 1},
    {"<Script>", "<!--", 1},
    {"</Script>", "-->", 1},
    {"\\[.*\\]", "", 1},
    {kRadioPattern, kRadioInnerPattern, 2},
};

// End of the last match, 0 when there is none.
size_t endOfLast(const std::string& text, const char* pattern, bool caseless)
{
    const std::vector<Match> matches = Pattern(pattern, caseless).all(text);
    return matches.empty() ? 0 : matches.back().end;
}

// The row rules: class letters with fixed flags, the others showing their fare before the
// row's "Y" cell only.
class RowRewriter {
public:
    // Only a reference to `info` is kept, so the rows must outlive the rewriter.
    explicit RowRewriter(const std::vector<tables::InfoRow>& info) : info_(info) {}

    std::string rewrite(const std::string& row)
    {
        // Reset for each row, so every row starts before its own "Y" cell.
        beforeY_ = true;
        const std::optional<Match> flight = Pattern(">([A-Z]{2}|\\d[A-Z])\\d+", false).first(row, 0);
        // A row with no flight code comes back unchanged.
        if (!flight)
            return row;
        const std::string airline = flight->groups[0];
        // For "<TD class=c>B<BR>9<BR>870</TD>" the groups are "TD", " class=c", "B", "BR>9", "BR"
        // and "870". `g` starts at group 1, so g[5] is the fare.
        const Pattern cell("<(TD|td)(.*?)>([A-Z])<(.*?)<(br|BR)>(\\d+|--)<(/TD|/td)>", false);
        std::string current = row;
        for (const Match& m : cell.all(row)) {
            const std::vector<std::string>& g = m.groups;
            std::string rewritten = "<" + g[0] + g[1] + ">" + g[2] + "<" + g[3];
            if (showsFare(g[2]))
                rewritten += "<BR><Font size=2> " + g[5] + "</font></TD>";
            else
                rewritten += " <font size=2>" + discount(airline, g[2]) + "</font></TD>";
            // The matches come from the unchanged row, and every identical cell text in `current`
            // takes the same rewrite.
            current = replaceEvery(current, value(row, m), rewritten);
        }
        return current;
    }

private:
    // "Y" clears beforeY_ before the lists are checked. For the set "FAYBM", F, A and Y show their
    // fare, while B and M get a discount.
    bool showsFare(const std::string& letter)
    {
        if (letter == "Y")
            beforeY_ = false;
        for (const char* shows : {"F", "C", "J", "Y"})
            if (letter == shows)
                return true;
        for (const char* hides : {"R", "T", "S", "B", "H", "K"})
            if (letter == hides)
                return false;
        return beforeY_;
    }

    // The first matching Info row wins, so the duplicate CZ/B row in the test yields "first"
    // followed by 折.
    std::string discount(const std::string& airline, const std::string& letter) const
    {
        for (const tables::InfoRow& row : info_)
            if (row.flight == airline && row.room == letter)
                return row.content + "折";
        return "未知";
    }

    const std::vector<tables::InfoRow>& info_;
    bool beforeY_ = true;
};

// Only std::runtime_error, which Pattern throws, is caught; because the assignment never happens,
// the text is left unchanged.
template <typename Step> void orSkip(Step step)
{
    try {
        step();
    } catch (const std::runtime_error&) {
    }
}

} // namespace

// Each outer match is replaced by its inner matches joined together. An outer match with no inner
// match is deleted.
std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern)
{
    const Pattern outer(pattern, false);
    const Pattern inner(innerPattern, false);
    std::string current(text);
    for (const Match& m : outer.all(text)) {
        const std::string matched = value(text, m);
        std::string joined;
        for (const Match& part : inner.all(matched))
            joined += value(matched, part);
        current = replaceEvery(current, matched, joined);
    }
    return current;
}

// Whitespace right after ">" and right before "<" is dropped. For example "<TD>\r\n  PEK
// \r\n</TD>" becomes "<TD>PEK</TD>", and ">\r\n<" between tags becomes "><".
std::string TrimTagText(std::string_view text)
{
    std::string current(text);
    for (const Match& m : Pattern(">(\\s*)(.*?)(\\s*)<", false).all(text))
        current = replaceEvery(current, value(text, m), ">" + m.groups[1] + "<");
    return current;
}

std::string RewriteAvRows(const std::vector<tables::InfoRow>& info, std::string_view text)
{
    RowRewriter rows(info);
    std::string current(text);
    // "." does not cross a line feed, so only rows that TrimTagText has already joined onto one
    // line are found.
    for (const Match& m : Pattern("<(tr|TR) class=av_avinfo_info.*?</(tr|TR)>", false).all(text))
        current = replaceEvery(current, value(text, m), rows.rewrite(value(text, m)));
    return current;
}

// A "<!--" after the last "-->", or anywhere when there is no "-->", gets "-->" appended. The
// script check runs the same way afterwards, caselessly, so the comment close comes before the
// "</script>".
void CloseOpenElements(std::string& text)
{
    const size_t commentEnd = endOfLast(text, "-->", false);
    if (Pattern("<!--", false).first(text, commentEnd))
        text += "-->";
    const size_t scriptEnd = endOfLast(text, "</script>", true);
    if (Pattern("<script[\\s>]", true).first(text, scriptEnd))
        text += "</script>";
}

// `text` is taken by value and changed in place step by step.
std::string FilterBody(const std::vector<tables::InfoRow>& info, std::string text)
{
    for (const Rule& rule : kRules) {
        orSkip([&] {
            text = rule.mode == 1 ? replaceMatches(text, Pattern(rule.pattern, true), rule.with)
                                  : ExtractReplace(text, rule.pattern, rule.with);
        });
    }
    CloseOpenElements(text);
    orSkip([&] { text = TrimTagText(text); });
    orSkip([&] { text = RewriteAvRows(info, text); });
    return text;
}

} // namespace yandrel::literal
