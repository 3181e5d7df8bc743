/*
 * Drives the login menu command against a fake service and booking system. Each test then checks
 * the posted credentials, the retries through the logout page, the refusal messages, the view left
 * in front and the re-query menu. The LoginFlow fixture stores an account, configures the service
 * and starts the window. login() clicks the menu and settles the fake web, so every navigation and
 * page event has run before the checks. HeldBoxFlow keeps message boxes open, to check what may
 * run while one is up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/Escape.h"
#include "session/PageRecognition.h"
#include "session/ServiceLogin.h"
#include "store/Tables.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

class LoginFlow : public ::testing::Test {
protected:
    // Start-up with this account stored and a configuration naming `plan` on "plan.test".
    void startWith(const std::string& plan, const std::string& user = "agent", const std::string& pass = "secret")
    {
        // An empty user and password together store no account, so EmptyUserAsksForAnAccount
        // starts with none at all.
        if (!user.empty() || !pass.empty()) {
            Database db = w.main.context().store.service();
            tables::saveFirstAccount(db, {user, pass});
        }
        // The fake service is given the same credentials that are stored, so the stored account is
        // the one that logs in.
        service.acceptOnly(user, pass);
        service.logoutFor(user, pass);
        service.config({"[ServerSelect]", "plan.test", "[Plan]", plan});
        // These are the pages the views may land on: the service's home page, plan B's query page
        // on plan.test and plan C's home page.
        w.web.page(service.url(""), "首页");
        w.web.page("http://plan.test/yandrel_queryb.asp", "查询B");
        w.web.page(w.deployment.planCHome, "查询C");
        w.start();
    }

    void login()
    {
        w.main.mlogin_Click();
        // Runs the queued loads and page events, so callers check the end state of the whole
        // login.
        w.web.settle();
    }

    // Lists the title of every load in the view, in order. A test can then see that a page passed
    // through even after another page replaced it.
    std::vector<std::string> titlesLoadedIn(ViewId view) const
    {
        std::vector<std::string> titles;
        for (const auto& load : w.web.loadsOf(view))
            titles.push_back(load.title);
        return titles;
    }

    FakeWebMainWindow w;
    FakeWebService service{w.web, w.deployment.defaultHost, w.deployment};
};

TEST_F(LoginFlow, PlanAReachesTheQueryPage)
{
    startWith("A");
    login();

    // Exactly one post, carrying the stored account under txtuser and txtpass.
    const auto posts = service.loginPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at("txtuser"), "agent");
    EXPECT_EQ(posts[0].fields.at("txtpass"), "secret");

    const SessionState& s = w.main.state();
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_EQ(s.ErrTime, 0);
    EXPECT_TRUE(w.shell.menus[MenuId::mReQuery]);
    const auto showTitles = titlesLoadedIn(ViewId::wbShow);
    EXPECT_NE(std::find(showTitles.begin(), showTitles.end(), "登录成功"), showTitles.end());
    // The query page is fetched once from the default host, even though the configuration named
    // plan.test.
    EXPECT_EQ(w.web.requestsTo("http://" + w.deployment.defaultHost + "/yandrel_queryA.asp").size(), 1u);
    // wbCheck's last navigation is the booking system's booking index.
    EXPECT_EQ(w.web.navigationsOf(ViewId::wbCheck).back(), w.booking("/ManageSystem/air/BookIndex.asp"));
    // The fetched query page has become the local query page, in front.
    EXPECT_FALSE(s.QueryPagePending);
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    EXPECT_EQ(w.front().title(), "本地查询文件");
    const auto queryTitles = titlesLoadedIn(ViewId::wbQuery);
    EXPECT_NE(std::find(queryTitles.begin(), queryTitles.end(), "检测网络"), queryTitles.end());
    EXPECT_TRUE(w.shell.messages.empty());
}

TEST_F(LoginFlow, QueryPageAlwaysComesFromTheBuiltInHost)
{
    // The comparison sets Selected true for row 2 and false for every other row, so the backup
    // server becomes the selected login server.
    w.main.context().store.reference().execute("UPDATE LoginServer SET Selected = (Id = 2)");
    // The backup host answers the configuration and the login. The checks below show that the
    // query page still comes from the default host only.
    FakeWebService backup(w.web, w.deployment.backupHost, w.deployment);
    backup.config({"[Plan]", "A"});
    backup.acceptOnly("agent", "secret");
    {
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
    }
    w.start();
    login();
    EXPECT_EQ(w.main.state().ServiceHost, w.deployment.backupHost);
    EXPECT_TRUE(w.main.state().LoggedIn);
    EXPECT_EQ(w.web.requestsTo("http://" + w.deployment.defaultHost + "/yandrel_queryA.asp").size(), 1u);
    EXPECT_TRUE(w.web.requestsTo(backup.url("/yandrel_queryA.asp")).empty());
}

TEST_F(LoginFlow, BookingLoginPageThreeTimesRetriesTwiceThenFails)
{
    startWith("A");
    // With every booking answer false, the flow runs three attempts: the first post, then two
    // retries, each after a logout request. It then gives up with one failure box.
    service.bookingAnswers({false});
    login();

    EXPECT_EQ(service.loginPosts().size(), 3u) << "the first attempt and two retries";
    EXPECT_EQ(w.web.requestsTo(service.url("/jpcxLogout.asp?User=agent&Pass=secret")).size(), 2u);
    std::vector<std::string> retries;
    // The retry pages shown in wbLogin carry the retry's number, 1 and then 2, in their body.
    for (const auto& load : w.web.loadsOf(ViewId::wbLogin))
        if (load.title == "重试登录")
            retries.push_back(load.body);
    ASSERT_EQ(retries.size(), 2u);
    EXPECT_NE(retries[0].find("网络忙，正在进行第1次重试登录..."), std::string::npos);
    EXPECT_NE(retries[1].find("网络忙，正在进行第2次重试登录..."), std::string::npos);

    ASSERT_EQ(w.shell.messages.size(), 1u);
    const auto& box = w.shell.messages[0];
    EXPECT_EQ(box.title, "登录失败！");
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(box.text,
              "无法正常登录服务器，您可能遇到以下的问题：\r\n\r\n1、服务器忙。\r\n \u3000您可以稍后再重新登录\r\n"
              "2、您没有打开浏览器的Cookie。\r\n \u3000打开IE浏览器,点击 工具--Internet选项--安全--"
              "自定义级别,将 允许使用存储在您计算机上的cookies 选项设为 启用,重新启动机器以后再试");
    // ErrTime is back at 0 after the failure, so the next login again gets its full two retries.
    EXPECT_EQ(w.main.state().ErrTime, 0);
    EXPECT_FALSE(w.main.state().LoggedIn);
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().locationURL(), service.url("/Yandrel_Info.htm"));

    // The next login counts afresh.
    service.bookingAnswers({false, true});
    login();
    EXPECT_TRUE(w.main.state().LoggedIn);
    EXPECT_EQ(w.main.state().ErrTime, 0);
    EXPECT_EQ(w.shell.messages.size(), 1u);
}

TEST_F(LoginFlow, RepeatedPageEventsChangeNothing)
{
    // Page events are delivered repeatedly. The counts below show that a repeated event starts no
    // extra post, box or view change.
    w.web.repeatEvents(2);
    startWith("A");
    service.bookingAnswers({false, true});
    login();
    EXPECT_EQ(service.loginPosts().size(), 2u);
    EXPECT_TRUE(w.main.state().LoggedIn);
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    EXPECT_EQ(w.front().title(), "本地查询文件");
    EXPECT_TRUE(w.shell.messages.empty());

    // Reset logs the agent out and shows its own message. The next login is refused with 8004,
    // which adds the second message.
    w.main.mReset_Click();
    w.web.settle();
    service.bookingAnswers({false});
    service.refuseWith("8004");
    login();
    EXPECT_EQ(w.shell.messageTexts(),
              (std::vector<std::string>{"程序已经重置！帐号的注销需要几秒钟，您可以稍后重新登录。",
                                        "帐号正在使用中！请稍后再试。"}));

    // The booking answers are still {false}, set before the reset, so this login fails after its
    // retries and adds the third box.
    service.acceptOnly("agent", "secret");
    login();
    EXPECT_EQ(w.shell.messages.size(), 3u) << "one failure box after two retries";
    EXPECT_EQ(w.shell.messages.back().title, "登录失败！");
}

TEST_F(LoginFlow, RefusalsTellTheAgent)
{
    struct Case {
        std::string code;
        std::string message;
        bool accountDialog;
    };
    // Every code except 8004 also opens the account dialog so the agent can correct the account;
    // 8004 only asks to try later.
    const Case cases[] = {
        {"8001", "您设置的帐号不是有效帐号，请重新设定！", true},
        {"8002", "您设置的帐号密码错误，请重新设定！", true},
        {"8003", "您设置的帐号尚未生效，请重新设定！或等待管理员的确认。", true},
        {"8004", "帐号正在使用中！请稍后再试。", false},
        {"8005", "您设置的帐号已经过期，请重新设定！", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FakeWebMainWindow w;
        FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
        service.config({"[Plan]", "A"});
        service.refuseWith(c.code);
        {
            Database db = w.main.context().store.service();
            tables::saveFirstAccount(db, {"agent", "secret"});
        }
        w.start();
        w.main.mlogin_Click();
        w.web.settle();
        EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(w.shell.isOpen(WindowId::frmLogin), c.accountDialog);
        // Whatever the code, wbLogin ends at the information page.
        EXPECT_EQ(w.web.fake(ViewId::wbLogin).locationURL(), service.url("/Yandrel_Info.htm"));
        EXPECT_FALSE(w.main.state().LoggedIn);
    }
}

TEST_F(LoginFlow, RefusalAddressMustMatchWhole)
{
    startWith("A");
    // Each address differs from the refusal address only by an extra parameter, or by letter case
    // in the path or the parameter name. None of them may count as a refusal.
    for (const std::string& near :
         std::vector<std::string>{service.url("/Msg.asp?Code=8002&x=1"), service.url("/msg.asp?Code=8002"),
                                  service.url("/Msg.asp?code=8002")}) {
        w.web.page(near, "提示信息");
        // The login check is redirected to the near address, so the flow sees it where a refusal
        // would arrive.
        w.web.redirect(service.url("/chkLogin.asp"), near);
        login();
    }
    EXPECT_TRUE(w.shell.messages.empty());
}

TEST_F(LoginFlow, PlanBEntersWithoutTheBookingSystem)
{
    startWith("B");
    login();
    EXPECT_TRUE(w.main.state().LoggedIn);
    EXPECT_TRUE(w.shell.menus[MenuId::mReQuery]);
    // Plan B puts its own query view in front and never requests the booking index.
    EXPECT_EQ(w.web.front(), ViewId::WBQueryB);
    EXPECT_EQ(w.front().locationURL(), "http://plan.test/yandrel_queryb.asp");
    EXPECT_TRUE(w.web.requestsTo(w.booking("/ManageSystem/air/BookIndex.asp")).empty());
}

// Plan C leaves wbTemp in front with the waiting page and sets HomeEntryPending. Meanwhile plan
// C's home page loads into WbQueryC through Navigate2, without WbQueryC coming first in the view
// stack.
TEST(LoginFlowPlanC, EntersThroughTheWaitingPage)
{
    FakeWebMainWindow w;
    FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
    service.config({"[Plan]", "C"});
    w.web.page(w.deployment.planCHome, "查询C");
    {
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
    }
    w.start();
    w.main.mlogin_Click();
    w.web.settle();

    const SessionState& s = w.main.state();
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_TRUE(s.HomeEntryPending);
    EXPECT_TRUE(w.shell.menus[MenuId::mReQuery]);
    EXPECT_EQ(w.web.front(), ViewId::wbTemp);
    EXPECT_EQ(w.front().title(), "正在查询中");
    EXPECT_NE(w.web.stack().front(), ViewId::WbQueryC);
    const auto& navigations = w.web.navigations();
    EXPECT_TRUE(std::any_of(navigations.begin(), navigations.end(), [&](const FakeWebNavigation& n) {
        return n.view == ViewId::WbQueryC && n.kind == FakeWebNavigation::Kind::Navigate2 &&
               n.url == w.deployment.planCHome;
    }));
    EXPECT_EQ(w.web.fake(ViewId::WbQueryC).locationURL(), w.deployment.planCHome);
    EXPECT_TRUE(w.web.requestsTo(w.booking("/ManageSystem/air/BookIndex.asp")).empty());
}

TEST_F(LoginFlow, LoginWhileLoggedInOnlyTellsSo)
{
    startWith("A");
    login();
    // A second login while logged in posts nothing and only shows the one message.
    login();
    EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"您现在已经正常登录！"});
    EXPECT_EQ(service.loginPosts().size(), 1u);
}

TEST_F(LoginFlow, LoginBeforeTheConfigurationStopsAtTheAcceptedPage)
{
    {
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
    }
    w.start(); // no configuration reply
    login();
    // Before any configuration the login stops at the accepted page, not logged in and without
    // asking the booking system. A second login posts again and shows no box.
    EXPECT_EQ(w.web.fake(ViewId::wbLogin).title(), std::string(kLoginAcceptedTitle));
    EXPECT_FALSE(w.main.state().LoggedIn);
    EXPECT_TRUE(w.web.requestsTo(w.booking("/ManageSystem/air/BookIndex.asp")).empty());
    login();
    EXPECT_EQ(service.loginPosts().size(), 2u);
    EXPECT_TRUE(w.shell.messages.empty());
}

TEST_F(LoginFlow, EmptyUserAsksForAnAccount)
{
    // An empty user stops before any post: the agent is asked for an account and the account
    // dialog opens.
    startWith("A", "", "");
    login();
    EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"请设定登录帐号！"});
    EXPECT_TRUE(w.shell.isOpen(WindowId::frmLogin));
    EXPECT_TRUE(service.loginPosts().empty());
}

TEST_F(LoginFlow, EmptyPasswordIsPostedUnchanged)
{
    // An empty password alone does not stop the login; it is posted as an empty field.
    startWith("A", "agent", "");
    login();
    ASSERT_EQ(service.loginPosts().size(), 1u);
    EXPECT_EQ(service.loginPosts()[0].fields.at("txtpass"), "");
    EXPECT_TRUE(w.main.state().LoggedIn);
}

TEST_F(LoginFlow, AccountWithQuotesAndMarkupIsPostedAndLoggedOutExactly)
{
    // The account holds quotes, a blank, markup, an entity and a non-ASCII character.
    const std::string user = "o'neil 李";
    const std::string pass = "p'a\"ss<b>&amp;";
    startWith("A", user, pass);
    service.bookingAnswers({false, true});
    login();

    const auto posts = service.loginPosts();
    ASSERT_EQ(posts.size(), 2u) << "the logout page was recognised and the login started again";
    for (const auto& post : posts) {
        EXPECT_EQ(post.fields.at("txtuser"), user);
        EXPECT_EQ(post.fields.at("txtpass"), pass);
    }
    const auto logout = w.web.navigationsOf(ViewId::wbTemp);
    // The logout address percent-encodes each byte of the account as %xx, while the posts carry
    // the text as typed. The address must appear among wbTemp's navigations.
    EXPECT_NE(std::find(logout.begin(), logout.end(),
                        service.url("/jpcxLogout.asp?User=o%27neil%20%C0%EE&Pass=p%27a%22ss%3Cb%3E%26amp%3B")),
              logout.end());
    EXPECT_TRUE(w.main.state().LoggedIn);
}

// The logout address is written encoded; a view may report it in its display form (a blank
// and a UTF-8 character decoded). Either way the retry goes on to the next login.
TEST(LoginFlowAddresses, AccountWithABlankAndAChineseCharacterRetriesTwiceThenQueries)
{
    // Each form runs in a fresh window; either way the logout page must be recognised.
    for (const bool display : {false, true}) {
        SCOPED_TRACE(display ? "display form" : "encoded form");
        FakeWebMainWindow w;
        w.web.reportDisplayAddresses(display);
        FakeWebService service(w.web, w.deployment.defaultHost, w.deployment);
        service.config({"[Plan]", "A"});
        const std::string user = "agent one";
        const std::string pass = "模"; // GB18030 C4 A3: valid UTF-8 bytes too
        service.acceptOnly(user, pass);
        service.logoutFor(user, pass);
        // Two false answers and then true give two retries and then success.
        service.bookingAnswers({false, false, true});
        {
            Database db = w.main.context().store.service();
            tables::saveFirstAccount(db, {user, pass});
        }
        w.start();
        w.main.mlogin_Click();
        w.web.settle();

        EXPECT_EQ(service.loginPosts().size(), 3u) << "the first attempt and two retries";
        // Both logout requests went to the encoded address, whichever form the view reported.
        EXPECT_EQ(w.web.requestsTo(service.url("/jpcxLogout.asp?User=agent%20one&Pass=%C4%A3")).size(), 2u);
        EXPECT_TRUE(w.main.state().LoggedIn);
        EXPECT_EQ(w.front().title(), "本地查询文件");
        EXPECT_TRUE(w.shell.messages.empty());
    }
}

// Chromium reports the host in lower case and without the port 80; the program's own
// addresses keep the login server as it was written.
TEST(LoginFlowAddresses, LoginServerWrittenWithCapitalsOrThePort80)
{
    // Each host is stored as login server 1 exactly as written, and the fake service answers under
    // that same spelling.
    for (const std::string host : {"LocalHost:8080", "Www.Yandrel.Example:80"}) {
        SCOPED_TRACE(host);
        {
            FakeWebMainWindow w;
            w.main.context().store.reference().execute("UPDATE LoginServer SET LoginServer = ? WHERE Id = 1", {host});
            FakeWebService service(w.web, host, w.deployment);
            service.config({"[AgentID]", "A-17", "[Plan]", "A"});
            service.acceptOnly("agent", "secret");
            service.logoutFor("agent", "secret");
            service.bookingAnswers({false, true});
            {
                Database db = w.main.context().store.service();
                tables::saveFirstAccount(db, {"agent", "secret"});
            }
            w.start();
            // The session keeps the host as stored, with its capitals or port 80.
            EXPECT_EQ(w.main.state().ServiceHost, host);
            EXPECT_EQ(w.main.state().AgentID, "A-17") << "the configuration reply was recognised";
            w.main.mlogin_Click();
            w.web.settle();
            // The second post shows that the logout page was recognised under the host as written.
            EXPECT_EQ(service.loginPosts().size(), 2u) << "the logout page was recognised";
            EXPECT_TRUE(w.main.state().LoggedIn);
        }
        {
            // The second block checks that a refusal, too, is recognised under the same host.
            FakeWebMainWindow w;
            w.main.context().store.reference().execute("UPDATE LoginServer SET LoginServer = ? WHERE Id = 1", {host});
            FakeWebService service(w.web, host, w.deployment);
            service.config({"[Plan]", "A"});
            service.refuseWith("8005");
            {
                Database db = w.main.context().store.service();
                tables::saveFirstAccount(db, {"agent", "secret"});
            }
            w.start();
            w.main.mlogin_Click();
            w.web.settle();
            EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"您设置的帐号已经过期，请重新设定！"});
        }
    }
}

// The boxes do not hold the program: a navigation asked for before a box starts at once, ticks
// and page events run while it is up, and what follows the box waits for OK.
class HeldBoxFlow : public LoginFlow {
protected:
    // Both timers tick, as often as it takes the keep-alive to fire once, and the views load.
    void ticksAndLoads()
    {
        // Forty rounds. Timer1 ticks only while enabled and tmrRefresh ticks every round; the
        // views load once at the end.
        for (int i = 0; i < 40; ++i) {
            if (w.shell.timers[TimerId::Timer1].enabled)
                w.main.Timer1_Timer();
            w.main.tmrRefresh_Timer();
        }
        w.web.settle();
    }
};

TEST_F(HeldBoxFlow, RefusalShowsTheInformationPageBeforeOkAndTheAccountDialogAfter)
{
    // Each box stays up until pressOk, so the test sees what runs between showing it and OK.
    w.shell.holdBoxes = true;
    service.config({"[Plan]", "A"});
    service.refuseWith("8005");
    {
        Database db = w.main.context().store.service();
        tables::saveFirstAccount(db, {"agent", "secret"});
    }
    w.start();
    login();

    ASSERT_EQ(w.shell.boxesUp(), 1u);
    EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"您设置的帐号已经过期，请重新设定！"});
    // The information page was requested before the box, and has already loaded in wbLogin.
    EXPECT_EQ(w.web.requestsTo(service.url("/Yandrel_Info.htm")).size(), 1u) << "requested while the box is up";
    EXPECT_EQ(w.web.fake(ViewId::wbLogin).locationURL(), service.url("/Yandrel_Info.htm"));
    EXPECT_FALSE(w.shell.isOpen(WindowId::frmLogin)) << "the account dialog follows the box";

    // Ticks and loads under the box change nothing: there is still one message and no login.
    ticksAndLoads();
    EXPECT_EQ(w.shell.messages.size(), 1u);
    EXPECT_FALSE(w.main.state().LoggedIn);

    // pressOk is true when a box was up. Closing it lets the account dialog open.
    ASSERT_TRUE(w.shell.pressOk());
    EXPECT_TRUE(w.shell.isOpen(WindowId::frmLogin));
    EXPECT_EQ(w.shell.boxesUp(), 0u);
}

TEST_F(HeldBoxFlow, FailureBoxLetsTicksAndOtherViewsGoOnAndShowsTheInformationPageAfterOk)
{
    startWith("A");
    service.bookingAnswers({false});
    w.shell.holdBoxes = true;
    login();

    ASSERT_EQ(w.shell.boxesUp(), 1u);
    EXPECT_EQ(w.shell.messages.back().title, "登录失败！");
    // Under the box: the reset's blank pages and the keep-alive complete in their views, and
    // the timers tick; none of it brings up another box or a page in front of the box's page.
    const ViewId frontUnderBox = w.web.front();
    ticksAndLoads();
    w.web.page(w.service("/elsewhere"), "别处");
    // Another view completes a page while the box is up.
    w.web.fake(ViewId::wbTemp).navigate(w.service("/elsewhere"));
    w.web.settle(); // a DocumentComplete of another view while the box is up
    EXPECT_EQ(w.shell.messages.size(), 1u);
    EXPECT_EQ(w.web.front(), frontUnderBox);
    EXPECT_FALSE(w.main.state().LoggedIn);
    EXPECT_FALSE(w.main.state().Querying);
    // Timer1 stays disabled for as long as the failure box is up.
    EXPECT_FALSE(w.shell.timers[TimerId::Timer1].enabled);

    // Only after OK does the information page come in front in wbLogin, with no further box.
    ASSERT_TRUE(w.shell.pressOk());
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().locationURL(), service.url("/Yandrel_Info.htm"));
    EXPECT_EQ(w.shell.messages.size(), 1u);
}

TEST_F(LoginFlow, ReQueryIsEnabledOnlyWhileLoggedIn)
{
    startWith("A");
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);
    login();
    EXPECT_TRUE(w.shell.menus[MenuId::mReQuery]);

    // Reset disables the re-query menu at once, before the views settle; the next login enables it
    // again.
    w.main.mReset_Click();
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);
    EXPECT_FALSE(w.main.state().LoggedIn);
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().locationURL(), service.url("/Yandrel_Info.htm"));

    login();
    EXPECT_TRUE(w.shell.menus[MenuId::mReQuery]);
}

} // namespace
} // namespace yandrel::testing
