// Accounts in trouble, on one run of the program under plan A: a refused account with the
// account dialog that follows, the agent's correction typed into that dialog, a booking system
// that refuses the session three times in a row, and an account that is in use elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/DatabaseRows.h"
#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPageLimit = 60s;

class AccountTrouble : public SessionSuite {
protected:
    // The stored password of "badpass" is wrong ("demo"); the service refuses it with 8002.
    static void SetUpTestSuite() { start(SessionOptions{.agent = "plana", .account = "badpass", .pass = "demo"}); }

    static std::vector<TraceEvent> messagesSince(size_t mark) { return session().trace().since(mark, "message"); }
    static bool windowShownSince(size_t mark, const std::string& name)
    {
        for (const TraceEvent& e : session().trace().since(mark, "window"))
            if (e.field(0) == "show" && e.field(1) == name)
                return true;
        return false;
    }
    static bool infoPageInFront(const ProgramTrace& t)
    {
        return t.front() == "wbLogin" && addressEndsWith(t.frontPage().url, "/Yandrel_Info.htm");
    }
    // The agent types an account into the open account dialog and confirms it.
    static void enterAccount(const std::string& user, const std::string& pass)
    {
        ASSERT_TRUE(session().focusWindow("登录")) << "the account dialog is not shown\n" << session().report();
        const size_t mark = session().trace().mark();
        session().agent().type(user);
        session().agent().key("Tab");
        session().agent().type(pass);
        session().agent().key("Return");
        ASSERT_TRUE(session().waitFor(30s, [&](const ProgramTrace& t) {
            for (const TraceEvent& e : t.since(mark, "window"))
                if (e.field(0) == "close" && e.field(1) == "frmLogin")
                    return true;
            return false;
        })) << session().report();
        const std::vector<Row> accounts = databaseRows(session().home() / "Yandrel.MDB", "SELECT * FROM Account");
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts[0].at("User"), user);
        EXPECT_EQ(accounts[0].at("Pass"), pass);
    }
};

TEST_F(AccountTrouble, ARefusedAccountShowsItsMessageThenTheAccountDialog)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");

    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace&) { return !messagesSince(mark).empty(); })) << s.report();
    EXPECT_EQ(messagesSince(mark).front().field(1), "您设置的帐号密码错误，请重新设定！");
    EXPECT_TRUE(s.dismissMessage()) << s.report();
    EXPECT_TRUE(s.waitFor(30s, [&](const ProgramTrace& t) {
        return windowShownSince(mark, "frmLogin") && infoPageInFront(t);
    })) << s.report();
}

TEST_F(AccountTrouble, TheAgentCorrectsTheAccountInTheDialog)
{
    // Follows the refusal: the account dialog is open.
    ASSERT_NO_FATAL_FAILURE(enterAccount("busy3", "demo"));
}

TEST_F(AccountTrouble, ABookingSessionLostThreeTimesGivesTwoRetriesThenTheFailureBox)
{
    // busy3's booking session fails three times running.
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");

    ASSERT_TRUE(s.waitFor(90s, [&](const ProgramTrace&) { return !messagesSince(mark).empty(); })) << s.report();
    const TraceEvent failure = messagesSince(mark).front();
    EXPECT_EQ(failure.field(0), "登录失败！");
    EXPECT_THAT(failure.field(1),
                ::testing::StartsWith("无法正常登录服务器，您可能遇到以下的问题：\r\n\r\n1、服务器忙。"));

    // Two retries, each putting the retry page in front and ending the service session first.
    // The page stays only until the logout is through and the login form replaces it, so
    // whether its title is ever reported is a matter of timing: the program's steps are checked.
    int retries = 0;
    const std::vector<TraceEvent> events = s.trace().events();
    for (size_t i = mark; i + 2 < events.size(); ++i)
        retries += events[i].kind == "navigate" && events[i].field(0) == "wbLogin" &&
                   addressEndsWith(events[i].field(1), "YD_Temp.htm") && events[i + 1].kind == "front" &&
                   events[i + 1].field(0) == "wbLogin" && events[i + 2].kind == "navigate" &&
                   events[i + 2].field(0) == "wbTemp" &&
                   events[i + 2].field(1).find("/jpcxLogout.asp?") != std::string::npos;
    EXPECT_EQ(retries, 2) << s.report();
    EXPECT_EQ(s.service().requests({"GET /jpcxLogout.asp", "User=busy3"}).size(), 2u);
    EXPECT_EQ(s.service().requests({"POST /chkLogin.asp", "txtuser=busy3"}).size(), 3u);
    EXPECT_EQ(s.service().requests({"GET /ManageSystem/UserManage/login.asp"}).size(), 3u) << s.report();

    EXPECT_TRUE(s.dismissMessage("登录失败！")) << s.report();
    EXPECT_TRUE(s.waitFor(30s, infoPageInFront)) << s.report();
}

TEST_F(AccountTrouble, AnAccountInUseIsRefusedWithoutTheDialog)
{
    ProgramSession& s = session();
    s.chooseMenuItem(2, 0); // 设置 > 帐号
    ASSERT_NO_FATAL_FAILURE(enterAccount("inuse", "demo"));

    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace&) { return !messagesSince(mark).empty(); })) << s.report();
    EXPECT_EQ(messagesSince(mark).front().field(1), "帐号正在使用中！请稍后再试。");
    EXPECT_TRUE(s.dismissMessage()) << s.report();
    EXPECT_TRUE(s.waitFor(30s, infoPageInFront)) << s.report();
    EXPECT_FALSE(windowShownSince(mark, "frmLogin"));
}

TEST_F(AccountTrouble, AnExpiredAccountSeesTheInformationPageBehindTheBoxThenTheDialog)
{
    ProgramSession& s = session();
    s.chooseMenuItem(2, 0); // 设置 > 帐号
    ASSERT_NO_FATAL_FAILURE(enterAccount("expired", "demo"));

    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace&) { return !messagesSince(mark).empty(); })) << s.report();
    EXPECT_EQ(messagesSince(mark).front().field(1), "您设置的帐号已经过期，请重新设定！");
    // The information page loads while the box is still up, and the dialog waits for OK.
    EXPECT_TRUE(s.waitFor(30s, [&](const ProgramTrace& t) {
        for (const TraceEvent& e : t.since(mark, "complete"))
            if (e.field(0) == "wbLogin" && addressEndsWith(e.field(1), "/Yandrel_Info.htm"))
                return true;
        return false;
    })) << s.report();
    EXPECT_FALSE(windowShownSince(mark, "frmLogin"));
    EXPECT_TRUE(s.dismissMessage()) << s.report();
    EXPECT_TRUE(s.waitFor(30s, [&](const ProgramTrace& t) {
        return windowShownSince(mark, "frmLogin") && infoPageInFront(t);
    })) << s.report();
}

} // namespace
} // namespace yandrel::e2e
