/*
 * Holds the command-mode help text, joins it into one string for the text box, and sizes the box
 * from the window's outer size.
 */
#include "windows/HelpWindow.h"

namespace yandrel {

const std::vector<std::string>& HelpWindow::lines()
{
    // The leading blanks and the runs of blanks inside the lines belong to the text: they
    // align the month table and the airline list in the window's fixed layout.
    static const std::vector<std::string> text = {
        "",
        "    在命令方式查询航班座位中共有两个输入框，一个是去程航班的AV查询指令，另一个是回程日期，它们的格式分别为：",
        "    AV的输入格式为：AAABBB/DDMMMYY/CC ：",
        "        AAA：出发城市三字代码（如CAN），是必须输入部份。",
        "        BBB：到达城市三字代码（如PEK），是必须输入部份。",
        "         /： 间隔符，可省略。",
        "        DD： 航班日期，小于10时，输入2位（如03）。",
        "        MMM：航班月份，必须为1至12月的英文三字简写。",
        "          月份的英文三字简写为：",
        "                  1月: JAN     2月: FEB",
        "                  3月: MAR     4月: APR",
        "                  5月: MAY     6月: JUN",
        "                  7月: JUL     8月: AUG",
        "                  9月: SEP    10月: OCT",
        "                 11月: NOV    12月: DEC",
        "        YY：航班年份的后两位整数，必须为当年或次年。若省略，",
        "            则按以下方式确定年份：月份大于等于当前月份时为当年；月",
        "            份小于当前月份时为次年。",
        "        日期DDMMMYY的简写：不输或输入'.'时表示当天；",
        "         /： 间隔符，可省略",
        "        CC： 航空公司代码，共两位字符。若省略，则表示查询所有航空公司的航班。",
        "             主要航空公司有：",
        "                 CZ     中国南方航空公司",
        "                 CA     中国国际航空公司",
        "                 CM    中国东方航空公司",
        "",
        "    回程日期输入格式为: "
        "DDMMMYY，与AV去程指令中DDMMMYY基本相同，唯一的不同的是在AV去程指令中如果DDMMMYY不输入则表示为当天，而在回程日"
        "期中不输入则表示无回程。",
        "",
    };
    // The vector is built once, on the first call, and every call returns the same one.
    return text;
}

std::string HelpWindow::text()
{
    std::string joined;
    // Every line gets CR LF, the final empty line included, so the text ends with two line breaks
    // in a row.
    for (const std::string& line : lines())
        joined += line + "\r\n";
    return joined;
}

HelpWindow::Size HelpWindow::textBoxSize(int outerWidthTwips, int outerHeightTwips)
{
    // The window's opening size of 7665 by 5955 gives a box of 7535 by 5555. A window narrower
    // than 130 twips or lower than 400 twips gives a negative value.
    return {outerWidthTwips - 130, outerHeightTwips - 400};
}

} // namespace yandrel
