/*
 * Checks RegExp against the script-style regex dialect that the page filters use. A table of
 * replace cases pins one dialect rule per row. Other tests cover execute and test results with
 * positions and groups, and how translateScriptPattern rewrites dialect syntax. Rejected patterns
 * must raise RuntimeError and invalid bytes must not crash. A randomized comparison shows that
 * byte-mode scans find the same matches and groups as UTF-mode scans.
 */
#include "platform/RegExp.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/RuntimeError.h"

namespace yandrel {
namespace {

// One table row: what names the property in failure output; the rest are the pattern, Global and
// IgnoreCase flags, input, replacement and expected result.
struct ReplaceCase {
    const char* what;
    const char* pattern;
    bool global;
    bool ignoreCase;
    std::string input;
    const char* replacement;
    std::string expected;
};

// Each row is one property of the dialect the page filters rely on.
const ReplaceCase kReplaceCases[] = {
    {"'.' stops at LF: greedy runs to the last end on the same line", "<img.*>", true, true,
     "a<img src=x>b<i>c\r\n<b>d", "", "ac\r\n<b>d"},
    {"'.' matches CR", "a.b", true, false, "a\rb a\nb", "-", "- a\nb"},
    {"\\s matches CR and LF", "x\\s+y", true, false, "x\r\n y", "-", "-"},
    {"'{' opening no repetition is literal; '|' binds loosest (first branch)", "<SCRIPT>{.|\\n}*</SCRIPT>", true, true,
     "<SCRIPT>{x rest", "", " rest"},
    {"rule 2's second branch: LF, any '}', closing tag, case ignored", "<SCRIPT>{.|\\n}*</SCRIPT>", true, true,
     "code;\n}}</script>after", "", "code;after"},
    {"rule 2 does not match an ordinary script block", "<SCRIPT>{.|\\n}*</SCRIPT>", true, true,
     "<SCRIPT>var a;</SCRIPT>", "", "<SCRIPT>var a;</SCRIPT>"},
    {"valid repetition counts still repeat", "a{2}", true, false, "aaa", "-", "-a"},
    {"'{n,}' and a lone '}' ", "b{1,}}", true, false, "bbb}", "-", "-"},
    {"lazy '*?' takes the shortest", "a.*?b", true, false, "aXbYb", "-", "-Yb"},
    {"\\d is ASCII only", "\\d", true, false, "1\xEF\xBC\x91", "#", "#\xEF\xBC\x91"},
    {"Global false replaces the first match only", "o", false, false, "foo", "0", "f0o"},
    {"IgnoreCase matches any letter case", "bbs", true, true, "BBS bbs Bbs", "", "  "},
    {"case matters without IgnoreCase", "bbs", true, false, "BBS bbs", "", "BBS "},
    {"full-width colon is part of a pattern", "成年人人数：", true, true, "成年人人数：2", "", "2"},
    {"empty matches advance one character", "x*", true, false, "ab", "-", "-a-b-"},
    {"'$' matches only at the very end", "a$", true, false, "a\na", "-", "a\n-"},
    {"replacement references", "(\\w+)@(\\w+)", true, false, "me@host", "$2 $1 $$ [$&]", "host me $ [me@host]"},
    {"an escaped letter without meaning is the letter", "\\A\\[x\\]", true, false, "A[x]", "-", "-"},
};

TEST(RegExp, DialectReplaceTable)
{
    for (const auto& c : kReplaceCases) {
        // Each row builds its own RegExp, so no flag carries over; e.g. "x*" on "ab" matches empty
        // before a, before b and at the end, giving "-a-b-".
        RegExp re(c.pattern, c.global, c.ignoreCase);
        EXPECT_EQ(re.replace(c.input, c.replacement), c.expected) << c.what;
    }
}

TEST(RegExp, ExecuteGivesValuesIndexesAndSubMatchesEmptyForGroupsThatTookNoPart)
{
    // Group 1 wraps the alternation, groups 2 and 3 are its branches and group 4 is c; in "ac"
    // branch 3 takes no part and comes back empty, and "bc" starts at byte 3, after "ac ".
    RegExp re("((a)|(b))(c)", true, false);
    const auto matches = re.execute("ac bc");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].value, "ac");
    EXPECT_EQ(matches[0].firstIndex, 0u);
    EXPECT_EQ(matches[0].subMatches, (std::vector<std::string>{"a", "a", "", "c"}));
    EXPECT_EQ(matches[1].value, "bc");
    EXPECT_EQ(matches[1].firstIndex, 3u);
    EXPECT_EQ(matches[1].subMatches, (std::vector<std::string>{"b", "", "b", "c"}));

    // With Global off, execute stops after the first match; test only reports whether any match
    // exists.
    re.setGlobal(false);
    EXPECT_EQ(re.execute("ac bc").size(), 1u);
    EXPECT_TRUE(re.test("xxbc"));
    EXPECT_FALSE(re.test("xx"));
}

TEST(RegExp, RowPatternFindsSeatAndFareOfAClassCell)
{
    // The outer greedy ".*" backs off from the later '>' of <BR>, which is followed by 1250 rather
    // than '<', so the match runs from <INPUT to the fare; the inner pattern then takes seat digit
    // 9 and fare 1250 from that text.
    RegExp outer("<(INPUT|input).*>(&gt;\\d|\\d)<(BR|br)>\\s*(\\d+|--)", true, false);
    RegExp inner("(&gt;\\d|\\d)<(BR|br)>(\\d+|--)", true, false);
    const std::string cell = "Y<BR><INPUT type=radio name=c1>9<BR>1250";
    const auto found = outer.execute(cell);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].value, "<INPUT type=radio name=c1>9<BR>1250");
    const auto seat = inner.execute(found[0].value);
    ASSERT_EQ(seat.size(), 1u);
    EXPECT_EQ(seat[0].value, "9<BR>1250");
}

TEST(RegExp, RejectedPatternIsARuntimeErrorAndInvalidUtf8InputIsNoCrash)
{
    // An unclosed group and a doubled quantifier must fail as RuntimeError, whether at
    // construction or at first use.
    EXPECT_THROW(RegExp("(abc").test("abc"), RuntimeError);
    EXPECT_THROW(RegExp("a**").execute("a"), RuntimeError);
    // FF and FE are not valid UTF-8; replacing around them must not throw.
    RegExp any(".", true, false);
    EXPECT_NO_THROW(any.replace(std::string("a\xFF\xFE"
                                            "b"),
                                "-"));
}

TEST(RegExp, TranslationKeepsMeaningfulSyntax)
{
    EXPECT_EQ(translateScriptPattern("<SCRIPT>{.|\\n}*</SCRIPT>"), "<SCRIPT>\\{.|\\n\\}*</SCRIPT>");
    EXPECT_EQ(translateScriptPattern("a{1,3}"), "a{1,3}");
    EXPECT_EQ(translateScriptPattern("[^]"), "[\\s\\S]");
    EXPECT_EQ(translateScriptPattern("\\u4E2D"), "\\x{4E2D}");
}

// Patterns that mean the same on bytes scan valid UTF-8 texts in byte mode; every pattern must
// still give the matches and groups of UTF mode, on any text (Chinese, the characters that fold
// onto ASCII letters, invalid bytes, line breaks).
TEST(RegExp, ByteScansFindWhatUtfScansFind)
{
    // Besides the page filters, these patterns stress nested repetition, lazy quantifiers, empty
    // matches and heavy backtracking.
    const char* patterns[] = {
        "<script.*</script>",
        "<SCRIPT>{.|\\n}*</SCRIPT>",
        "onclick.*radio",
        "<form.*>",
        "submit",
        "BBS",
        "<img.*>",
        "\\[.*\\]",
        ">(\\s*)(.*?)(\\s*)<",
        "<(tr|TR) class=av.*?</(tr|TR)>",
        "<(INPUT|input).*>(&gt;\\d|\\d)<(BR|br)>\\s*(\\d+|--)",
        "<(TD|td)(.*?)>([A-Z])<(.*?)<(br|BR)>(\\d+|--)<(/TD|/td)>",
        ">([A-Z]{2}|\\d[A-Z])\\d+",
        "a.b",
        "(.*y)*x",
        ".*.*x",
        "(.*?)(\\s*)(.*)x",
        "k.*s",
        "[a-z]+",
        "\\w+",
        "x*",
        "(a.*)+b",
        ".+?y?",
        "[^a]",
        "\\S+",
    };
    // Random joins of these pieces put case-folding letters and cut multi-byte sequences right
    // beside the ASCII that the patterns look for.
    const std::vector<std::string> pieces = {"<",
                                             ">",
                                             "a",
                                             "b",
                                             "x",
                                             "k",
                                             "s",
                                             "K",
                                             "S",
                                             " ",
                                             "\r\n",
                                             "\n",
                                             "9",
                                             "<BR>",
                                             "<TD>",
                                             "</TD>",
                                             "中",
                                             "舱",
                                             "\xC5\xBF" /* long s */,
                                             "\xE2\x84\xAA" /* Kelvin */,
                                             "\xFF",
                                             "\xE4\xB8",
                                             "script",
                                             "submit"};
    // A fixed seed builds the same 3000 texts on every run, so a failure repeats.
    std::mt19937 random(11);
    // Flattens each match to "start-end|group|..." so both modes compare as plain string lists,
    // byte positions included.
    auto scan = [](const RegExp& re, const std::string& text) {
        std::vector<std::string> found;
        try {
            re.forEach(text, [&](const RegExpMatchView& m) {
                std::string row = std::to_string(m.start) + "-" + std::to_string(m.end);
                for (auto g : m.groups)
                    row += "|" + std::string(g);
                found.push_back(row);
            });
        } catch (const RuntimeError& e) {
            found.push_back(e.what()); // "(.*)*x" can exhaust the match limit: in both modes
        }
        return found;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Texts have 0 to 29 pieces, so the empty text is tested too.
        const size_t count = random() % 30;
        for (size_t i = 0; i < count; ++i)
            text += pieces[random() % pieces.size()];
        for (const char* pattern : patterns) {
            for (bool ignoreCase : {false, true}) {
                // Both objects are built alike and only utf turns byte scans off, so any
                // difference comes from the scan mode.
                RegExp fast(pattern, true, ignoreCase);
                RegExp utf(pattern, true, ignoreCase);
                utf.setByteScans(false);
                ASSERT_EQ(scan(fast, text), scan(utf, text)) << pattern << " on " << text;
            }
        }
    }
}

} // namespace
} // namespace yandrel
