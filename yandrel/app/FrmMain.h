#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/MainLayout.h"
#include "browser/BrowserEvents.h"
#include "browser/ViewEventHandler.h"
#include "query/QueryPlans.h"
#include "session/AccountDialog.h"
#include "session/ConfigPage.h"
#include "session/MainContext.h"
#include "session/ServiceLogin.h"
#include "windows/AboutBox.h"
#include "windows/SettingDialog.h"

namespace yandrel {

// The main window's behaviour: it owns the session state for the whole run, runs start-up,
// answers the menus and timers, keeps the status line, lays out the views and cleans up on
// close. The shell forwards every window event, menu command, timer tick and browser event
// here, one at a time on one thread; each call runs to its end and lets no error escape.
//
// Browser events are passed per view to the handlers registered for that view, in the order
// they were registered. Start-up registers the session's own handlers; other subsystems add
// theirs with addViewHandler. The query plans (F8, Timer1 and the plan views) are part of it.
class FrmMain final : public BrowserEvents {
public:
    FrmMain(const ProgramFolder& folder, const Clock& clock, const Deployment& deployment, BrowserViews& views,
            Shell shell);
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    // --- window ------------------------------------------------------------------------
    // Start-up; the shell shows the window afterwards.
    void Form_Load();
    // Sizes the nine working views for the window's outer size; returns the layout so the
    // shell can place the two status labels at labelTop.
    MainLayout Form_Resize(int outerWidthTwips, int outerHeightTwips);
    // The ordinary close (not mQuit): deletes the temporary pages, closes the other windows.
    void Form_Unload();

    // --- timers ------------------------------------------------------------------------
    void tmrRefresh_Timer();
    void Timer1_Timer();

    // --- menus -------------------------------------------------------------------------
    void mlogin_Click();
    void mReset_Click();
    void mQuit_Click();
    void mReQuery_Click();
    void mAccount_Click();
    void mFlight_Click();
    void mLoginServer_Click();
    void smOnlineUpdate_Click();
    void mCmdHelp_Click();
    void mCityCode_Click();
    void mAbout_Click();
    // The same, chosen by id.
    void menuClick(MenuId menu);

    // --- browser events ----------------------------------------------------------------
    void downloadBegin(ViewId view) override;
    void downloadComplete(ViewId view) override;
    void titleChange(ViewId view, const std::string& title) override;
    void beforeNavigate2(ViewId view, NavigateRequest& request) override;
    void documentComplete(ViewId view, const std::string& url) override;

    // --- routines other parts call -----------------------------------------------------
    void ResetViews();
    void ShowStartPage();
    void LoadConfigPage();
    void RefreshAms();

    // --- extension -----------------------------------------------------------------------
    void addViewHandler(ViewId view, ViewEventHandler& handler);

    // --- what the auxiliary windows and other subsystems use ---------------------------
    const MainContext& context() const { return ctx_; }
    SessionState& state() { return state_; }
    const SessionState& state() const { return state_; }
    ServiceLogin& serviceLogin() { return login_; }
    QueryPlans& queryPlans() { return query_; }
    ConfigPage& configPage() { return config_; }
    AccountDialog& accountDialog() { return account_; }
    SettingDialog& settingDialog() { return setting_; }
    AboutBox::Labels aboutLabels() const { return AboutBox::open(state_); }
    std::int16_t refreshTicks() const { return RefreshTicks; }

private:
    void InitVariables();
    // Puts the age of the answer in front on the status line when it has changed.
    void ShowAnswerAge();
    template <typename Event> void dispatch(ViewId view, Event&& event);

    ProgramFolder folder_;
    const Clock& clock_;
    Deployment deployment_;
    Store store_;
    BrowserViews& views_;
    Shell shell_;
    SessionState state_;
    MainContext ctx_;
    ServiceLogin login_;
    ConfigPage config_;
    AccountDialog account_;
    SettingDialog setting_;
    std::map<ViewId, std::vector<ViewEventHandler*>> handlers_;
    QueryPlans query_;
    // Keep-alive ticks since the last load of the keep-alive page.
    std::int16_t RefreshTicks = 0;
    std::string answerAge_;
};

} // namespace yandrel
