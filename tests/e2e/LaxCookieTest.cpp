// A working session under plan A against a booking system that marks its session cookies
// SameSite=Lax, the state the engine gives a cookie without the attribute two minutes after it
// was set: every way the agent asks the booking system (an AV command, the timetable form, F8
// and another command) must still carry the session and be answered, never the login page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

constexpr auto kPageLimit = 60s;

class LaxCookieAgentDay : public SessionSuite {
protected:
    static void SetUpTestSuite()
    {
        start(SessionOptions{
            .agent = "plana", .account = "plana", .pass = "demo", .serviceArguments = {"--cookie-samesite", "lax"}});
    }

    void TearDown() override
    {
        if (session_) {
            // The booking system never sent its login page, so no failure box came up.
            EXPECT_TRUE(session().trace().since(0, "message").empty()) << session().report();
            EXPECT_TRUE(session().service().requests({"GET /ManageSystem/UserManage/login.asp"}).empty())
                << session().report();
        }
    }

    // Requests of the booking system's log that carried the booking session's cookie.
    static size_t withSession(const std::string& request)
    {
        return session().service().requests({request, "Cookie: ", "AMSSESSION="}).size();
    }

    static void bringQueryPage(const char* key)
    {
        session().pressOnMainWindow(key);
        ASSERT_TRUE(session().waitFor(kPageLimit, [](const ProgramTrace& t) {
            return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件";
        })) << session().report();
    }

    static void expectAnswer()
    {
        ASSERT_TRUE(session().waitFor(kPageLimit, [](const ProgramTrace& t) {
            return t.front() == "wbShow" && addressEndsWith(t.frontPage().url, "YD_UpdateFile.htm");
        })) << session().report();
        EXPECT_THAT(session().trace().frontPage().title, HasSubstr("航班查询结果显示"));
    }
};

TEST_F(LaxCookieAgentDay, AnAvCommandIsAnsweredWithTheSession)
{
    bringQueryPage("F2");
    session().typeIntoPage("PEKSHA/" + flightDate(5), true);
    expectAnswer();
    EXPECT_EQ(withSession("POST /ManageSystem/air/AvQuery.asp"), 1u) << session().report();
}

TEST_F(LaxCookieAgentDay, TheTimetableFormIsAnsweredWithTheSession)
{
    ProgramSession& s = session();
    bringQueryPage("F8");
    s.askTimetable("PEK", "SHA");

    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbShow" && addressEndsWith(t.frontPage().url, "YD_TimeTable.htm");
    })) << s.report();
    EXPECT_EQ(s.trace().frontPage().title, "航班时刻查询结果");
    EXPECT_EQ(withSession("GET /ManageSystem/air/timetable/hbresult.asp"), 1u) << s.report();
}

TEST_F(LaxCookieAgentDay, F8AndAnotherCommandAreAnsweredWithTheSession)
{
    bringQueryPage("F8");
    session().typeIntoPage("CANCTU/" + flightDate(6), true);
    expectAnswer();
    EXPECT_EQ(withSession("POST /ManageSystem/air/AvQuery.asp"), 3u) << session().report();
}

} // namespace
} // namespace yandrel::e2e
