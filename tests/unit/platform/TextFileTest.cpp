/*
 * Checks text file input and output. textfile writes lines as GB18030 with CRLF endings and reads
 * them back as UTF-8, and LineReader hands out the same lines one by one. The encoding converters
 * replace damaged bytes instead of failing. Writes and copies replace the target only with a
 * complete file, and failed reads or writes surface as RuntimeError. removeLeftovers deletes only
 * the temporary files that an interrupted page write leaves behind.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/RuntimeError.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

// Whole file as undecoded bytes, so tests can inspect the on-disk encoding.
std::string readRaw(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeRaw(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(TextFile, PageTextsRoundTripThroughGb18030WithCrLf)
{
    testing::TempProgramFolder dir(false);
    const std::vector<std::string> lines = {
        "<head><title>运行初始化</title></head>",
        "正在检测您的连线状况，请稍候...</p>",
        "头等舱8",
        "B舱&gt;9",
        "8.5折",
        "成年人人数：",
        "预订程序1",
        "|",
    };
    const auto file = dir.root() / "YD_Temp.htm";
    textfile::writeLines(file, lines);

    const std::string raw = readRaw(file);
    // The UTF-8 form of the title must be absent, showing the text was converted before writing.
    EXPECT_EQ(raw.find("运行"), std::string::npos) << "written as GB18030, not UTF-8";
    // The last line also ends with CRLF.
    EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
    // "头" is 0xCD 0xB7 in GBK: browsers reading charset=gb2312 see the same bytes.
    EXPECT_NE(raw.find("\xCD\xB7\xB5\xC8\xB2\xD5"), std::string::npos);
    EXPECT_EQ(textfile::readLines(file), lines);
}

TEST(TextFile, LinesEndAtCrLfOrLoneCrWhileLoneLfStaysInTheLine)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only CR ends a line, alone or before LF; a lone LF stays in the line, a final terminator
    // adds no empty line, and empty input gives no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},           {"a\rb\r", {"a", "b"}}, {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},       {"\r\n", {""}},         {"", {}},
        {"no terminator", {"no terminator"}},
    };
    testing::TempProgramFolder dir(false);
    for (const auto& c : cases) {
        writeRaw(dir.root() / "in.htm", c.bytes);
        EXPECT_EQ(textfile::readLines(dir.root() / "in.htm"), c.lines) << "bytes: " << c.bytes;
    }
}

TEST(TextFile, DamagedBytesAreReplacedNotFatal)
{
    // A damaged byte is replaced by a marker in the output in both directions, and neither
    // conversion throws.
    EXPECT_EQ(gb18030ToUtf8("ok\xFF"), "ok\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToGb18030("ok\xC3"), "ok?");
}

TEST(TextFile, MissingFileAndUnwritablePathAreRuntimeErrors)
{
    testing::TempProgramFolder dir(false);
    EXPECT_THROW(textfile::read(dir.root() / "missing.htm"), RuntimeError);
    EXPECT_THROW(textfile::writeLines(dir.root() / "no-such-folder" / "x.htm", {"x"}), RuntimeError);
}

TEST(TextFile, LineReaderGivesTheLinesInTurn)
{
    testing::TempProgramFolder dir(false);
    const auto file = dir.root() / "out.htm";
    textfile::writeLines(file, {"第一行", "second"});
    // LineReader decodes like readLines, and next returns false once the lines run out.
    LineReader r(file);
    std::string line;
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line, "第一行");
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(r.next(line));
}

// A page is replaced by renaming a complete file over it: whoever holds the old file keeps
// reading the old page whole, the name shows the new page whole, and nothing else is left in
// the folder.
TEST(TextFile, WritingReplacesThePageWholeAndLeavesNothingBeside)
{
    testing::TempProgramFolder dir(false);
    const auto file = dir.root() / "YD_UpdateFile.htm";
    writeRaw(file, "old page\r\n");
    // Opened before the rewrite, this stream still sees the old page after the new one is renamed
    // over it.
    std::ifstream reader(file, std::ios::binary);
    textfile::writeLines(file, {"new page"});
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old page\r\n");
    EXPECT_EQ(readRaw(file), "new page\r\n");

    copyFileReplacing(file, dir.root() / "copy.htm");
    EXPECT_EQ(readRaw(dir.root() / "copy.htm"), "new page\r\n");
    // The agent's alone, whatever the umask.
    const mode_t umaskBefore = ::umask(0);
    textfile::write(file, "open umask");
    ::umask(umaskBefore);
    for (const char* name : {"YD_UpdateFile.htm", "copy.htm"})
        EXPECT_EQ(std::filesystem::status(dir.root() / name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    // Copying a missing source throws, and the existing target keeps its previous content.
    EXPECT_THROW(copyFileReplacing(dir.root() / "missing.htm", dir.root() / "copy.htm"), RuntimeError);
    EXPECT_EQ(readRaw(dir.root() / "copy.htm"), "new page\r\n") << "a failed copy leaves the target as it was";

    // Sorted so the listing compares as a fixed list; exactly two names means no temporary file
    // remains.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.root()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"YD_UpdateFile.htm", "copy.htm"}));

    // What a stopped program left beside its pages goes at the next start; nothing else does.
    writeRaw(dir.root() / ".YD_UpdateFile.htm.4242.0.tmp", "half a pa");
    writeRaw(dir.root() / ".nuvomend-abc.part", "download");
    // Only the dot-prefixed .tmp left by an interrupted page write goes; the .part download and
    // the page itself stay.
    removeLeftovers(dir.root());
    EXPECT_FALSE(std::filesystem::exists(dir.root() / ".YD_UpdateFile.htm.4242.0.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir.root() / ".nuvomend-abc.part"));
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace yandrel
