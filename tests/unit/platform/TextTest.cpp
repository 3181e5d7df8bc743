/*
 * Checks string helpers: replaceAll, findText against std::string_view::find, blank trimming,
 * ASCII-only case helpers, and runStep, which turns only RuntimeError into a false result.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include "platform/StepGuard.h"

namespace yandrel {
namespace {

TEST(Text, ReplaceAllDoesNotRescanWhatItInserted)
{
    EXPECT_EQ(replaceAll("返回 and 返回", "返回", "请按F8返回"), "请按F8返回 and 请按F8返回");
    // Scanning resumes after each inserted text, so "a" to "aa" on "aaa" gives six a's instead of
    // looping, and an empty search text leaves the input unchanged.
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("images/a images/b", "images/", "http://h/images/"), "http://h/images/a http://h/images/b");
}

// findText takes one way through short texts and another through long ones; both must agree
// with a plain search.
TEST(Text, FindTextAgreesWithAPlainSearchOnShortAndLongTexts)
{
    // 6000 '<' characters make a long text; "<<T" is found only where the last filler character
    // meets the appended tag.
    std::string longText(6000, '<');
    longText += "<TD>x</TD>";
    const std::pair<std::string, std::string> cases[] = {
        {"<TD>a</TD><TD>b</TD>", "<TD>b"},
        {"<TD>a</TD>", "</TD>"},
        {"aaab", "aab"},
        {"ab", "abc"},
        {"abc", "c"},
        {"abc", ""},
        {"", "a"},
        {longText, "<TD>x</TD>"},
        {longText, "<<T"},
        {longText, "</TR>"},
    };
    // Each case is searched from 0, from 1 and from the text's end, and the result must equal
    // string_view::find, npos included.
    for (const auto& [text, part] : cases)
        for (size_t from : {size_t{0}, size_t{1}, text.size()})
            EXPECT_EQ(findText(text, part, from), std::string_view(text).find(part, from))
                << text.substr(0, 30) << " / " << part;
    // A start past the text's end gives npos rather than an error.
    EXPECT_EQ(findText("abc", "a", 4), std::string_view::npos);
}

TEST(Text, TrimAndCaseHelpers)
{
    EXPECT_EQ(trimBlanks("  航班结果显示 "), "航班结果显示");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks("\t x\t"), "\t x\t") << "only blanks are trimmed";
    EXPECT_TRUE(containsIgnoreCase("http://H/manageSYSTEM/usermanage/LOGIN.asp", "/ManageSystem/UserManage/login.asp"));
    EXPECT_FALSE(containsIgnoreCase("http://h/", "/x"));
    EXPECT_TRUE(equalsIgnoreCase("Data.mdb", "data.MDB"));
    // Only ASCII letters change case; the multi-byte character passes through unchanged.
    EXPECT_EQ(upperAscii("ab舱c"), "AB舱C");
}

TEST(Text, RunStepSkipsOnlyRuntimeErrors)
{
    int after = 0;
    // runStep returns false after a RuntimeError and true after a normal run, and lets any other
    // exception escape to the caller.
    EXPECT_FALSE(runStep([] { throw RuntimeError("x"); }));
    EXPECT_TRUE(runStep([&] { ++after; }));
    EXPECT_EQ(after, 1);
    EXPECT_THROW(runStep([] { throw std::logic_error("bug"); }), std::logic_error);
}

} // namespace
} // namespace yandrel
