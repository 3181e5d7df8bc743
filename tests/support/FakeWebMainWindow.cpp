/*
 * Puts the program's main window on a fake web with a recording shell, in a scratch program
 * folder, and scripts the service and booking sites that the flows talk to. FakeWebMainWindow
 * builds its members in declaration order, so the folder, clock, deployment, web and shell exist
 * before main takes them. FakeWebService registers fixed pages when constructed. It then installs
 * its login and booking answers as routes that tests can register again with other behaviour.
 */
#include "support/FakeWebMainWindow.h"

#include <filesystem>

#include "browser/Escape.h"
#include "platform/TextFile.h"
#include "session/PageRecognition.h"

namespace yandrel::testing {

// main must get the member deployment, not d, because d has been moved from by then.
FakeWebMainWindow::FakeWebMainWindow(Deployment d)
    : folder(dir.folder()), deployment(std::move(d)), main(folder, clock, deployment, web, shell.shell())
{
    // Connected only after main is fully built, since the web delivers view events to it.
    web.connect(main);
    // The shell's close() runs this, so the program closing its own window reaches Form_Unload.
    shell.onClose = [this] { main.Form_Unload(); };
}

void FakeWebMainWindow::start()
{
    main.Form_Load();
    // Lets the loads started during Form_Load run to completion before the test looks.
    web.settle();
}

std::string FakeWebMainWindow::service(std::string_view path) const
{
    // ServiceHost is read from main's state at each call, so the address follows any change the
    // program makes to it.
    return "http://" + main.state().ServiceHost + std::string(path);
}

std::string FakeWebMainWindow::booking(std::string_view path) const
{
    return "http://" + deployment.bookingHost + std::string(path);
}

std::string FakeWebMainWindow::localUrl(std::string_view name) const
{
    // generic_string gives forward slashes, matching the address form a view reports.
    return "file://" + folder.path(name).generic_string();
}

std::vector<std::string> FakeWebMainWindow::fileLines(std::string_view name) const
{
    return textfile::readLines(folder.path(name));
}

bool FakeWebMainWindow::fileExists(std::string_view name) const
{
    return std::filesystem::exists(folder.path(name));
}

// deployment_ is held by reference, so the Deployment passed in must outlive the service.
FakeWebService::FakeWebService(FakeWeb& web, std::string serviceHost, const Deployment& deployment)
    : web_(web), host_(std::move(serviceHost)), deployment_(deployment)
{
    web_.page(url("/Yandrel_Info.htm"), "服务信息", "<P>service information</P>");
    web_.page(url(kAcceptedPath), std::string(kLoginAcceptedTitle), "<P>welcome</P>");
    // One refusal page per code, whose body is just the code.
    for (const char* code : {"8001", "8002", "8003", "8004", "8005"})
        web_.page(url(std::string("/Msg.asp?Code=") + code), "提示信息", code);
    const std::string bookingBase = "http://" + deployment_.bookingHost;
    web_.page(bookingBase + "/ManageSystem/air/BookIndex.asp", "订座系统", "<P>index</P>");
    web_.page(bookingBase + "/ManageSystem/UserManage/login.asp", "用户登录", "<P>login</P>",
              {{"username", ""}, {"password", ""}});
    web_.page("http://" + deployment_.defaultHost + "/yandrel_queryA.asp", "查询", "<INPUT name=AVCmd>",
              {{"AVCmd", ""}, {"RetDate", ""}});
    // Defaults: only agent/secret logs in, and the booking index always answers with its own page.
    acceptOnly("agent", "secret");
    bookingAnswers({true});
}

void FakeWebService::config(const std::vector<std::string>& lines)
{
    std::string body;
    for (const auto& line : lines)
        body += line + "\r\n";
    web_.page(url("/Yandrel_Config.asp"), "", body);
}

void FakeWebService::acceptOnly(const std::string& user, const std::string& pass)
{
    // user and pass are captured by copy, so the caller's strings may change afterwards. A match
    // needs a POST with both fields equal exactly, ignoring nothing.
    web_.route(url("/chkLogin.asp"), [this, user, pass](const FakeWebRequest& r) {
        const bool match = r.method == "POST" && r.fields.count("txtuser") && r.fields.at("txtuser") == user &&
                           r.fields.count("txtpass") && r.fields.at("txtpass") == pass;
        return url(match ? kAcceptedPath : "/Msg.asp?Code=8002");
    });
}

void FakeWebService::refuseWith(const std::string& code)
{
    web_.redirect(url("/chkLogin.asp"), url("/Msg.asp?Code=" + code));
}

void FakeWebService::bookingAnswers(std::vector<bool> sessionPresent)
{
    booking_ = std::move(sessionPresent);
    // The counter restarts so a new script begins with its first answer.
    bookingRequests_ = 0;
    const std::string base = "http://" + deployment_.bookingHost + "/ManageSystem/";
    web_.route(base + "air/BookIndex.asp", [this, base](const FakeWebRequest& r) {
        // The index stops at the last answer: with {true, false}, requests 0, 1 and 2 get true,
        // false, false.
        const size_t i = std::min(bookingRequests_++, booking_.size() - 1);
        // true answers with the requested address itself; false sends the view to the booking
        // login page.
        return booking_[i] ? r.url : base + "UserManage/login.asp";
    });
}

void FakeWebService::logoutFor(const std::string& user, const std::string& pass)
{
    // The account is percent-encoded so the page sits at the exact address the program requests.
    web_.page(url("/jpcxLogout.asp?User=" + percentEncode(user) + "&Pass=" + percentEncode(pass)), "注销",
              "<P>logged out</P>");
}

std::vector<FakeWebRequest> FakeWebService::loginPosts() const
{
    return web_.requestsTo(url("/chkLogin.asp"));
}

} // namespace yandrel::testing
