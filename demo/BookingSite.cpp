/*
 * Registers the booking system's routes on a Router. The login page checks credentials with
 * context.accounts and sets an AMSSESSION cookie from context.sessions. That cookie is looked up
 * again to find the booking user, and the index and AvQuery pages redirect to login without one.
 * Availability requests are read from a command (AVCmd) or from form fields through AvCommand.
 * They are expanded into legs by Schedule and rendered by AvailabilityPage for plan A or by
 * ResultPages::planB. Timetable queries go through Geography and Schedule. The other routes serve
 * small pages linked from the result pages, the today.js script and a control route that drops all
 * booking sessions.
 */
#include "demo/BookingSite.h"

#include <cctype>
#include <ctime>

#include "demo/AvCommand.h"
#include "demo/AvailabilityPage.h"
#include "demo/Html.h"
#include "demo/ResultPages.h"

namespace yandrel::demo {
namespace {

using httplib::Request;
using httplib::Response;

constexpr const char* kLoginPath = "/ManageSystem/UserManage/login.asp";
constexpr const char* kIndexPath = "/ManageSystem/air/BookIndex.asp";

// Local time as "YYYY-MM-DD HH:MM:SS", shown as the data update time. localtime_r writes into the
// caller's struct, so concurrent handlers do not share the result.
std::string queryTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

// A missing cookie returns nullopt without asking the session store.
std::optional<std::string> bookingUser(const SiteContext& context, const Request& req)
{
    const std::string token = Router::cookie(req, "AMSSESSION");
    return token.empty() ? std::nullopt : context.sessions.bookingUser(token);
}

// Reads an availability request from the command fields, or else from the form fields.
AvParse readRequest(const Request& req, const char* from, const char* to, const char* date, const char* airline)
{
    const std::string command = Router::param(req, "AVCmd");
    const std::string ret = Router::param(req, "RetDate");
    // The command path is taken when AVCmd has text and also when the from-field is empty. A
    // request with neither reaches AvCommand::parse with an empty command and gets its error text.
    // Both paths use the same RetDate and today's date.
    if (!command.empty() || Router::param(req, from).empty())
        return AvCommand::parse(command, ret, CalendarDate::today());
    return AvCommand::fromFields(Router::param(req, from), Router::param(req, to), Router::param(req, date),
                                 Router::param(req, airline), ret, CalendarDate::today());
}

// Codes as they may stand in an address: letters and digits only.
std::string code(const std::string& text)
{
    // Keeps letters and digits and at most 8 of them, e.g. "PE K-1;x" becomes "PEK1x". The result
    // can go into a redirect query string without breaking it.
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c) && out.size() < 8)
            out += static_cast<char>(c);
    return out;
}

std::string simplePage(const std::string& title, const std::vector<std::string>& content)
{
    return Html::page(title, content, "", Html::serviceStyle());
}

void timetable(const SiteContext& context, const Request& req, Response& res, bool week)
{
    const City* from = Geography::findCity(Router::param(req, "Dep"));
    const City* to = Geography::findCity(Router::param(req, "Arr"));
    // An unknown code on either side, or the same city twice, gives an error page naming the codes
    // as they were sent.
    if (from == nullptr || to == nullptr || from == to) {
        Router::sendPage(res, ResultPages::error("城市三字代码错误：" + Router::param(req, "Dep") + " - " +
                                                 Router::param(req, "Arr")));
        return;
    }
    const std::string airline = code(Router::param(req, "Airline"));
    Router::sendPage(res, ResultPages::timetable(context.options.bookingDomain, *from, *to,
                                                 Schedule::timetable(*from, *to, airline), airline, week));
}

} // namespace

// domain is copied into each lambda, while context is captured by reference, so context must
// outlive the router's handlers.
void BookingSite::install(Router& router, SiteContext& context)
{
    const std::string& domain = context.options.bookingDomain;

    router.on("/", [](const Request&, Response& res) { res.set_redirect(kIndexPath); });
    router.on(kIndexPath, [&context, domain](const Request& req, Response& res) {
        const auto user = bookingUser(context, req);
        if (!user) {
            res.set_redirect(kLoginPath);
            return;
        }
        // Each authorised visit to the index is reported to the session store before the page is
        // sent.
        context.sessions.bookingReached(*user);
        Router::sendPage(
            res, simplePage(domain + " 机票预订系统", {"<P class=head>" + Html::escape(domain) + " 机票预订系统</P>",
                                                       "<P>用户：" + Html::escape(*user) + "　订座会话有效。</P>",
                                                       "<P>航班查询请使用查询页面。</P>"}));
    });
    router.on(kLoginPath, [&context, domain](const Request& req, Response& res) {
        std::string note;
        // A GET only shows the form. A POST whose check result is not 0 shows the form again with
        // a red note instead of the default prompt.
        if (req.method == "POST") {
            const std::string user = Router::param(req, "UserName");
            if (context.accounts.check(user, Router::param(req, "Password")) == 0) {
                // The cookie's SameSite attribute comes from the options, empty meaning none.
                Router::setCookie(res, "AMSSESSION", context.sessions.openBooking(user),
                                  context.options.cookieSameSite);
                res.set_redirect(kIndexPath);
                return;
            }
            note = "<P style=\"color:red\">用户名或密码错误。</P>";
        }
        Router::sendPage(res, simplePage(domain + " 用户登录",
                                         {
                                             "<P class=head>" + Html::escape(domain) + " 用户登录</P>",
                                             note.empty() ? "<P>请先登录订座系统。</P>" : note,
                                             "<FORM name=frmLogin action=login.asp method=post>",
                                             "<P>用户名 <INPUT size=16 name=UserName> 密码 <INPUT type=password "
                                             "size=16 name=Password> <INPUT type=submit value=\"登录\"></P></FORM>",
                                         }));
    });

    router.on("/ManageSystem/air/AvQuery.asp", [&context, domain](const Request& req, Response& res) {
        if (!bookingUser(context, req)) {
            res.set_redirect(kLoginPath);
            return;
        }
        // Timetable shortcut: with no command, a from-city present and QueryType "TT", the request
        // is redirected to hbresult.asp with sanitised codes. That page then validates the cities.
        // This check runs only after the session check.
        if (Router::param(req, "AVCmd").empty() && !Router::param(req, "DepCity1").empty() &&
            Router::param(req, "QueryType") == "TT") {
            res.set_redirect("/ManageSystem/air/timetable/hbresult.asp?Dep=" + code(Router::param(req, "DepCity1")) +
                             "&Arr=" + code(Router::param(req, "ArrCity1")) +
                             "&Airline=" + code(Router::param(req, "Airline1")));
            return;
        }
        const AvParse parse = readRequest(req, "DepCity1", "ArrCity1", "DepDate1", "Airline1");
        if (!parse.request) {
            Router::sendPage(res, ResultPages::error(parse.error));
            return;
        }
        Router::sendPage(res, AvailabilityPage::render(domain, Schedule::legs(*parse.request), queryTime()));
    });
    // This route answers without checking for a booking session and renders the plan B layout from
    // the same request reading.
    router.on("/ManageSystem/air/AvQueryB.asp", [](const Request& req, Response& res) {
        const AvParse parse = readRequest(req, "DepCity1", "ArrCity1", "DepDate1", "Airline1");
        if (!parse.request) {
            Router::sendPage(res, ResultPages::error(parse.error));
            return;
        }
        Router::sendPage(res, ResultPages::planB(Schedule::legs(*parse.request), queryTime()));
    });
    // The daily and weekly timetable routes share one handler and differ only in the week flag.
    router.on("/ManageSystem/air/timetable/hbresult.asp",
              [&context](const Request& req, Response& res) { timetable(context, req, res, false); });
    router.on("/ManageSystem/air/timetable/hbresultweek.asp",
              [&context](const Request& req, Response& res) { timetable(context, req, res, true); });

    // An unknown code still gets a page, reading 未知航空公司.
    router.on("/ManageSystem/air/AirCompany.asp", [](const Request& req, Response& res) {
        const Airline* airline = Geography::findAirline(Router::param(req, "code"));
        Router::sendPage(
            res, simplePage(
                     "航空公司",
                     {"<P>" + (airline ? airline->code + " " + airline->name : std::string("未知航空公司")) + "</P>"}));
    });
    // Serves any path under the prefix. The airline code is the last path segment up to its first
    // dot, e.g. ".../intro/CA.htm" gives "CA"; a segment without a dot is used whole.
    router.below("/ManageSystem/doc/air/intro/", [](const Request& req, Response& res) {
        std::string code = req.path.substr(req.path.rfind('/') + 1);
        code = code.substr(0, code.find('.'));
        const Airline* airline = Geography::findAirline(code);
        Router::sendPage(
            res, simplePage("航空公司简介",
                            {"<P>" + (airline ? airline->name : std::string("未知航空公司")) + "：演示数据。</P>"}));
    });
    router.on("/ManageSystem/air/PlaneType.asp", [](const Request& req, Response& res) {
        Router::sendPage(res, simplePage("机型", {"<P>机型 " + Html::escape(Router::param(req, "type")) + "</P>"}));
    });
    // Resolves the "../../js/today.js" script that the availability page loads from
    // /ManageSystem/air/.
    router.on("/js/today.js", [](const Request&, Response& res) {
        res.set_content("function today() { return new Date().toLocaleDateString(); }\r\n", "application/javascript");
    });
    // Ends every booking session, so later index and AvQuery requests redirect to the login page.
    router.on("/demo/logout-all", [&context](const Request&, Response& res) {
        context.sessions.dropBooking();
        Router::sendPage(res, simplePage("演示控制", {"<P>订座系统已断开所有会话。</P>"}));
    });
}

} // namespace yandrel::demo
