/*
 * Registers the maker's service pages on a Router and renders them from the shared SiteContext.
 * Every human-facing page goes through servicePage and gets the same header table. The
 * configuration reply is a bare Html::page, and the update list and downloads are sent as plain
 * text or raw bytes. A login is checked with accounts.check: a refusal redirects to Msg.asp with
 * the numeric code, and success opens sessions whose tokens return as the YDSESSION and AMSSESSION
 * cookies. The handlers capture context and updates by reference, so both must outlive the router.
 */
#include "demo/ServiceSite.h"

#include <map>

#include "demo/Geography.h"
#include "demo/Html.h"
#include "demo/QueryPages.h"

namespace yandrel::demo {
namespace {

using httplib::Request;
using httplib::Response;

// The map is built once on first use. Msg.asp shows these texts only for codes 8001–8005 and falls
// back to an unknown-code line for anything else.
const std::map<int, std::string>& refusalTexts()
{
    static const std::map<int, std::string> texts = {
        {8001, "您输入的帐号不存在，请检查帐号是否正确。"},   {8002, "您输入的密码错误。"},
        {8003, "您的帐号尚未生效，请等待管理员确认。"},       {8004, "该帐号正在使用中，请稍后再试。"},
        {8005, "您的帐号已经过期，请与软件供应商联系续费。"},
    };
    return texts;
}

// The content lines are spliced into the one box cell between the header row and the closing tags,
// so each line must be markup that fits inside a table cell. label is inserted exactly as given.
std::string servicePage(const std::string& title, const std::string& label, const std::vector<std::string>& content)
{
    std::vector<std::string> body = {
        "<TABLE cellSpacing=0 cellPadding=6 width=760 align=center border=0>",
        "<TBODY>",
        "<TR>",
        "<TD class=head>恒岚（沅澜）软件工作室 · 机票查询服务　<SPAN style=\"font-size:12px;font-weight:normal\">" +
            label + "</SPAN></TD></TR>",
        "<TR>",
        "<TD class=box>",
    };
    body.insert(body.end(), content.begin(), content.end());
    body.push_back("</TD></TR></TBODY></TABLE>");
    return Html::page(title, body, "topMargin=8", Html::serviceStyle());
}

std::string homePage(const SiteContext& context, const std::string& label)
{
    // The introduction links to the information, city-code, new-account and update-list pages that
    // install registers, then opens the demo account table.
    std::vector<std::string> content = {
        "<P>欢迎使用恒岚览票。请在程序中按 F2 登录；按 F8 回到查询页。</P>",
        "<P><A href=\"/Yandrel_Info.htm\">服务信息</A>　<A href=\"/Yandrel_CityCode.htm\">城市三字代码</A>　"
        "<A href=\"/jpcxAddNew.htm\">申请新帐号</A>　<A href=\"/update_agent.asp\">更新文件列表</A></P>",
        "<P><B>演示帐号</B>（在程序的“设置 → 帐号”中填写）：</P>",
        "<TABLE cellSpacing=1 cellPadding=3 bgColor=#99bbdd border=0>",
        "<TBODY>",
        "<TR bgColor=#dde8f4>",
        "<TD>帐号</TD>",
        "<TD>密码</TD>",
        "<TD>方案</TD>",
        "<TD>说明</TD></TR>",
    };
    // Lists every account from context.accounts, with each field HTML-escaped.
    for (const Account& a : context.accounts.all()) {
        content.push_back("<TR bgColor=#ffffff>");
        content.push_back("<TD>" + Html::escape(a.user) + "</TD>");
        // The account named badpass is listed with the password demo instead of its stored one.
        content.push_back("<TD>" + std::string(a.user == "badpass" ? "demo" : Html::escape(a.pass)) + "</TD>");
        content.push_back("<TD>" + Html::escape(a.plan) + "</TD>");
        content.push_back("<TD>" + Html::escape(a.note) + "</TD></TR>");
    }
    // A fixed last row covers any name that is not in the account list.
    content.push_back("<TR bgColor=#ffffff>");
    content.push_back("<TD>其它任意帐号</TD>");
    content.push_back("<TD>demo</TD>");
    content.push_back("<TD>&nbsp;</TD>");
    content.push_back("<TD>帐号不存在（8001）</TD></TR></TBODY></TABLE>");
    // The links are built from the host names in context.hosts, so they lead to the booking and
    // plan C demo hosts rather than this one.
    content.push_back("<P><B>演示控制</B>：<A href=\"http://" + context.hosts.booking +
                      "/demo/logout-all\">让订座系统断开所有会话</A>　<A href=\"http://" + context.hosts.planC +
                      "/demo/logout-all\">让合作网站（方案C）注销所有会话</A></P>");
    return servicePage("恒岚软件工作室 - 机票查询服务", label, content);
}

std::string configReply(const SiteContext& context, const Request& request)
{
    // Chooses the user in order: the User field, then the last user who logged in, then the
    // configured agent whenever the name is empty or not a known account.
    std::string user = Router::param(request, "User");
    if (user.empty())
        user = context.sessions.lastUser();
    if (user.empty() || !context.accounts.find(user))
        user = context.options.agent;
    // If even the agent is not an account, a placeholder Account built from the name stands in, so
    // every section still gets its value line. [HomePage] uses Router::self, pointing the program
    // back to the host it reached.
    const Account account = context.accounts.find(user).value_or(Account{user, "", "A", "", "演示代理", 0, 0, ""});
    // Each section marker on a line of its own with its value on the next: the program
    // reads the body text line by line.
    return Html::page("Yandrel_Config", {
                                            "[AgentID]",
                                            account.agentId,
                                            "[AgentAbout]",
                                            account.about,
                                            "[HomePage]",
                                            Router::self(request) + "/index.asp",
                                            "[ServerSelect]",
                                            context.hosts.plan,
                                            "[Plan]",
                                            account.plan,
                                        });
}

std::string cityCodePage(const std::string& label)
{
    std::vector<std::string> content = {
        "<P>国内主要城市三字代码：</P>",
        "<TABLE cellSpacing=1 cellPadding=3 bgColor=#99bbdd border=0>",
        "<TBODY>",
    };
    const auto& cities = Geography::cities();
    // Lays out four cities per row and pads the last row with &nbsp; cells. The fourth cell of
    // each row carries the </TR>, so padded rows close too. For example, 10 cities give 3 rows,
    // the last with two padding cells.
    for (size_t i = 0; i < cities.size(); i += 4) {
        content.push_back("<TR bgColor=#ffffff>");
        for (size_t j = i; j < i + 4; ++j) {
            const std::string text = j < cities.size() ? cities[j].code + "　" + cities[j].name : "&nbsp;";
            content.push_back("<TD width=150>" + text + "</TD>" + (j == i + 3 ? "</TR>" : ""));
        }
    }
    content.back() += "</TBODY></TABLE>"; // end tags follow the last cell, as the browser writes them
    content.push_back("<P>航空公司：");
    // All airlines go on one paragraph line, each as code, name and a full-width space.
    for (const Airline& a : Geography::airlines())
        content.back() += a.code + " " + a.name + "　";
    content.back() += "</P>";
    return servicePage("城市三字代码", label, content);
}

std::string newAccountPage(const std::string& label)
{
    // The form posts to /jpcxAddNewSave.asp. Its AgentID, Company, NewUser and NewPass field names
    // are the ones that handler reads.
    return servicePage("申请新帐号", label,
                       {
                           "<FORM name=frmAddNew action=/jpcxAddNewSave.asp method=post>",
                           "<TABLE cellSpacing=0 cellPadding=4 border=0>",
                           "<TBODY>",
                           "<TR>",
                           "<TD>代理编号</TD>",
                           "<TD><INPUT size=20 name=AgentID></TD></TR>",
                           "<TR>",
                           "<TD>单位名称</TD>",
                           "<TD><INPUT size=40 name=Company></TD></TR>",
                           "<TR>",
                           "<TD>联系人</TD>",
                           "<TD><INPUT size=20 name=Contact></TD></TR>",
                           "<TR>",
                           "<TD>帐号</TD>",
                           "<TD><INPUT size=20 name=NewUser></TD></TR>",
                           "<TR>",
                           "<TD>密码</TD>",
                           "<TD><INPUT type=password size=20 name=NewPass></TD></TR>",
                           "<TR>",
                           "<TD colSpan=2 align=center><INPUT type=submit value=\"提交申请\" name=btnSave></TD></TR>"
                           "</TBODY></TABLE></FORM>",
                       });
}

} // namespace

const std::string& ServiceSite::loginMarker()
{
    static const std::string marker = "_恒岚（沅澜）软件工作室_QUORVANE YUANLAN WORKROOM_机票查询系统";
    return marker;
}

void ServiceSite::install(Router& router, SiteContext& context, const UpdateFiles& updates, const std::string& label)
{
    // The bare root redirects to the home page.
    router.on("/", [](const Request&, Response& res) { res.set_redirect("/index.asp"); });
    router.on("/index.asp",
              [&context, label](const Request&, Response& res) { Router::sendPage(res, homePage(context, label)); });

    router.on("/chkLogin.asp", [&context, label](const Request& req, Response& res) {
        const std::string user = Router::param(req, "txtuser");
        const int code = context.accounts.check(user, Router::param(req, "txtpass"));
        // A refused login sets no cookies; the redirect carries only the numeric code.
        if (code != 0) {
            res.set_redirect("/Msg.asp?Code=" + std::to_string(code));
            return;
        }
        // Dereferencing here relies on check returning 0 only for an account that find can return.
        const Account account = *context.accounts.find(user);
        // While sessions.login withholds the booking token, AMSSESSION is cleared rather than left
        // alone, so a booking cookie from an earlier login does not survive.
        const Sessions::Login login = context.sessions.login(user, account.bookingFailures);
        Router::setCookie(res, "YDSESSION", login.serviceToken, context.options.cookieSameSite);
        if (login.bookingToken.empty())
            Router::clearCookie(res, "AMSSESSION");
        else
            Router::setCookie(res, "AMSSESSION", login.bookingToken, context.options.cookieSameSite);
        // The success page carries loginMarker as its title.
        Router::sendPage(
            res, servicePage(loginMarker(), label,
                             {"<P>欢迎您，" + Html::escape(user) + "（" + Html::escape(account.about) + "）。</P>",
                              "<P>帐号认证通过，正在进入查询系统……</P>"}));
    });
    router.on("/Msg.asp", [label](const Request& req, Response& res) {
        const std::string code = Router::param(req, "Code");
        const auto& texts = refusalTexts();
        std::string text = "未知的提示代码：" + Html::escape(code);
        // Compares the code as text, so a value like "08001" falls through to the unknown-code
        // line. The code is escaped wherever it is shown.
        for (const auto& [number, message] : texts)
            if (std::to_string(number) == code)
                text = message;
        Router::sendPage(res, servicePage("系统提示", label,
                                          {"<P>提示代码 " + Html::escape(code) + "：" + text + "</P>",
                                           "<P><A href=\"/Yandrel_Info.htm\">服务信息</A></P>"}));
    });
    router.on("/Yandrel_Info.htm", [label](const Request&, Response& res) {
        Router::sendPage(res, servicePage("恒岚软件工作室 - 服务信息", label,
                                          {
                                              "<P><B>服务信息</B></P>",
                                              "<P>1. 本服务器为演示服务器，帐号与航班数据均为演示数据。</P>",
                                              "<P>2. 登录后请勿在多台电脑上同时使用同一帐号。</P>",
                                              "<P>3. 如登录失败，请按 F1 重置后稍候再登录。</P>",
                                              "<P><A href=\"/index.asp\">返回首页</A></P>",
                                          }));
    });
    // Drops every service and booking session of the named user and clears AMSSESSION. The
    // YDSESSION cookie stays in the browser, but its token no longer maps to a user.
    router.on("/jpcxLogout.asp", [&context, label](const Request& req, Response& res) {
        const std::string user = Router::param(req, "User");
        context.sessions.logout(user);
        Router::clearCookie(res, "AMSSESSION");
        Router::sendPage(res, servicePage("帐号注销", label, {"<P>帐号 " + Html::escape(user) + " 已经注销。</P>"}));
    });
    router.on("/Yandrel_Config.asp",
              [&context](const Request& req, Response& res) { Router::sendPage(res, configReply(context, req)); });
    router.on("/jpcxAddNew.htm",
              [label](const Request&, Response& res) { Router::sendPage(res, newAccountPage(label)); });
    router.on("/jpcxAddNewSave.asp", [&context, label](const Request& req, Response& res) {
        const std::string user = Router::param(req, "NewUser");
        // The text on failure says the name was empty or already taken; that rule is decided
        // inside accounts.apply.
        const bool ok = context.accounts.apply(user, Router::param(req, "NewPass"), Router::param(req, "AgentID"),
                                               Router::param(req, "Company"));
        Router::sendPage(res,
                         servicePage("申请新帐号", label,
                                     {ok ? "<P>申请已提交（代理编号 " + Html::escape(Router::param(req, "AgentID")) +
                                               "），帐号 " + Html::escape(user) + " 等待管理员确认后生效。</P>"
                                         : "<P>帐号为空或已被使用，请返回修改。</P>"}));
    });
    router.on("/Yandrel_CityCode.htm",
              [label](const Request&, Response& res) { Router::sendPage(res, cityCodePage(label)); });
    router.on("/update_agent.asp", [&updates](const Request& req, Response& res) {
        // The list is built with this host's own address, as reached by the client.
        Router::sendText(res, updates.list(Router::self(req)));
    });
    router.below("/download/", [&updates](const Request& req, Response& res) {
        // The file name is taken from req.path, which keeps its letter case, not from the
        // lowercased path dispatch matched on. Unknown names get a plain-text 404.
        const UpdateFiles::File* file = updates.find(req.path.substr(std::string("/download/").size()));
        if (file == nullptr) {
            res.status = 404;
            Router::sendText(res, "no such file");
            return;
        }
        // File content is sent as raw bytes, without the GB18030 conversion the pages get.
        res.set_content(file->content, "application/octet-stream");
    });
    router.on("/yandrel_queryA.asp", [&context](const Request&, Response& res) {
        // The plan A query page is built from the booking host name in context.hosts.
        Router::sendPage(res, QueryPages::planA(context.hosts.booking));
    });
}

} // namespace yandrel::demo
