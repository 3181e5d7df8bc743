/*
 * Builds the start-up pages as lists of HTML lines: one template centres a message in a full-width
 * table, and each public function passes its own message into that template.
 */
#include "app/StartPages.h"

namespace yandrel {
namespace {

// The message is appended unescaped to the same line as the closing </p>, so it must already be
// valid HTML text.
std::vector<std::string> startPage(const std::string& message)
{
    return {
        "<html>",
        "<head><title>运行初始化</title></head>",
        "<body>",
        "<table width=100%><tr><td align=center valign=middle>",
        "<p align=center style='font-color: red; font-size:36px'>",
        message + "</p>",
        "</td></tr></table>",
        "</body>",
        "</html>",
    };
}

} // namespace

std::vector<std::string> firstStartPage()
{
    return startPage("正在检测您的连线状况");
}

std::vector<std::string> secondStartPage()
{
    return startPage("正在检测您的连线状况，请稍候...");
}

} // namespace yandrel
