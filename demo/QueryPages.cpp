/*
 * Builds the service's three query pages as complete documents. Plan A's form posts to the booking
 * system's AvQuery.asp and offers both command and form entry, plus the script that keeps
 * normalised copies of the command. Plan B posts only the command to AvQueryB.asp. Plan C posts to
 * the partner site's AvSearch.asp with command and form fields. All three share the command help,
 * the option lists drawn from Geography and one style block.
 */
#include "demo/QueryPages.h"

#include <vector>

#include "demo/CalendarDate.h"
#include "demo/Geography.h"
#include "demo/Html.h"

namespace yandrel::demo {
namespace {

// The first option has an empty value and is selected, so no city is chosen by default. Each later
// option's value is the bare code, and its label is the code plus the city name.
std::string cityOptions()
{
    std::string options = "<OPTION value=\"\" selected>--请选择--</OPTION>";
    for (const City& c : Geography::cities())
        options += "<OPTION value=" + c.code + ">" + c.code + " " + c.name + "</OPTION>";
    return options;
}

// An empty value stands for all airlines. Otherwise the value is the two-character code, labelled
// with the code and short name.
std::string airlineOptions()
{
    std::string options = "<OPTION value=\"\" selected>全部航空公司</OPTION>";
    for (const Airline& a : Geography::airlines())
        options += "<OPTION value=" + a.code + ">" + a.code + " " + a.shortName + "</OPTION>";
    return options;
}

// Keeps AVCmdCopy and RetDateCopy in step with what the agent typed: the command in one
// canonical spelling (AAABBB/DDMMMYY[/CC]) and the return date as DDMMMYY, so two spellings of
// one query share a cache entry. It follows every input at once, so that Enter pressed right
// after the last key submits an up-to-date copy, and also polls, because the program fills
// the fields in by script, which raises no input event. The text avoids "<", ">" and "&" so
// that it survives being copied through a document's markup unchanged.
const char* kCopyScript = R"(<SCRIPT language=javascript>
var ydMonths = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"];
function ydPad(n) { n = "" + n; return n.length == 1 ? "0" + n : n; }
function ydDate(t) {
  var now = new Date();
  if (t == "" || t == ".") return ydPad(now.getDate()) + ydMonths[now.getMonth()] + ydPad(now.getFullYear() % 100);
  var m = /^(\d{1,2})([A-Z]{3})(\d{2})?$/.exec(t);
  if (!m) return t;
  var month = ydMonths.indexOf(m[2]);
  if (month == -1) return t;
  var year = m[3];
  if (!year) year = ydPad((Math.min(0, month - now.getMonth()) == 0 ? now.getFullYear() : now.getFullYear() + 1) % 100);
  return ydPad(parseInt(m[1], 10)) + m[2] + year;
}
function ydCopy() {
  var f = document.frmQuery;
  if (!f) return;
  var c = f.AVCmd.value.toUpperCase().replace(/^\s*AVH?\s*[:\/ ]\s*/, "").replace(/\s+/g, "");
  var m = /^([A-Z]{3})\/?([A-Z]{3})(?:\/?(\.|\d{1,2}[A-Z]{3}(?:\d{2})?))?(?:\/?([A-Z0-9]{2}))?\/?$/.exec(c);
  var copy = m ? m[1] + m[2] + "/" + ydDate(m[3] || "") + (m[4] ? "/" + m[4] : "") : c;
  if (f.AVCmdCopy.value != copy) f.AVCmdCopy.value = copy;
  var r = f.RetDate.value.toUpperCase().replace(/\s+/g, "");
  var rc = r == "" ? "" : ydDate(r);
  if (f.RetDateCopy.value != rc) f.RetDateCopy.value = rc;
}
setInterval(ydCopy, 200);
document.addEventListener("input", ydCopy, true);
</SCRIPT>)";

// Passed as Html::page's headExtra by all three pages, so it sits in each page's head.
const char* kQueryStyle = "<STYLE>body,td{font-size:12px;color:#333333} .head{background:#336699;color:#ffffff;"
                          "font-size:14px;font-weight:bold} .box{border:1px solid #99bbdd;background:#f4f8fc}"
                          " input,select{font-size:12px}</STYLE>";

// The help row spans four columns to fit the four-column form tables it is inserted into. It
// brings its own opening and closing TR.
std::vector<std::string> commandHelp()
{
    return {
        "<TR>",
        "<TD colSpan=4>指令格式：AAABBB/DDMMMYY/CC，例如 PEKSHA/15MAR/CA；日期省略为当天，航空公司省略为全部。"
        "回程日期格式 DDMMMYY，不填表示单程。</TD></TR>",
    };
}

} // namespace

// The command field takes up to 40 characters and the return date up to 7, which fits the DDMMMYY
// form. The hidden copy fields follow the return date.
std::string QueryPages::planA(const std::string& bookingHost)
{
    // The action is an absolute URL built from bookingHost, so the form reaches the booking system
    // wherever the page is loaded from.
    std::vector<std::string> body = {
        "<TABLE cellSpacing=0 cellPadding=0 width=640 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD><IMG height=40 src=\"images/query_top.gif\" width=640></TD></TR></TBODY></TABLE>",
        "<FORM name=frmQuery action=\"http://" + bookingHost + "/ManageSystem/air/AvQuery.asp\" method=post>",
        "<TABLE class=box cellSpacing=0 cellPadding=6 width=640 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD class=head colSpan=4>命令方式查询</TD></TR>",
        "<TR>",
        "<TD width=80>AV指令</TD>",
        "<TD><INPUT maxLength=40 size=28 name=AVCmd></TD>",
        "<TD width=80>回程日期</TD>",
        "<TD><INPUT maxLength=7 size=10 name=RetDate><INPUT type=hidden name=AVCmdCopy>"
        "<INPUT type=hidden name=RetDateCopy></TD></TR>",
    };
    for (const std::string& line : commandHelp())
        body.push_back(line);
    // kCopyScript finds the form by the name frmQuery and writes AVCmdCopy and RetDateCopy, so
    // these three names must stay as they are. For example, "avh: pekSHA/5mar" becomes "PEKSHA" +
    // "/05MAR" + yy. yy is this year when March is the current month or later, otherwise next
    // year. The flight date defaults to today in ISO form.
    body.insert(body.end(),
                {
                    "<TR>",
                    "<TD class=head colSpan=4>表单方式查询</TD></TR>",
                    "<TR>",
                    "<TD>出发城市</TD>",
                    "<TD><SELECT name=DepCity1>" + cityOptions() + "</SELECT></TD>",
                    "<TD>到达城市</TD>",
                    "<TD><SELECT name=ArrCity1>" + cityOptions() + "</SELECT></TD></TR>",
                    "<TR>",
                    "<TD>航班日期</TD>",
                    "<TD><INPUT maxLength=10 size=12 value=" + CalendarDate::today().iso() + " name=DepDate1></TD>",
                    "<TD>航空公司</TD>",
                    "<TD><SELECT name=Airline1>" + airlineOptions() + "</SELECT></TD></TR>",
                    "<TR>",
                    "<TD>查询内容</TD>",
                    "<TD colSpan=3><SELECT name=QueryType><OPTION value=AV selected>航班座位</OPTION>"
                    "<OPTION value=TT>航班时刻</OPTION></SELECT></TD></TR>",
                    "<TR>",
                    "<TD align=center colSpan=4><INPUT type=submit value=\" 查 询 \" "
                    "name=btnQuery></TD></TR></TBODY></TABLE></FORM>",
                    kCopyScript,
                });
    // The page gets its title and kQueryStyle in the head. Everything the form and script use is
    // in the body.
    return Html::page("恒岚览票 - 航班查询", body, "", kQueryStyle);
}

// Plan B has command mode only: no copy fields, no script and no form fields.
std::string QueryPages::planB(const std::string& bookingHost)
{
    std::vector<std::string> body = {
        "<FORM name=frmQueryB action=\"http://" + bookingHost + "/ManageSystem/air/AvQueryB.asp\" method=post>",
        "<TABLE class=box cellSpacing=0 cellPadding=6 width=640 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD class=head colSpan=4>航班座位查询（方案B）</TD></TR>",
        "<TR>",
        "<TD width=80>AV指令</TD>",
        "<TD><INPUT maxLength=40 size=28 name=AVCmd></TD>",
        "<TD width=80>回程日期</TD>",
        "<TD><INPUT maxLength=7 size=10 name=RetDate></TD></TR>",
    };
    for (const std::string& line : commandHelp())
        body.push_back(line);
    body.insert(body.end(), {
                                "<TR>",
                                "<TD align=center colSpan=4><INPUT type=submit value=\" 查 询 \" "
                                "name=btnQuery></TD></TR></TBODY></TABLE></FORM>",
                            });
    return Html::page("恒岚软件方案B", body, "", kQueryStyle);
}

// The field names AVCmd, RetDate, DepCity, ArrCity, FlightDate and Airline are the ones the
// partner's AvSearch.asp handler reads. Renaming one here breaks that search.
std::string QueryPages::planC(const std::string& planCHost)
{
    std::vector<std::string> body = {
        "<FORM name=frmQueryC action=\"http://" + planCHost + "/b2c/AvSearch.asp\" method=post>",
        "<TABLE class=box cellSpacing=0 cellPadding=6 width=640 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD class=head colSpan=4>航班座位查询（方案C）</TD></TR>",
        "<TR>",
        "<TD width=80>AV指令</TD>",
        "<TD><INPUT maxLength=40 size=28 name=AVCmd></TD>",
        "<TD width=80>回程日期</TD>",
        "<TD><INPUT maxLength=7 size=10 name=RetDate></TD></TR>",
    };
    for (const std::string& line : commandHelp())
        body.push_back(line);
    // FlightDate defaults to today's ISO date. The handler uses these fields only when AVCmd is
    // left empty.
    body.insert(body.end(),
                {
                    "<TR>",
                    "<TD>出发城市</TD>",
                    "<TD><SELECT name=DepCity>" + cityOptions() + "</SELECT></TD>",
                    "<TD>到达城市</TD>",
                    "<TD><SELECT name=ArrCity>" + cityOptions() + "</SELECT></TD></TR>",
                    "<TR>",
                    "<TD>航班日期</TD>",
                    "<TD><INPUT maxLength=10 size=12 value=" + CalendarDate::today().iso() + " name=FlightDate></TD>",
                    "<TD>航空公司</TD>",
                    "<TD><SELECT name=Airline>" + airlineOptions() + "</SELECT></TD></TR>",
                    "<TR>",
                    "<TD align=center colSpan=4><INPUT type=submit value=\" 查 询 \" "
                    "name=btnQuery></TD></TR></TBODY></TABLE></FORM>",
                });
    return Html::page("恒岚软件方案C", body, "", kQueryStyle);
}

} // namespace yandrel::demo
