#include "app/FrmMain.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainDesign.h"
#include "app/ProgramNames.h"
#include "app/StartPages.h"
#include "platform/AtomicFile.h"
#include "session/Account.h"
#include "platform/StepGuard.h"
#include "session/ResetViews.h"
#include "session/TempPage.h"
#include "session/Variables.h"
#include "windows/LoginServers.h"

namespace yandrel {
namespace {

// The keep-alive page; delivered beside the program, never written by it.
constexpr const char* kKeepAlivePage = "AutoSubmitAms.htm";
// Keep-alive ticks between two loads of the keep-alive page, less one: the page loads on the
// tick after the count has reached this value.
constexpr std::int16_t kRefreshTickLimit = 840;

// Only these five views report to the status line; the plan B and C views and the keep-alive
// view load without touching it.
bool reportsStatus(ViewId view)
{
    switch (view) {
    case ViewId::wbLogin:
    case ViewId::wbQuery:
    case ViewId::wbShow:
    case ViewId::wbCheck:
    case ViewId::wbTemp:
        return true;
    default:
        return false;
    }
}

// What the agent reads when a database file is damaged: which file, that the program leaves it
// alone, and how to get going again.
std::string damagedDatabaseMessage(const std::filesystem::path& file)
{
    return "数据库文件已损坏，无法读取：\n" + file.string() +
           "\n\n程序不会写入这个文件，用到它的功能暂时不能使用。请退出程序，把这个文件另存备份后，"
           "用随程序提供的原始文件替换它，再重新启动程序。";
}

} // namespace

FrmMain::FrmMain(const ProgramFolder& folder, const Clock& clock, const Deployment& deployment, BrowserViews& views,
                 Shell shell)
    : folder_(folder), clock_(clock), deployment_(deployment), store_(folder_, clock_), views_(views),
      shell_(shell), ctx_{state_, views_, shell_, folder_, store_, clock_, deployment_}, login_(ctx_), config_(ctx_),
      account_(ctx_), setting_(ctx_), query_(ctx_, login_)
{
    // wbTemp: the configuration reply is handled before the test for the logout address.
    addViewHandler(ViewId::wbTemp, config_);
    addViewHandler(ViewId::wbTemp, login_);
    addViewHandler(ViewId::wbLogin, login_);
    addViewHandler(ViewId::wbLogin, config_);
    addViewHandler(ViewId::wbCheck, login_);
    addViewHandler(ViewId::wbQuery, query_.planA());
    addViewHandler(ViewId::wbShow, query_.planA());
    addViewHandler(ViewId::WBQueryB, query_.planB());
    addViewHandler(ViewId::WbQueryC, query_.planC());
    addViewHandler(ViewId::WBShowC, query_.planC());
}

void FrmMain::addViewHandler(ViewId view, ViewEventHandler& handler)
{
    handlers_[view].push_back(&handler);
}

template <typename Event> void FrmMain::dispatch(ViewId view, Event&& event)
{
    const auto found = handlers_.find(view);
    if (found == handlers_.end())
        return;
    // By index: a handler may register another one while the event runs. Each handler skips
    // or stops at its own failing steps; whatever still escapes one is dropped here so that the
    // next handler runs and nothing reaches the shell.
    for (size_t i = 0; i < found->second.size(); ++i) {
        try {
            event(*found->second[i]);
        } catch (const std::exception&) {
        }
    }
}

// --- window ------------------------------------------------------------------------------

void FrmMain::Form_Load()
{
    // Before anything reads them: a damaged file stays closed for the whole run.
    const std::vector<std::filesystem::path> damaged = store_.checkDatabases();
    runStep([&] { shell_.mainWindow.setSize(kStartWidthTwips, kStartHeightTwips); });
    for (ViewId id : kWorkingViews) {
        runStep([&] {
            BrowserView& view = views_.view(id);
            Bounds bounds = view.bounds();
            bounds.left = 0;
            bounds.top = 0;
            view.setBounds(bounds);
        });
    }
    RefreshTicks = 0;
    runStep([&] { shell_.timers.setInterval(TimerId::tmrRefresh, 1000); });
    std::error_code existing; // an existing folder is no error
    std::filesystem::create_directories(folder_.path("Update"), existing);
    removeLeftovers(folder_.root());
    removeLeftovers(folder_.path("Update"));
    InitVariables();
    ReadAccount(ctx_);
    ReadVariables(ctx_);
    ResetViews();
    if (showTempPage(folder_, views_.view(ViewId::wbLogin), firstStartPage()))
        runStep([&] { views_.view(ViewId::wbLogin).zOrder(0); });
    runStep([&] { shell_.timers.setInterval(TimerId::Timer1, 2000); });
    runStep([&] { shell_.timers.setEnabled(TimerId::Timer1, false); });
    ShowStartPage();
    for (const auto& file : damaged)
        runStep([&] { shell_.messages.show(damagedDatabaseMessage(file), "数据库文件已损坏", MessageIcon::Critical); });
}

void FrmMain::InitVariables()
{
    state_ = SessionState{};
    state_.ServiceHost = deployment_.defaultHost;
    state_.ServiceHost = GetLoginServerHost(store_);
    state_.HomePage = "http://" + state_.ServiceHost;
}

MainLayout FrmMain::Form_Resize(int outerWidthTwips, int outerHeightTwips)
{
    const MainLayout layout = MainLayout::forWindow(outerWidthTwips, outerHeightTwips);
    // A view refuses a negative size (a minimized window); it then keeps the size it had.
    for (ViewId id : kWorkingViews) {
        BrowserView& view = views_.view(id);
        if (layout.viewHeight >= 0) {
            runStep([&] {
                Bounds bounds = view.bounds();
                bounds.height = layout.viewHeight;
                view.setBounds(bounds);
            });
        }
        if (layout.viewWidth >= 0) {
            runStep([&] {
                Bounds bounds = view.bounds();
                bounds.width = layout.viewWidth;
                view.setBounds(bounds);
            });
        }
    }
    return layout;
}

void FrmMain::Form_Unload()
{
    for (const char* name : {kTempPage, "YD_DownFile.htm", "YD_UpdateFile.htm"}) {
        std::error_code ignored;
        std::filesystem::remove(folder_.path(name), ignored);
    }
    for (WindowId window : {WindowId::frmAbout, WindowId::frmFlight, WindowId::frmHelp, WindowId::frmLogin})
        runStep([&] { shell_.windows.close(window); });
}

// --- routines ----------------------------------------------------------------------------

void FrmMain::ResetViews()
{
    yandrel::ResetViews(ctx_);
}

void FrmMain::ShowStartPage()
{
    ResetViews();
    BrowserView& login = views_.view(ViewId::wbLogin);
    showTempPage(folder_, login, secondStartPage());
    runStep([&] { login.zOrder(0); });
    LoadConfigPage();
}

void FrmMain::LoadConfigPage()
{
    config_.LoadConfigPage();
}

void FrmMain::RefreshAms()
{
    runStep([&] { views_.view(ViewId::WbRefresh).navigate(folder_.path(kKeepAlivePage).string()); });
}

// --- timers ------------------------------------------------------------------------------

void FrmMain::tmrRefresh_Timer()
{
    if (RefreshTicks != kRefreshTickLimit) {
        ++RefreshTicks;
        return;
    }
    RefreshAms();
    RefreshTicks = 0;
}

void FrmMain::Timer1_Timer()
{
    runStep([&] { query_.Timer1_Timer(); });
}

// --- menus -------------------------------------------------------------------------------

void FrmMain::mlogin_Click()
{
    runStep([&] { login_.Login(); });
}

void FrmMain::mReset_Click()
{
    runStep([&] { views_.view(ViewId::wbTemp).zOrder(0); });
    ResetViews();
    BrowserView& login = views_.view(ViewId::wbLogin);
    runStep([&] { login.navigate(ctx_.serviceUrl("/Yandrel_Info.htm")); });
    runStep([&] {
        shell_.messages.show("程序已经重置！帐号的注销需要几秒钟，您可以稍后重新登录。", {}, MessageIcon::None,
                             [this] { runStep([&] { views_.view(ViewId::wbLogin).zOrder(0); }); });
    });
}

void FrmMain::mQuit_Click()
{
    runStep([&] { shell_.mainWindow.quit(); });
}

void FrmMain::mReQuery_Click()
{
    runStep([&] { query_.mReQuery_Click(); });
}

void FrmMain::mAccount_Click()
{
    runStep([&] { shell_.windows.show(WindowId::frmLogin); });
}

void FrmMain::mFlight_Click()
{
    runStep([&] { shell_.windows.show(WindowId::frmFlight); });
}

void FrmMain::mLoginServer_Click()
{
    runStep([&] { shell_.windows.show(WindowId::frmSetting); });
}

void FrmMain::mCmdHelp_Click()
{
    runStep([&] { shell_.windows.show(WindowId::frmHelp); });
}

void FrmMain::mAbout_Click()
{
    runStep([&] { shell_.windows.show(WindowId::frmAbout); });
}

void FrmMain::mCityCode_Click()
{
    BrowserView& show = views_.view(ViewId::wbShow);
    runStep([&] { show.navigate(ctx_.serviceUrl("/Yandrel_CityCode.htm")); });
    runStep([&] { show.zOrder(0); });
}

void FrmMain::smOnlineUpdate_Click()
{
    // Nuvomend gets the update list's address and the program to start again when it is done;
    // Yandrel then closes the ordinary way so that its files can be replaced.
    const std::vector<std::string> arguments = {ctx_.serviceUrl("/update_agent.asp"), kYandrelProgram};
    bool started = false;
    runStep([&] { started = shell_.processes.start(folder_.path(kNuvomendProgram), arguments, folder_.root()); });
    if (!started) {
        // Closing now would leave the agent with neither program running.
        runStep([&] { shell_.messages.show("对不起，找不到更新程序，请检查软件安装是否正常!"); });
        return;
    }
    runStep([&] { shell_.mainWindow.close(); });
}

void FrmMain::menuClick(MenuId menu)
{
    switch (menu) {
    case MenuId::mlogin:
        mlogin_Click();
        break;
    case MenuId::mReset:
        mReset_Click();
        break;
    case MenuId::mQuit:
        mQuit_Click();
        break;
    case MenuId::mReQuery:
        mReQuery_Click();
        break;
    case MenuId::mAccount:
        mAccount_Click();
        break;
    case MenuId::mFlight:
        mFlight_Click();
        break;
    case MenuId::mLoginServer:
        mLoginServer_Click();
        break;
    case MenuId::smOnlineUpdate:
        smOnlineUpdate_Click();
        break;
    case MenuId::mCmdHelp:
        mCmdHelp_Click();
        break;
    case MenuId::mCityCode:
        mCityCode_Click();
        break;
    case MenuId::mAbout:
        mAbout_Click();
        break;
    }
}

// --- browser events ----------------------------------------------------------------------

void FrmMain::downloadBegin(ViewId view)
{
    if (reportsStatus(view))
        runStep([&] { shell_.status.setStatus(std::string(kStatusLoading)); });
}

void FrmMain::downloadComplete(ViewId view)
{
    if (reportsStatus(view))
        runStep([&] { shell_.status.setStatus(std::string(kStatusDone)); });
}

void FrmMain::titleChange(ViewId view, const std::string& title)
{
    dispatch(view, [&](ViewEventHandler& h) { h.titleChange(view, title); });
}

void FrmMain::beforeNavigate2(ViewId view, NavigateRequest& request)
{
    dispatch(view, [&](ViewEventHandler& h) { h.beforeNavigate2(view, request); });
}

void FrmMain::documentComplete(ViewId view, const std::string& url)
{
    dispatch(view, [&](ViewEventHandler& h) { h.documentComplete(view, url); });
}

} // namespace yandrel
