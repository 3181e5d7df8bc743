/*
 * Builds the plan A availability answer as a list of HTML lines that Html::page turns into one
 * page. render writes the step bar, title and update stamp, then calls legTable once per leg, then
 * the remark and the submit button. legTable writes each leg's banner row, a three-row head, a
 * hidden segment field, one row per flight (or a single "no flights" row) and a fare row. Each
 * cell is pushed as its own line, and a row's closing tag is glued to its last cell, so a
 * line-by-line reader meets cells in a fixed order.
 */
#include "demo/AvailabilityPage.h"

#include "demo/Html.h"

namespace yandrel::demo {
namespace {

// 10 = the 7 head cells that span three rows plus 机型, 餐食 and 经停; 10 + 3 + 23 = 36. Every
// full-width colSpan uses this value, and the fare row's label spans the first 10.
constexpr int kColumns = 36; // 10 flight columns, 3 cabins, 23 classes

// The separating space appears only when there are attributes, so a bare cell reads exactly
// "<TD>text</TD>".
std::string cell(const std::string& text, const std::string& attributes = "")
{
    return "<TD" + (attributes.empty() ? std::string() : " " + attributes) + ">" + text + "</TD>";
}

void legTable(std::vector<std::string>& out, const Leg& leg, int index)
{
    // Leg 0 gets radio group flight1 and leg 1 gets flight2, so each leg's flights form their own
    // one-choice group.
    const std::string radio = "flight" + std::to_string(index + 1);
    out.push_back("<TABLE class=avail cellSpacing=1 cellPadding=2 width=1172 align=center bgColor=#99bbdd border=0>");
    out.push_back("<TBODY>");
    out.push_back("<TR class=seg>");
    out.push_back(cell(std::string(index == 0 ? "第一航段" : "第二航段") + "：" + leg.from->name + "(" +
                           leg.from->code + ") - " + leg.to->name + "(" + leg.to->code + ")　" + leg.date.iso() + " " +
                           leg.date.chineseWeekday(),
                       "align=left colSpan=" + std::to_string(kColumns)) +
                  "</TR>");
    // Head: seven columns over three rows, then one cell over the remaining 29.
    out.push_back("<TR class=head align=center>");
    for (const char* label : {"选择", "航空<BR>公司", "航班号", "出发", "到达", "起飞", "到达时间"})
        out.push_back(cell(label, "rowSpan=3"));
    out.push_back(cell("机型、餐食、经停及各舱位可利用座位", "colSpan=29") + "</TR>");
    out.push_back("<TR class=head align=center>");
    for (const char* label : {"机型", "餐食", "经停", "头等舱", "公务舱", "经济舱"})
        out.push_back(cell(label, "rowSpan=2"));
    out.push_back(cell("其它舱位", "colSpan=23") + "</TR>");
    out.push_back("<TR class=head align=center>");
    // One head cell per class letter, taken from the first 23 entries of kClassLetters; the 23rd
    // cell also closes the row.
    for (int i = 0; i < 23; ++i)
        out.push_back(cell(std::string(1, kClassLetters[i])) + (i == 22 ? "</TR>" : ""));
    out.push_back("<TR>");
    // The hidden value joins both city codes and the date in DDMMMYY form, e.g. PEK, SHA and 15
    // March 2025 give "PEKSHA15MAR25", named segment1 or segment2.
    out.push_back(cell("<INPUT type=hidden value=" + leg.from->code + leg.to->code + leg.date.ddMmmYy() +
                           " name=segment" + std::to_string(index + 1) + ">",
                       "colSpan=" + std::to_string(kColumns)) +
                  "</TR>");
    // With no flights, one full-width notice row replaces the flight rows; the fare row below is
    // still written.
    if (leg.flights.empty()) {
        out.push_back("<TR bgColor=#ffffff>");
        out.push_back(cell("没有符合条件的航班", "align=center colSpan=" + std::to_string(kColumns)) + "</TR>");
    }
    // Alternates row colours: the first flight is white, the second #f0f4f8, and so on.
    bool odd = false;
    for (const Flight& f : leg.flights) {
        out.push_back(std::string("<TR align=center bgColor=") + (odd ? "#f0f4f8" : "#ffffff") + ">");
        odd = !odd;
        out.push_back(cell("<INPUT type=radio value=" + f.number + " name=" + radio + ">"));
        out.push_back(cell("<A href=\"AirCompany.asp?code=" + f.airline->code + "\" target=_blank>" +
                           f.airline->shortName + "</A>"));
        out.push_back(cell(f.number));
        out.push_back(cell(f.from->name));
        out.push_back(cell(f.to->name));
        out.push_back(cell(f.departs));
        out.push_back(cell(f.arrives));
        out.push_back(cell("<A href=\"PlaneType.asp?type=" + f.aircraft + "\" target=_blank>" + f.aircraft + "</A>"));
        out.push_back(cell(f.meal));
        // width=35 marks the last info cell; the seat cells start after it.
        out.push_back(cell(std::to_string(f.stops), "width=35"));
        // Every cabinSeats entry gets a cell, while class seats are read by index 0..22.
        for (const std::string& seats : f.cabinSeats)
            out.push_back(cell(seats));
        for (int i = 0; i < 23; ++i)
            out.push_back(cell(f.classSeats[i]) + (i == 22 ? "</TR>" : ""));
    }
    // Fare row: the label spans the 10 flight columns, then the cabin fares, then 23 class fares.
    // The last cell also closes the row, body and table.
    out.push_back("<TR align=center bgColor=#eeeeee>");
    out.push_back(cell("机票价格", "align=right colSpan=10"));
    for (int fare : leg.fares.cabin)
        out.push_back(cell(std::to_string(fare)));
    for (int i = 0; i < 23; ++i)
        out.push_back(cell(std::to_string(leg.fares.cls[i])) + (i == 22 ? "</TR></TBODY></TABLE>" : ""));
}

} // namespace

// queryTime is written into the stamp line as given.
std::string AvailabilityPage::render(const std::string& bookingDomain, const std::vector<Leg>& legs,
                                     const std::string& queryTime)
{
    std::vector<std::string> body = {
        "<FORM name=frmFlight action=BookInput.asp method=post>",
        // Step bar of the booking dialogue.
        "<TABLE cellSpacing=0 cellPadding=0 width=760 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD colSpan=4><IMG height=10 src=\"images/1-10.gif\" width=760></TD></TR>",
        "<TR class=steps align=center>",
        "<TD>航线选择</TD>",
        "<TD><B>航班选择&gt;&gt;&gt;</B></TD>",
        "<TD>输入旅客信息</TD>",
        "<TD>订票完成</TD></TR></TBODY></TABLE>",
        "<TABLE cellSpacing=0 cellPadding=20 width=760 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD width=120><SCRIPT language=javascript src=\"../../js/today.js\"></SCRIPT></TD>",
        "<TD class=title>选择您最满意的航班</TD></TR></TBODY></TABLE>",
        "<DIV class=stamp align=right>数据更新时间：" + queryTime + "</DIV>",
    };
    // Legs appear in input order; the index selects the banner text and radio name, and any index
    // above 0 is labelled 第二航段.
    for (size_t i = 0; i < legs.size(); ++i)
        legTable(body, legs[i], static_cast<int>(i));
    // This block always follows the last leg table, so "备注：" ends the list of legs.
    body.insert(body.end(),
                {
                    "<TABLE cellSpacing=0 cellPadding=0 width=760 align=center border=0>",
                    "<TBODY>",
                    "<TR>",
                    "<TD class=s width=10>&nbsp;</TD>",
                    "<TD>",
                    "<P>备注：座位数“&gt;9”表示可利用座位多于九个，“0”表示该舱位已售完，“--”表示不提供该舱位；"
                    "价格为单程票价（人民币元），不含机场建设费和燃油附加费。</P>",
                    "<P align=center><INPUT type=submit value=\"下一步\" name=btnNext></P></TD>",
                    "<TD class=s width=10>&nbsp;</TD></TR></TBODY></TABLE></FORM>",
                });
    const std::string style = "<STYLE>td{font-size:12px} .seg td{background:#336699;color:#ffffff;font-weight:bold}"
                              " .head td{background:#dde8f4} .title{font-size:16px;font-weight:bold;color:#336699}"
                              " .steps td{color:#999999} .stamp{font-size:12px;color:#999999;width:1172px}</STYLE>";
    // The page title is title(bookingDomain), i.e. the domain followed by " 航班结果显示".
    return Html::page(title(bookingDomain), body, "bgColor=#ffffff leftMargin=0 topMargin=0", style);
}

} // namespace yandrel::demo
