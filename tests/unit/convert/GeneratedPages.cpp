/*
 * Builds deterministic result pages for the tests from one seeded std::mt19937 per page. Every
 * random choice is drawn from that engine in call order, and several draws are made only when a
 * short-circuited condition is true, so changing the order or the conditions changes the whole
 * page for a given seed. GeneratePlanCPage appends a head, then rows until the page reaches its
 * target size, then a foot and an optional unclosed tail. GenerateFarePage returns one line per
 * cell for one or two flight segments.
 */
#include "GeneratedPages.h"

#include <random>

namespace yandrel::testing {
namespace {

// Seat texts for the fare page's class cells, including an entity, a dash, a letter and an empty
// text.
const char* const kSeats[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "12", "&gt;9", "0", "--", "A", "&nbsp;", ""};

// A thin wrapper that keeps every draw on one engine. below(n) takes the engine value modulo n, so
// n must be above zero. chance(p) is always true from 100 upwards and never true at 0.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    size_t below(size_t n) { return static_cast<size_t>(engine_() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    // Both pick overloads need a non-empty source, because below(0) would divide by zero.
    template <typename T, size_t N> const T& pick(const T (&items)[N]) { return items[below(N)]; }
    template <typename T> const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    std::mt19937 engine_;
};

// Makes two draws, an airline code and then a four-digit number from 1000 to 9999, for example
// "CZ4711".
std::string flightNumber(Random& r)
{
    return GeneratedAirlines()[r.below(GeneratedAirlines().size())] + std::to_string(1000 + r.below(9000));
}

// Draws are made in the order seat, fare, radio name, onclick variant, odd space, fare line break
// and seatless cell. The odd-space draw happens only with oddities on, and the 15 percent draw
// happens only when the seat is not "0".
std::string planCClassCell(Random& r, char letter, const PlanCPageOptions& options)
{
    static const char* const seats[] = {"1", "3", "5", "8", "9", "&gt;9", "0"};
    static const char* const fares[] = {"2500", "1800", "1250", "980", "870", "640", "--"};
    const std::string seat = r.pick(seats);
    const std::string fare = r.pick(fares);
    // The onclick variant below is the kind of text the rule "onclick.*radio" rewrites back to
    // "type=radio".
    std::string radio = "<INPUT type=radio name=r" + std::to_string(r.below(4)) + " value=" + letter + ">";
    if (r.chance(30))
        radio = "<INPUT onclick=\"pick(" + std::to_string(r.below(9)) + ")\" type=radio name=r" + letter + ">";
    std::string gap;
    if (options.oddities && r.chance(3))
        gap = " ";
    // A line break replaces any odd space. The radio pattern's \s* lets its match cross the break,
    // while the inner pattern needs the fare right after "<BR>".
    if (r.chance(options.faresOnNextLine))
        gap = r.chance(80) ? "\r\n" : "\r\n  ";
    if (seat == "0" || r.chance(15))
        radio.clear(); // a class without seats has no radio button
    // For example "<TD class=c>Y<BR><INPUT type=radio name=r2 value=Y>9<BR>1250</TD>", or "<TD
    // class=c>B<BR>0<BR>870</TD>" for a seatless cell.
    return "<TD class=c>" + std::string(1, letter) + "<BR>" + radio + seat + "<BR>" + gap + fare + "</TD>";
}

std::string planCRow(Random& r, const PlanCPageOptions& options)
{
    static const char* const letterSets[] = {"FAYBMHKLQ", "FCYBHKLMNQTVX", "CJYBHKLMQ",
                                             "FACYBM",    "ABDYEG",        "YBHKLMNQRSTV"};
    // With oddities on, about 4 percent of rows use lower-case row tags, which the row pattern
    // accepts as well.
    const bool lower = options.oddities && r.chance(4);
    std::string row = lower ? "<tr class=av_avinfo_info>\r\n" : "<TR class=av_avinfo_info>\r\n";
    const std::string flight = flightNumber(r);
    // The flight appears as ">CZ4711" after the link's quote. This is the first ">" followed by an
    // airline code, so the literal row rewrite takes its airline from here; codes such as "3U" and
    // "8L" fit its digit-letter alternative.
    row += "<TD class=flt><A href=\"javascript:fl('" + flight + "')\">" + flight + "</A></TD>\r\n";
    // Gives a departure time such as "  07:42  ". The padding and the line breaks in the next cell
    // are what TrimTagText removes.
    row += "<TD>  0" + std::to_string(r.below(10)) + ":" + std::to_string(10 + r.below(50)) + "  </TD>\r\n";
    row += "<TD>\r\n  PEK  \r\n</TD>\r\n<TD>SHA</TD>\r\n";
    // A cell whose text contains ">", so a tag-text match can end early or overlap the next one.
    if (options.oddities && r.chance(5))
        row += r.chance(50) ? "<TD>x> y</TD>\r\n" : "<TD> y</TD>\r\n";
    const std::string letters = r.pick(letterSets);
    std::string line;
    // A cell held back in `line` is emitted together with the next cell, on that cell's line. A
    // cell still pending after the last letter is flushed after the loop.
    for (char letter : letters) {
        const std::string cell = planCClassCell(r, letter, options);
        if (options.oddities && r.chance(4)) {
            line += cell; // two class cells on one line
            continue;
        }
        row += line + cell + "\r\n";
        line.clear();
    }
    if (!line.empty())
        row += line + "\r\n";
    row += lower ? "</tr>\r\n" : "</TR>\r\n";
    return row;
}

} // namespace

// A function-local static, built once, so the returned reference stays valid for the whole run.
const std::vector<std::string>& GeneratedAirlines()
{
    static const std::vector<std::string> airlines = {"CZ", "MU", "3U", "CA", "HU", "ZH", "MF", "8L"};
    return airlines;
}

namespace {

// Adds the page top: a one-line script, a multi-line script, and a script with a nested lower-case
// script and an unclosed mixed-case one. Together these reach the single-line, multi-line and
// mixed-case script rules.
void appendHead(std::string& page)
{
    page += "<SCRIPT language=javascript>var today='2026-01-01';</SCRIPT>\r\n";
    page += "<SCRIPT>\r\nfunction go() { location = 'av.asp'; }\r\n</SCRIPT>\r\n";
    page += "<SCRIPT>{x = 1;\r\n<script>alert('hi')</script> <Script src=a.js>\r\n</Script>\r\n";
    page += "<TABLE width=760 border=0>\r\n<TBODY>\r\n<TR>\r\n";
    // The navigation words, the "BBS" link text and the image are what the literal word rules and
    // the "<img.*>" rule delete.
    page += "<TD><IMG src=\"images/logo.gif\" width=180> 航空预订 | AIR BOOKING</TD>\r\n";
    page += "<TD>公司简介 旅游风光 天气预报 客户服务 旅游产品发布 <A href=\"http://BBS.site.test/bbs\">BBS</A> "
            "返回主页</TD>"
            "</TR></TBODY></TABLE>\r\n";
    // The form, select and button lines feed the form, select, "submit" and "button" rules. The
    // bracketed paragraph feeds "\[.*\]".
    page += "<FORM name=form1 action=av.asp method=post>\r\n";
    page += "<SELECT name=from><OPTION value=PEK selected>北京</OPTION><OPTION value=SHA>上海</OPTION></SELECT>\r\n";
    page += "预订程序1 成年人人数：<INPUT name=adult value=1> 儿童人数：<INPUT name=child value=0> "
            "婴儿人数：<INPUT name=inf value=0>\r\n";
    page += "<INPUT type=submit value=查询 name=go> <INPUT type=button value=返回 onclick=\"history.back()\">\r\n";
    page += "<P>[说明：以下价格仅供参考] 航班信息 [更新]</P>\r\n";
    page += "<TABLE class=av_avinfo cellSpacing=1>\r\n<TBODY>\r\n";
    page += "<TR class=av_avinfo_title>\r\n<TD>航班</TD>\r\n<TD>起飞</TD>\r\n<TD>出发</TD>\r\n<TD>到达</TD>\r\n"
            "<TD>舱位</TD>\r\n</TR>\r\n";
}

// Closes the availability table, adds the script that onclick radio buttons call, and ends with a
// foot paragraph that one of the word-range deletion rules removes.
void appendFoot(std::string& page)
{
    page += "</TBODY></TABLE>\r\n";
    page += "<SCRIPT language=javascript>\r\nfunction pick(n) { document.form1.sel.value = n; }\r\n</SCRIPT>\r\n";
    page += "<INPUT type=submit value=预订 name=book></FORM>\r\n";
    page += "<P>北京市朝阳区航空服务中心提供 [返回主页]</P>\r\n";
}

} // namespace

// The size is checked before each row, so the page can pass targetBytes by one row and a foot. The
// reserve leaves room for that.
std::string GeneratePlanCPage(const PlanCPageOptions& options)
{
    Random r(options.seed);
    std::string page;
    page.reserve(options.targetBytes + 4096);
    appendHead(page);
    std::vector<std::string> rows;
    size_t rowsInBody = 0;
    while (page.size() < options.targetBytes) {
        // With rowsPerBody 2 the order is head, row, row, foot, head, row, row, and so on.
        // Repeated rows and open row starts also count towards rowsInBody.
        if (options.rowsPerBody > 0 && rowsInBody == options.rowsPerBody) {
            appendFoot(page);
            appendHead(page);
            rowsInBody = 0;
        }
        ++rowsInBody;
        // Repeats are drawn only from rows made by planCRow, so a repeat never copies an open
        // start.
        if (options.oddities && !rows.empty() && r.chance(5)) {
            page += r.pick(rows); // the same row again
            continue;
        }
        // No "</TR>" follows the open start, so the lazy row pattern runs on to the copied row's
        // "</TR>" and takes both as one match.
        if (options.oddities && !rows.empty() && r.chance(2)) {
            // A row start left open: the next row's text ends up inside this one's match.
            page += "<TR class=av_avinfo_info>\r\n<TD>停售</TD>\r\n" + r.pick(rows);
            continue;
        }
        // The quoted class value does not fit the row pattern "class=av_avinfo_info", and
        // ">>CA1234" puts a doubled ">" before a flight. No continue follows, so an ordinary row
        // is still added after this one.
        if (options.oddities && r.chance(2))
            page += "<TR class=\"av_avinfo_info\">\r\n<TD class=flt>>CA1234</TD>\r\n<TD class=c>Y<BR>9<BR>1250</TD>\r\n"
                    "</TR>\r\n";
        // `rows` keeps every ordinary row for later repeats and open starts.
        rows.push_back(planCRow(r, options));
        page += rows.back();
    }
    appendFoot(page);
    // The unclosed script or comment at the very end is what CloseOpenElements has to finish.
    if (options.leftOpen)
        page += r.chance(50) ? "<SCRIPT>\r\nvar open = 1;\r\n<!-- note\r\n" : "<!-- note\r\n<script src=x.js>\r\n";
    return page;
}

// Returns lines without line ends. A second segment, with its own title and table, is added only
// when secondLegFlights is above zero. A count of zero or less adds no flight rows, though the
// table is still written.
std::vector<std::string> GenerateFarePage(const FarePageOptions& options)
{
    Random r(options.seed);
    std::vector<std::string> page = {
        "<TABLE cellSpacing=0 cellPadding=0 width=778 border=0>",
        "<TBODY>",
        "<TR>",
        "<TD><IMG src=\"images/logo.gif\"></TD>",
        "<TD class=step>航线选择</TD>",
        "<TD class=step>航班选择&gt;&gt;&gt;</TD>",
        "<TD class=step>输入旅客信息</TD>",
        "<TD class=step>订票完成</TD>",
        "<TD><SCRIPT src=\"../../js/today.js\"></SCRIPT></TD>",
        "<TD><IMG src=\"images/1-10.gif\"></TD>",
        "</TR></TBODY></TABLE>",
        "<TABLE cellSpacing=0 cellPadding=20 width=778 border=0>",
        "<TBODY>",
        "<TR>",
        "<TD class=l>选择您最满意的航班</TD>",
        "</TR></TBODY></TABLE>",
        "<FORM name=form1 action=book.asp method=post>",
    };
    const int legs = options.secondLegFlights > 0 ? 2 : 1;
    for (int leg = 1; leg <= legs; ++leg) {
        if (leg == 2) {
            page.push_back("<P class=b>第二航段</P>");
        }
        page.insert(page.end(), {
                                    "<TABLE cellSpacing=1 cellPadding=0 width=1172 border=0>",
                                    "<TBODY>",
                                    "<TR class=title>",
                                    "<TD rowSpan=3>选择</TD>",
                                    "<TD rowSpan=3>航空<BR>公司</TD>",
                                    "<TD rowSpan=3>航班号</TD>",
                                    "<TD rowSpan=3>起飞</TD>",
                                    "<TD rowSpan=3>到达</TD>",
                                    "<TD rowSpan=3 width=35>机型</TD>",
                                    "<TD colSpan=29>座位情况</TD>",
                                    "</TR>",
                                    "<TR class=title>",
                                    "<TD>头等</TD>",
                                    "<TD>公务</TD>",
                                    "<TD>经济</TD>",
                                    "<TD colSpan=23>折扣舱位</TD>",
                                    "</TR>",
                                    "<TR class=title><TD colSpan=26><INPUT type=hidden name=leg value=1></TD></TR>",
                                });
        const int flights = leg == 1 ? options.firstLegFlights : options.secondLegFlights;
        for (int f = 0; f < flights; ++f) {
            const std::string airline = r.pick(GeneratedAirlines());
            const std::string number = airline + std::to_string(1000 + r.below(9000));
            // The row id carries the segment and the position within it, such as "flight2_0". The
            // radio values restart from 0 for each segment.
            page.push_back("<TR bgColor=#ffffff id=flight" + std::to_string(leg) + "_" + std::to_string(f) + ">");
            page.push_back("<TD align=middle><INPUT type=radio value=" + std::to_string(f) + " name=sel></TD>");
            page.push_back("<TD align=middle><A href=\"AirCompany.asp?code=" + airline +
                           "\" target=_blank><IMG src=\"images/" + airline + ".gif\" border=0></A></TD>");
            page.push_back("<TD align=middle>" + number + "</TD>");
            page.push_back("<TD align=middle><A href=\"javascript:stops('" + number + "')\">PEK-SHA</A></TD>");
            page.push_back("<TD align=middle>0" + std::to_string(r.below(10)) + ":" + std::to_string(10 + r.below(50)) +
                           "</TD>");
            page.push_back("<TD align=middle>1" + std::to_string(r.below(10)) + ":" + std::to_string(10 + r.below(50)) +
                           "</TD>");
            page.push_back("<TD align=middle width=35>" + std::string(r.chance(50) ? "738" : "320") + "</TD>");
            // The 3 + 23 seat cells match the header's three single class cells and its colSpan=23
            // cell.
            for (int cell = 0; cell < 3 + 23; ++cell)
                page.push_back("<TD align=middle>" + std::string(r.pick(kSeats)) + "</TD>");
            page.push_back("</TR>");
        }
        page.push_back("<TR bgColor=#eeeeee>");
        page.push_back("<TD colSpan=10>机票价格</TD>");
        for (const char* fare : {"2500", "1800", "1250"})
            page.push_back(std::string("<TD>") + fare + "</TD>");
        for (int cell = 0; cell < 23; ++cell)
            page.push_back("<TD>" + std::to_string(300 + 40 * cell) + "</TD>");
        page.push_back("</TR></TBODY></TABLE>");
    }
    page.insert(page.end(), {
                                "</FORM>",
                                "<TABLE width=778><TBODY><TR>",
                                "<TD class=ty>备注：以上价格为含税价格</TD>",
                                "</TR></TBODY></TABLE>",
                            });
    return page;
}

} // namespace yandrel::testing
