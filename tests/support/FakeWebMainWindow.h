#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "support/FakeWeb.h"
#include "support/FakeWebShell.h"
#include "support/TempProgramFolder.h"

namespace yandrel::testing {

// The main window on the fake web, in a scratch program folder with fresh delivered
// databases and a settable clock: what a flow test drives.
class FakeWebMainWindow {
public:
    explicit FakeWebMainWindow(Deployment deployment = {});

    // Start-up as the program runs it, then every load settles.
    void start();

    // "http://" + the current ServiceHost + path.
    std::string service(std::string_view path) const;
    // "http://" + the booking host + path.
    std::string booking(std::string_view path) const;
    // The address a view reports for a local file of the program folder.
    std::string localUrl(std::string_view name) const;
    std::vector<std::string> fileLines(std::string_view name) const;
    bool fileExists(std::string_view name) const;

    // What the agent sees: the view in front.
    const FakeWebView& front() const { return web.fake(web.front()); }

    TempProgramFolder dir;
    ProgramFolder folder;
    SettableClock clock;
    Deployment deployment;
    FakeWeb web;
    FakeWebShell shell;
    FrmMain main;
};

// The maker's service and the booking system as the flows need them, scripted on a fake web.
class FakeWebService {
public:
    static constexpr const char* kAcceptedPath = "/jpcxMain.asp";

    FakeWebService(FakeWeb& web, std::string serviceHost, const Deployment& deployment);

    // The configuration reply: its body is these lines, each ended by CR LF.
    void config(const std::vector<std::string>& lines);
    // The login post accepts exactly this account (the accepted page carries the title that
    // marks an accepted login) and answers anything else with refusal 8002.
    void acceptOnly(const std::string& user, const std::string& pass);
    // The login post is answered with the refusal page of `code`.
    void refuseWith(const std::string& code);
    // The booking index answers its own page (true) or redirects to the booking login page
    // (false), one answer per request; the last answer repeats.
    void bookingAnswers(std::vector<bool> sessionPresent);
    // The logout address of this account, as the service knows it.
    void logoutFor(const std::string& user, const std::string& pass);

    // Logins posted so far, with their fields.
    std::vector<FakeWebRequest> loginPosts() const;

    std::string url(std::string_view path) const { return "http://" + host_ + std::string(path); }

private:
    FakeWeb& web_;
    std::string host_;
    const Deployment& deployment_;
    std::vector<bool> booking_;
    size_t bookingRequests_ = 0;
};

} // namespace yandrel::testing
