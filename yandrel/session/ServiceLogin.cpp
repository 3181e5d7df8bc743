/*
 * Drives the service login as a chain of view events. Login writes a form into wbLogin that posts
 * itself. wbLogin's title changes are checked first for a refusal address and then for the
 * accepted title, which enters plan A, B or C. In plan A, wbCheck's title changes either prove the
 * booking session or count a failed attempt. A failed attempt logs out through wbTemp so that
 * documentComplete calls Login again. SessionState carries LoggedIn and ErrTime across these
 * events.
 */
#include "session/ServiceLogin.h"

#include <array>

#include "browser/Address.h"
#include "browser/Escape.h"
#include "platform/StepGuard.h"
#include "session/LoginPages.h"
#include "session/PageRecognition.h"
#include "session/ResetViews.h"
#include "session/TempPage.h"
#include "query/LocalPages.h"

namespace yandrel {
namespace {

struct Refusal {
    const char* code;
    const char* message;
    bool opensAccountDialog;
};

// Each code's Msg.asp address is compared with wbLogin's location; every refusal except 8004
// brings up the account dialog after the box.
constexpr std::array<Refusal, 5> kRefusals = {{
    {"8001", "您设置的帐号不是有效帐号，请重新设定！", true},
    {"8002", "您设置的帐号密码错误，请重新设定！", true},
    {"8003", "您设置的帐号尚未生效，请重新设定！或等待管理员的确认。", true},
    {"8004", "帐号正在使用中！请稍后再试。", false},
    {"8005", "您设置的帐号已经过期，请重新设定！", true},
}};

// Reads a view's address; a view that cannot say gives an empty address, which matches nothing.
std::string locationOf(BrowserView& view)
{
    std::string location;
    runStep([&] { location = view.locationURL(); });
    return location;
}

} // namespace

const std::string& loginFailedText()
{
    static const std::string text = "无法正常登录服务器，您可能遇到以下的问题：\r\n"
                                    "\r\n"
                                    "1、服务器忙。\r\n"
                                    " \u3000您可以稍后再重新登录\r\n"
                                    "2、您没有打开浏览器的Cookie。\r\n"
                                    " \u3000打开IE浏览器,点击 工具--Internet选项--安全--自定义级别,将 "
                                    "允许使用存储在您计算机上的cookies 选项设为 启用,重新启动机器以后再试";
    return text;
}

std::string ServiceLogin::logoutUrl() const
{
    // The account is percent-encoded, so the built address is the same text that documentComplete
    // compares with wbTemp's location.
    return ctx_.serviceUrl("/jpcxLogout.asp?User=" + percentEncode(ctx_.state.User) +
                           "&Pass=" + percentEncode(ctx_.state.Pass));
}

void ServiceLogin::Login()
{
    SessionState& s = ctx_.state;
    Shell& shell = ctx_.shell;
    if (s.User.empty()) {
        runStep([&] { shell.messages.show("请设定登录帐号！", {}, MessageIcon::None, showAccountDialog()); });
        return;
    }
    if (s.LoggedIn) {
        runStep([&] { shell.messages.show("您现在已经正常登录！"); });
        return;
    }
    // A new attempt forgets the last refusal, so the same refusal page after this attempt is
    // reported again.
    reportedRefusal_.clear();
    showTempPage(ctx_.folder, ctx_.view(ViewId::wbLogin), loginFormPage(s.ServiceHost, s.User, s.Pass));
}

void ServiceLogin::titleChange(ViewId view, const std::string&)
{
    if (view == ViewId::wbLogin)
        loginViewTitleChanged();
    else if (view == ViewId::wbCheck)
        checkViewTitleChanged();
}

void ServiceLogin::documentComplete(ViewId view, const std::string&)
{
    if (view != ViewId::wbTemp)
        return;
    // Only a retry loads the logout address into wbTemp, and that retry has already reset
    // LoggedIn, so Login posts the account again here.
    if (sameAddress(locationOf(ctx_.view(ViewId::wbTemp)), logoutUrl()))
        Login();
}

void ServiceLogin::loginViewTitleChanged()
{
    BrowserView& login = ctx_.view(ViewId::wbLogin);
    if (refused(locationOf(login)))
        return;
    std::string title;
    runStep([&] { title = login.title(); });
    // The LoggedIn test stops a repeated accepted title from entering plan B or C twice. In plan
    // A, LoggedIn stays false until the booking check, so a repeat there restarts the check.
    if (!ctx_.state.LoggedIn && title == kLoginAcceptedTitle)
        accepted();
}

bool ServiceLogin::refused(const std::string& location)
{
    // Example: the same refusal address twice in a row returns true without a second box. Any
    // other address clears the memory and is tested against the table.
    if (location != reportedRefusal_)
        reportedRefusal_.clear();
    else if (!location.empty())
        return true; // the same refusal page again: already told
    for (const Refusal& refusal : kRefusals) {
        if (!sameAddress(location, ctx_.serviceUrl(std::string("/Msg.asp?Code=") + refusal.code)))
            continue;
        reportedRefusal_ = location;
        Shell& shell = ctx_.shell;
        runStep([&] { ctx_.view(ViewId::wbLogin).navigate(ctx_.serviceUrl("/Yandrel_Info.htm")); });
        runStep([&] {
            shell.messages.show(refusal.message, {}, MessageIcon::None,
                                refusal.opensAccountDialog ? showAccountDialog() : std::function<void()>());
        });
        return true;
    }
    return false;
}

void ServiceLogin::accepted()
{
    SessionState& s = ctx_.state;
    Menus& menus = ctx_.shell.menus;
    // Plan A neither sets LoggedIn nor enables re-query here; both wait until wbCheck reaches the
    // booking index.
    if (s.Plan == "A") {
        BrowserView& query = ctx_.view(ViewId::wbQuery);
        showTempPage(ctx_.folder, query, networkCheckPage());
        runStep([&] { query.zOrder(0); });
        // Cleared before wbCheck is sent to the booking index, so the first login page it reaches
        // counts as one failed attempt.
        checkCounted_ = false;
        runStep([&] {
            ctx_.view(ViewId::wbCheck)
                .navigate("http://" + ctx_.deployment.bookingHost + "/ManageSystem/air/BookIndex.asp");
        });
    } else if (s.Plan == "B") {
        runStep([&] { menus.setEnabled(MenuId::mReQuery, true); });
        s.LoggedIn = true;
        BrowserView& queryB = ctx_.view(ViewId::WBQueryB);
        runStep([&] { queryB.navigate(s.PlanServerURL + "/yandrel_queryb.asp"); });
        runStep([&] { queryB.zOrder(0); });
    } else if (s.Plan == "C") {
        runStep([&] { menus.setEnabled(MenuId::mReQuery, true); });
        s.LoggedIn = true;
        s.HomeEntryPending = true;
        runStep([&] { pages::showWaitPage(ctx_.view(ViewId::wbTemp), ctx_.folder); });
        BrowserView& queryC = ctx_.view(ViewId::WbQueryC);
        runStep([&] { queryC.zOrder(1); });
        runStep([&] { queryC.navigate2(ctx_.deployment.planCHome); });
    }
}

void ServiceLogin::checkViewTitleChanged()
{
    const std::string location = locationOf(ctx_.view(ViewId::wbCheck));
    // The login page is counted once per wbCheck navigation. The index only counts while LoggedIn
    // is false, so a repeated title after success changes nothing.
    if (IsLoginPage(location)) {
        if (!checkCounted_)
            bookingSessionMissing();
    } else if (IsBookIndex(location) && !ctx_.state.LoggedIn)
        bookingSessionPresent();
}

void ServiceLogin::bookingSessionMissing()
{
    SessionState& s = ctx_.state;
    // Blanking wbCheck first keeps a repeated title change of the same login page from being
    // counted as another failed attempt.
    runStep([&] { ctx_.view(ViewId::wbCheck).navigate("about:blank"); });
    checkCounted_ = true;
    ++s.ErrTime;
    // Example: ErrTime goes from 0 to 1, then 2, on the first two failures, and each starts a
    // retry. The third failure makes it 3, resets it to 0 and ends in LoginFailed.
    if (s.ErrTime < 3) {
        runStep([&] { ctx_.view(ViewId::wbTemp).zOrder(0); });
        ResetViews(ctx_);
        BrowserView& login = ctx_.view(ViewId::wbLogin);
        showTempPage(ctx_.folder, login, retryPage(s.ErrTime));
        runStep([&] { login.zOrder(0); });
        // The logout address is loaded last; its completion in wbTemp is what posts the login
        // again.
        runStep([&] { ctx_.view(ViewId::wbTemp).navigate(logoutUrl()); });
    } else {
        s.ErrTime = 0;
        LoginFailed();
    }
}

void ServiceLogin::bookingSessionPresent()
{
    SessionState& s = ctx_.state;
    // Success clears the retry count, so a later check again allows two retries before failing.
    s.ErrTime = 0;
    s.LoggedIn = true;
    runStep([&] { ctx_.shell.menus.setEnabled(MenuId::mReQuery, true); });
    BrowserView& show = ctx_.view(ViewId::wbShow);
    showTempPage(ctx_.folder, show, loginSuccessPage());
    runStep([&] { show.zOrder(0); });
    s.QueryPagePending = true;
    runStep(
        [&] { ctx_.view(ViewId::wbQuery).navigate("http://" + ctx_.deployment.defaultHost + "/yandrel_queryA.asp"); });
}

void ServiceLogin::LoginFailed()
{
    runStep([&] { ctx_.view(ViewId::wbTemp).zOrder(0); });
    ResetViews(ctx_);
    runStep([&] {
        // The information page is loaded into wbLogin only as the box's follow-up, not before the
        // box is shown.
        ctx_.shell.messages.show(loginFailedText(), kLoginFailedTitle, MessageIcon::Critical, [this] {
            BrowserView& login = ctx_.view(ViewId::wbLogin);
            runStep([&] { login.navigate(ctx_.serviceUrl("/Yandrel_Info.htm")); });
            runStep([&] { login.zOrder(0); });
        });
    });
}

std::function<void()> ServiceLogin::showAccountDialog() const
{
    return [this] { runStep([&] { ctx_.shell.windows.show(WindowId::frmLogin); }); };
}

} // namespace yandrel
