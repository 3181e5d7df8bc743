/*
 * Checks urlencodeForm, which joins name/value entries into a form body in the page's charset. A
 * blank becomes '+', letters, digits and "*-._" stay, and every other byte is written as '%' and
 * two upper-case hex digits. A character the charset cannot hold is first turned into a decimal
 * character reference, so "😀" in GBK is sent as an escaped "&#128512;".
 */
#include <gtest/gtest.h>

#include "browser/FormEncoding.h"

using namespace yandrel;

namespace {

// The charset is given as a page names it, so "gb2312" must encode exactly as GBK does.
struct Case {
    const char* what;
    std::vector<FormEntry> entries;
    const char* charset;
    const char* body;
};

// The bodies are what Chromium sends for the same form (checked against the engine in the
// desktop shell's tests).
const Case kCases[] = {
    {"blanks and reserved bytes",
     {{"AVCmd", "PEK SHA/15MAR"}, {"a&b", "x=y+z~!"}},
     "GBK",
     "AVCmd=PEK+SHA%2F15MAR&a%26b=x%3Dy%2Bz%7E%21"},
    {"unreserved bytes stay", {{"n", "Az09*-._"}}, "UTF-8", "n=Az09*-._"},
    {"Chinese in GBK", {{"user", "模 板"}}, "GBK", "user=%C4%A3+%B0%E5"},
    {"gb2312 is GBK", {{"user", "模"}}, "gb2312", "user=%C4%A3"},
    {"beyond GBK becomes a character reference", {{"s", "a😀"}}, "GBK", "s=a%26%23128512%3B"},
    {"euro sign is GBK's 0x80", {{"s", "€"}}, "GBK", "s=%80"},
    {"GB18030 has four-byte sequences", {{"s", "😀"}}, "gb18030", "s=%949%FC6"},
    {"UTF-8 pages", {{"s", "模"}}, "UTF-8", "s=%E6%A8%A1"},
    {"line breaks become CR LF", {{"t", "a\nb\rc\r\nd"}}, "GBK", "t=a%0D%0Ab%0D%0Ac%0D%0Ad"},
    {"empty names and values", {{"", ""}, {"b", ""}}, "GBK", "=&b="},
    {"no entries", {}, "GBK", ""},
};

TEST(FormEncodingTest, BodiesAsTheBrowserSendsThem)
{
    // The entries are encoded in order and joined with '&'; an empty list gives an empty body.
    for (const Case& c : kCases)
        EXPECT_EQ(urlencodeForm(c.entries, c.charset), c.body) << c.what;
}

} // namespace
