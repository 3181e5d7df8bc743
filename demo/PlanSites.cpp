/*
 * Installs the request handlers of the plan server and of the plan C partner site on their
 * routers, sharing one SiteContext. The partner's home page opens a plan C session in
 * context.sessions and sets it as a cookie. Its search page checks that cookie before anything
 * else, builds a request from either the AV command or the form fields, and renders Schedule::legs
 * of it through partnerAnswer. Every handler captures the context by reference, so the context
 * must outlive the routers.
 */
#include "demo/PlanSites.h"

#include "demo/AvCommand.h"
#include "demo/Html.h"
#include "demo/QueryPages.h"

namespace yandrel::demo {
namespace {

using httplib::Request;
using httplib::Response;

// The one name used to set, read and clear the partner session. The home page, the search page and
// its logged-out branch must agree on it.
constexpr const char* kSessionCookie = "DRSESSION";

// The partner site shows first class, then the business classes, then economy, then the
// discounted economy classes; F, C and Y are the cabins.
const char* kPartnerClassOrder = "FACDJZIYBHKLMNQTEUVWXGSROP";

// This header opens every partner page. Its selectFlight script copies a clicked radio's value
// into the hidden field sel of frmBook, which partnerAnswer's form declares.
std::vector<std::string> partnerHeader()
{
    return {
        "<SCRIPT language=javascript>function selectFlight(r) { document.frmBook.sel.value = r.value; }</SCRIPT>",
        "<TABLE cellSpacing=0 cellPadding=4 width=980 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD width=200><IMG height=50 alt=darereruvi src=\"/images/darereruvi_logo.gif\" width=180></TD>",
        "<TD class=nav><A href=\"/\">首页</A> | <A href=\"/about.asp\">公司简介</A> | 航空预订 AIR BOOKING | "
        "<A href=\"/tour.asp\">旅游风光</A> | 天气预报 | 客户服务 | 旅游产品发布 | <A href=\"/bbs/\">BBS</A> | "
        "<A href=\"/\">返回主页</A></TD></TR></TBODY></TABLE>",
    };
}

std::vector<std::string> partnerFooter()
{
    return {
        "<P class=foot align=center>本网站由北京市朝阳区达瑞旅行服务有限公司提供　客服电话 010-6500XXXX</P>",
    };
}

// Layout is shared header, then the caller's content, then the footer. The partner style goes into
// the head and topMargin=0 onto the body.
std::string partnerPage(const std::string& title, const std::vector<std::string>& content)
{
    std::vector<std::string> body = partnerHeader();
    body.insert(body.end(), content.begin(), content.end());
    for (const std::string& line : partnerFooter())
        body.push_back(line);
    return Html::page(title, body, "topMargin=0",
                      "<STYLE>td,p,div{font-size:12px} .nav{color:#993300} .av_avinfo_head td{background:#ffcc99}"
                      " .av_avinfo_info td{background:#fff8f0;text-align:center} .foot{color:#999999}</STYLE>");
}

// A seat count of "0" gets no radio button, so a sold-out class cannot be chosen. Otherwise the
// radio value is the flight number plus the letter; for example, "CA123" in class Y gives
// "CA123Y". All cells of one flight share the group name, so the browser allows one choice per
// row.
std::string classCell(char letter, const std::string& seats, const std::string& fare, const std::string& value,
                      const std::string& group)
{
    const std::string head = "<TD class=c>" + std::string(1, letter) + "<BR>";
    if (seats == "0")
        return head + "0<BR>" + fare + "</TD>";
    return head + "<INPUT onclick=\"selectFlight(this)\" type=radio value=" + value + " name=" + group + ">" + seats +
           "<BR>" + fare + "</TD>";
}

} // namespace

std::string PlanSites::partnerAnswer(const std::vector<Leg>& legs)
{
    std::vector<std::string> content = {
        "<SCRIPT>",
        "var tip = \"请选择航班和舱位后点击预订\";",
        "</SCRIPT>",
        "<FORM name=frmBook action=/b2c/Book.asp method=post>",
        "<DIV class=pax align=center>成年人人数：<SELECT name=adult><OPTION value=1 selected>1</OPTION>"
        "<OPTION value=2>2</OPTION><OPTION value=3>3</OPTION></SELECT> 儿童人数：<SELECT name=child>"
        "<OPTION value=0 selected>0</OPTION><OPTION value=1>1</OPTION></SELECT> 婴儿人数：<SELECT name=infant>"
        "<OPTION value=0 selected>0</OPTION><OPTION value=1>1</OPTION></SELECT><INPUT type=hidden name=sel></DIV>",
    };
    // The counter runs across all legs, so group names r1, r2, … stay unique between the outbound
    // and return tables.
    int row = 0;
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        // Leg 0 is labelled outbound, and every later leg is labelled return.
        content.push_back("<DIV class=leg>" + std::string(i == 0 ? "去程" : "回程") + "：" + leg.from->name + " → " +
                          leg.to->name + "　" + leg.date.iso() + " " + leg.date.chineseWeekday() +
                          " [<A href=\"/\">修改查询</A>]</DIV>");
        content.push_back("<TABLE class=av_avinfo cellSpacing=1 cellPadding=3 width=980 align=center border=0>");
        content.push_back("<TBODY>");
        content.push_back("<TR class=av_avinfo_head>");
        for (const char* h : {"航班", "航程", "起飞", "到达", "机型"})
            content.push_back(std::string("<TD>") + h + "</TD>");
        content.push_back("<TD>舱位 / 座位 / 票价</TD></TR>");
        if (leg.flights.empty())
            content.insert(content.end(), {"<TR class=av_avinfo_none>", "<TD colSpan=6>没有符合条件的航班</TD></TR>"});
        for (const Flight& f : leg.flights) {
            const std::string group = "r" + std::to_string(++row);
            content.push_back("<TR class=av_avinfo_info>");
            content.push_back("<TD class=av_flight>" + f.number + "</TD>");
            content.push_back("<TD>" + f.from->name + "-" + f.to->name + "</TD>");
            // Times are split after two characters, so "0830" is shown as "08:30".
            content.push_back("<TD>" + f.departs.substr(0, 2) + ":" + f.departs.substr(2) + "</TD>");
            content.push_back("<TD>" + f.arrives.substr(0, 2) + ":" + f.arrives.substr(2) + "</TD>");
            content.push_back("<TD>" + f.aircraft + "</TD>");
            std::vector<std::string> cells;
            // Walks the partner's order. F, C and Y read cabin seats and cabin fares at indexes 0,
            // 1 and 2. Any other letter reads classSeats and fares.cls at its position in
            // kClassLetters.
            for (const char* p = kPartnerClassOrder; *p != '\0'; ++p) {
                const char letter = *p;
                std::string seats;
                int fare = 0;
                if (letter == 'F' || letter == 'C' || letter == 'Y') {
                    const int cabin = letter == 'F' ? 0 : letter == 'C' ? 1 : 2;
                    seats = f.cabinSeats[cabin];
                    fare = leg.fares.cabin[cabin];
                } else {
                    const int k = static_cast<int>(std::string(kClassLetters).find(letter));
                    seats = f.classSeats[k];
                    fare = leg.fares.cls[k];
                }
                // "--" means the airline does not sell the class, so the cell is left out
                // altogether rather than shown empty.
                if (seats == "--")
                    continue;
                // Class P fares are not published on the site.
                cells.push_back(
                    classCell(letter, seats, letter == 'P' ? "--" : std::to_string(fare), f.number + letter, group));
            }
            // The row's </TR> is glued to its last class cell. With no cells, it goes onto the
            // aircraft cell pushed just before.
            for (size_t c = 0; c < cells.size(); ++c)
                content.push_back(cells[c] + (c + 1 == cells.size() ? "</TR>" : ""));
            if (cells.empty())
                content.back() += "</TR>";
        }
        // content always holds at least the table head lines here, so back() exists. The table
        // closes on the last row's line.
        content.back() += "</TBODY></TABLE>"; // end tags follow the last cell, as the browser writes them
    }
    content.push_back(
        "<P align=center><INPUT type=submit value=\"预订\" name=btnBook> <INPUT onclick=\"history.back()\" "
        "type=button value=\"返回\" name=btnBack></P></FORM>");
    // The submit and back buttons come once, after all legs, inside the single frmBook form.
    return partnerPage(kPartnerTitle, content);
}

void PlanSites::installPlanServer(Router& router, SiteContext& context)
{
    // The plan server's root page only links to the two query pages.
    router.on("/", [](const Request&, Response& res) {
        Router::sendPage(
            res, Html::page("恒岚软件 查询服务器", {"<P><A href=\"/yandrel_queryb.asp\">方案B查询页</A>　"
                                                    "<A href=\"/yandrel_queryc_new.asp\">方案C查询页</A></P>"}));
    });
    // The booking host is read from the context on each request, not when the route is installed.
    router.on("/yandrel_queryb.asp", [&context](const Request&, Response& res) {
        Router::sendPage(res, QueryPages::planB(context.hosts.booking));
    });
    router.on("/yandrel_queryc_new.asp", [&context](const Request&, Response& res) {
        Router::sendPage(res, QueryPages::planC(context.hosts.planC));
    });
}

void PlanSites::installPartner(Router& router, SiteContext& context)
{
    // Each visit to the home page opens a new plan C session and sets it with the configured
    // SameSite value. The same handler serves "/" and "/index.asp".
    auto home = [&context](const Request&, Response& res) {
        Router::setCookie(res, kSessionCookie, context.sessions.openPlanC(), context.options.cookieSameSite);
        Router::sendPage(res,
                         partnerPage(kPartnerTitle,
                                     {
                                         "<P align=center class=welcome>欢迎光临 darereruvi 商旅网 —— 机票、酒店、"
                                         "旅游一站式服务</P>",
                                         "<P align=center>[特价机票] 北京—三亚 5折起　[酒店] 全国 3000 家协议酒店</P>",
                                     }));
    };
    router.on("/", home);
    router.on("/index.asp", home);
    router.on("/b2c/AvSearch.asp", [&context](const Request& req, Response& res) {
        const std::string token = Router::cookie(req, kSessionCookie);
        // A missing cookie, or a session that Sessions::planCAnswer refuses given
        // options.planCAnswers, clears the cookie and stops before any parsing.
        if (token.empty() || !context.sessions.planCAnswer(token, context.options.planCAnswers)) {
            // The site's "logged out" page carries no title.
            Router::clearCookie(res, kSessionCookie);
            Router::sendPage(res, Html::page("", {"<P align=center>您尚未登录或登录已超时，请返回首页重新进入。"
                                                  "<A href=\"/\">首页</A></P>"}));
            return;
        }
        const std::string command = Router::param(req, "AVCmd");
        // The form fields are used only when AVCmd is empty and DepCity is given. For example,
        // AVCmd "" with DepCity "PEK" goes to fromFields, while AVCmd "" with DepCity "" goes to
        // parse. RetDate feeds both paths.
        const AvParse parse =
            !command.empty() || Router::param(req, "DepCity").empty()
                ? AvCommand::parse(command, Router::param(req, "RetDate"), CalendarDate::today())
                : AvCommand::fromFields(Router::param(req, "DepCity"), Router::param(req, "ArrCity"),
                                        Router::param(req, "FlightDate"), Router::param(req, "Airline"),
                                        Router::param(req, "RetDate"), CalendarDate::today());
        // A failed parse still carries the partner title, so it is not mistaken for the untitled
        // logged-out page. The parser's message is escaped first.
        if (!parse.request) {
            Router::sendPage(res, partnerPage(kPartnerTitle,
                                              {"<P align=center>查询条件有误：" + Html::escape(parse.error) + "</P>"}));
            return;
        }
        Router::sendPage(res, partnerAnswer(Schedule::legs(*parse.request)));
    });
    // Booking always answers with the same fixed page, whatever was posted.
    router.on("/b2c/Book.asp", [](const Request&, Response& res) {
        Router::sendPage(res, partnerPage(kPartnerTitle, {"<P align=center>演示网站不提供在线订票。</P>"}));
    });
    // This demo control calls dropPlanC and then confirms with a plain page.
    router.on("/demo/logout-all", [&context](const Request&, Response& res) {
        context.sessions.dropPlanC();
        Router::sendPage(res, Html::page("演示控制", {"<P>合作网站已注销所有会话。</P>"}));
    });
}

} // namespace yandrel::demo
