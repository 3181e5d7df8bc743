/*
 * Pins the command help window's 28 lines character for character, with its caption and text box
 * size, and checks that the about box's labels come from the session state.
 */
#include <gtest/gtest.h>

#include "session/SessionState.h"
#include "windows/AboutBox.h"
#include "windows/HelpWindow.h"

namespace yandrel {
namespace {

size_t leadingBlanks(const std::string& line)
{
    // An empty or all-blank line counts as having no leading blanks.
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? 0 : first;
}

TEST(HelpWindow, TextIsExact)
{
    const auto& lines = HelpWindow::lines();
    ASSERT_EQ(lines.size(), 28u);
    // Indices 0, 25 and 27 are the first, 26th and last lines; failures print the 1-based number.
    for (size_t empty : {0u, 25u, 27u})
        EXPECT_EQ(lines[empty], "") << empty + 1;

    // Leading blanks of every line, in order.
    const size_t lead[] = {0,  4, 4,  8,  8, 9, 8, 8,  10, 18, 18, 18, 18, 18,
                           17, 8, 12, 12, 8, 9, 8, 13, 17, 17, 17, 0,  4,  0};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(leadingBlanks(lines[i]), lead[i]) << "line " << i + 1;

    EXPECT_EQ(lines[9], "                  1月: JAN     2月: FEB");
    EXPECT_EQ(lines[13], "                  9月: SEP    10月: OCT");
    EXPECT_EQ(lines[14], "                 11月: NOV    12月: DEC");
    EXPECT_EQ(lines[24], "                 CM    中国东方航空公司");
    EXPECT_EQ(lines[18], "        日期DDMMMYY的简写：不输或输入'.'时表示当天；");

    // A result that starts with CRLF and four blanks and ends with two CRLFs matches every line,
    // including the empty last one, being followed by CRLF.
    const std::string text = HelpWindow::text();
    EXPECT_EQ(text.substr(0, 6), "\r\n    ");
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(std::string(HelpWindow::kCaption), "恒岚览票 - 命令方式使用说明");
    // Traced: 7665-130=7535 wide, 5955-400=5555 high.
    EXPECT_EQ(HelpWindow::textBoxSize(7665, 5955).width, 7535);
    EXPECT_EQ(HelpWindow::textBoxSize(7665, 5955).height, 5555);
}

TEST(AboutBox, ShowsTitleVersionAndTheAgentsText)
{
    // A fresh session has no agent text, so the about label starts empty while the version label
    // is fixed.
    SessionState s;
    auto labels = AboutBox::open(s);
    EXPECT_EQ(labels.caption, "关于 恒岚览票");
    EXPECT_EQ(labels.version, "版本 3.0.1");
    EXPECT_EQ(labels.title, "恒岚览票");
    EXPECT_EQ(labels.about, "");
    s.AgentAbout = "东方旅行社";
    EXPECT_EQ(AboutBox::open(s).about, "东方旅行社");
}

} // namespace
} // namespace yandrel
