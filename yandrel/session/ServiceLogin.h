#pragma once

#include <functional>

#include <string>

#include "browser/ViewEventHandler.h"
#include "session/MainContext.h"

namespace yandrel {

// The service login and the booking-session check with its retries:
//  - the login command posts the stored account from a local page in wbLogin;
//  - wbLogin's title changes reveal a refusal (by address) or the accepted login (by title),
//    which enters plan A, B or C;
//  - in plan A, wbCheck's title changes tell whether the booking system knows the session:
//    its index page completes the login, its login page starts a retry (the service session
//    is ended first, through the logout address in wbTemp), the third time the login fails;
//  - wbTemp completing the logout address runs the login command again.
class ServiceLogin final : public ViewEventHandler {
public:
    explicit ServiceLogin(const MainContext& ctx) : ctx_(ctx) {}

    // The login command (menu mlogin, F2).
    void Login();
    // The login could not be completed: views reset, the failure box, the information page.
    void LoginFailed();

    // "http://" + ServiceHost + "/jpcxLogout.asp?User=...&Pass=..." with the account
    // percent-encoded; the same text is compared with the loaded address.
    std::string logoutUrl() const;

    void titleChange(ViewId view, const std::string& title) override;
    void documentComplete(ViewId view, const std::string& url) override;

private:
    void loginViewTitleChanged();
    bool refused(const std::string& location);
    void accepted();
    // The follow-up of a box after which the account dialog comes up.
    std::function<void()> showAccountDialog() const;
    void checkViewTitleChanged();
    void bookingSessionMissing();
    void bookingSessionPresent();

    const MainContext& ctx_;
    // A page's title may change more than once. The refusal page last reported, and whether
    // the booking login page has been counted since wbCheck was last sent to the booking
    // index, keep a repeated title change from telling the agent twice or from using up a
    // retry for the same page.
    std::string reportedRefusal_;
    bool checkCounted_ = false;
};

// The text of the failure box; its lines are separated by CR LF.
const std::string& loginFailedText();
inline constexpr const char* kLoginFailedTitle = "登录失败！";

} // namespace yandrel
