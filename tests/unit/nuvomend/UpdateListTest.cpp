/*
 * Tests parsing of the update list a server returns. splitEntries cuts the reply into entries
 * ended by CR LF. parseEntry and splitFields turn one entry into an UpdateEntry or an error.
 * unusableListReason decides whether a reply can be used at all, and decodeListText converts the
 * reply to UTF-8.
 */
#include "nuvomend/UpdateList.h"

#include <gtest/gtest.h>

#include "nuvomend/TextDecoding.h"
#include "nuvomend/UpdateEntry.h"

namespace nuvomend {
namespace {

TEST(UpdateListTest, OnlyLinesEndedByCrLfAreEntries)
{
    EXPECT_EQ(splitEntries("a,1\r\nb,2\r\nc,3\r\n"), (std::vector<std::string>{"a,1", "b,2", "c,3"}));
    // Text after the last CR LF is dropped rather than taken as a final entry.
    EXPECT_EQ(splitEntries("a,1\r\nb,2\r\nc,3"), (std::vector<std::string>{"a,1", "b,2"}));
    // A lone LF or CR does not end an entry.
    EXPECT_EQ(splitEntries("a\nb\rc\r\n"), (std::vector<std::string>{"a\nb\rc"}));
    EXPECT_TRUE(splitEntries("").empty());
    // A lone CR LF gives one empty entry; rejecting it as an empty line is left to parseEntry.
    EXPECT_EQ(splitEntries("\r\n"), (std::vector<std::string>{""}));
}

TEST(UpdateListTest, FieldsAreTrimmedAndDescribed)
{
    // Spaces around each field are stripped; the size field "  1  " gives 1.0.
    const EntryParse parsed = parseEntry("  Main program ,  yandrel.exe , http://h.example/y.exe ,  1  ");
    ASSERT_TRUE(parsed.entry) << parsed.error;
    EXPECT_EQ(parsed.entry->fileName, "yandrel.exe");
    // The expected description is matched exactly, including the two spaces before "at".
    EXPECT_EQ(parsed.entry->description(), "Main program with size of about 1M  at http://h.example/y.exe");
    EXPECT_EQ(parsed.entry->megabytes, 1.0);
    EXPECT_FALSE(parsed.entry->sha256);
    // An empty field between commas is kept, so the positions of later fields do not shift.
    EXPECT_EQ(splitFields(" a ,, b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(UpdateListTest, OptionalFifthFieldIsASha256Digest)
{
    const std::string digest(64, 'A');
    const EntryParse withDigest = parseEntry("n,f,http://h/f,1," + digest + ",ignored");
    ASSERT_TRUE(withDigest.entry) << withDigest.error;
    // The digest is lowercased, and the sixth field is ignored.
    EXPECT_EQ(withDigest.entry->sha256, std::string(64, 'a'));
    // Anything else in the fifth field is one of the ignored fields, not an error.
    for (const std::string& fifth :
         std::vector<std::string>{" ", "v2.3 release", "abc", std::string(63, '0') + "g", std::string(65, '0')}) {
        const EntryParse parsed = parseEntry("n,f,http://h/f,1," + fifth + ",more");
        ASSERT_TRUE(parsed.entry) << fifth << parsed.error;
        EXPECT_FALSE(parsed.entry->sha256) << fifth;
    }
}

TEST(UpdateListTest, AReplyThatYieldsNoEntryOrEndsInTextIsUnusable)
{
    // The second value is true where a reason is expected. Blank text after the last CR LF is
    // accepted; any other text there, or lines ended by LF alone, makes the reply unusable.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {" \r\n\n", false}, // blank only
        {"a,b,c,1\r\nd,e,f,2\r\n", false},
        {"a,b,c,1\r\n\n", false},
        {"a,b,c,1\nd,e,f,2\n", true},                       // LF only
        {"<html><body>Internal error</body></html>", true}, // an error page
        {"a,b,c,1\r\nd,e,f,2", true},                       // last line without CR LF
        {"a,b,c,1\r\n<html>\n</html>\n", true},
    };
    for (const auto& [reply, unusable] : cases)
        EXPECT_EQ(unusableListReason(reply).empty(), !unusable) << reply;
    // The reason quotes the last line that lacks its CR LF.
    EXPECT_EQ(unusableListReason("a,b,c,1\r\nd,e,f,2"), "回复的最后一行没有以 CR LF 结尾（回复可能不完整）：d,e,f,2");
}

TEST(UpdateListTest, UnusableEntriesAreRefusedWithAReason)
{
    // Each line must give no entry and a non-empty error; the second value only labels a failing
    // case.
    const std::pair<std::string, const char*> cases[] = {
        {"Main program,yandrel,http://h/y", "fewer than four fields"},
        {"", "an empty line"},
        {"x,../yandrel,http://h/y,1", "leaves the folder"},
        {"x,..,http://h/y,1", "parent folder"},
        {"x,.,http://h/y,1", "the folder itself"},
        {"x,sub/yandrel,http://h/y,1", "a path"},
        {"x,..\\yandrel,http://h/y,1", "a path with backslash"},
        {"x,/etc/passwd,http://h/y,1", "absolute"},
        {"x,C:yandrel,http://h/y,1", "a drive"},
        {std::string("x,yan\x01") + "drel,http://h/y,1", "control character"},
        {"x,,http://h/y,1", "no name"},
        {"x,yandrel,http://h/y,about 1", "size not a number"},
        {"x,yandrel,http://h/y,-1", "negative size"},
        {"x,yandrel,http://h/y,inf", "infinite size"},
        {"x,yandrel,http://h/y,", "no size"},
    };
    for (const auto& [line, why] : cases) {
        const EntryParse parsed = parseEntry(line);
        EXPECT_FALSE(parsed.entry) << why;
        EXPECT_FALSE(parsed.error.empty()) << why;
    }
}

TEST(UpdateListTest, ReplyIsDecodedToUtf8)
{
    // "主程序" in GBK, as the service writes its pages.
    const std::string gbk = "\xD6\xF7\xB3\xCC\xD0\xF2,yandrel,http://h/y,1\r\n";
    // Even without a charset the bytes are read as GBK, the same as with an explicit GBK charset.
    EXPECT_EQ(decodeListText(gbk, "text/plain"), "主程序,yandrel,http://h/y,1\r\n");
    EXPECT_EQ(decodeListText(gbk, "text/plain; charset=GBK"), "主程序,yandrel,http://h/y,1\r\n");
    // A UTF-8 byte order mark is removed, and with no content type the UTF-8 text stays as it is.
    EXPECT_EQ(decodeListText("\xEF\xBB\xBF主程序,y\r\n", ""), "主程序,y\r\n");
    // Plain ASCII passes through unchanged.
    EXPECT_EQ(decodeListText("plain,ascii\r\n", ""), "plain,ascii\r\n");
}

} // namespace
} // namespace nuvomend
