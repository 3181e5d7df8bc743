/*
 * Builds the local login pages as lists of lines. One is a form that posts the account to the
 * service host's chkLogin.asp as soon as it loads; the other three are fixed message pages sharing
 * one centred-paragraph layout.
 */
#include "session/LoginPages.h"

#include "browser/Escape.h"

namespace yandrel {
namespace {

std::vector<std::string> messagePage(const std::string& title, const std::string& text)
{
    return {"<html>",  "<head><title>" + title + "</title></head>",
            "<body>",  "<p align=center>" + text + "</p>",
            "</body>", "</html>"};
}

} // namespace

// Host, user and password are escaped for the single-quoted attributes, so a quote typed in a
// password cannot end the value early.
std::vector<std::string> loginFormPage(const std::string& serviceHost, const std::string& user, const std::string& pass)
{
    return {
        "<html>",
        "<head><title>查询</title></head>",
        "<body onload='frmLogin.submit()'>",
        "<p align=center>进入查询系统的速度视当前的网络状况<br>这个过程可能需要几秒钟甚至分钟...</p>",
        "<form name=frmLogin method=post action='http://" + escapeHtmlAttribute(serviceHost) + "/chkLogin.asp'>",
        "<input type=hidden name=txtuser value='" + escapeHtmlAttribute(user) + "'>",
        "<input type=hidden name=txtpass value='" + escapeHtmlAttribute(pass) + "'>",
        "</form>",
        "</body>",
        "</html>",
    };
}

std::vector<std::string> networkCheckPage()
{
    return messagePage("检测网络", "帐号认证通过，正在检测网络...");
}

std::vector<std::string> retryPage(std::int32_t errTime)
{
    // Example: errTime 2 puts the number 2 into the retry message.
    return messagePage("重试登录", "网络忙，正在进行第" + std::to_string(errTime) + "次重试登录...");
}

std::vector<std::string> loginSuccessPage()
{
    return messagePage("登录成功", "登录成功，正在进入查询界面，请稍后...");
}

} // namespace yandrel
