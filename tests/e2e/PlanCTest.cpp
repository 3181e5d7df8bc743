// An agent's working session under query plan C, on one run of the program: login through the
// partner site's home page, a query whose answer is filtered into a local page, the way back
// after the partner site has ended the session (the demo ends it after one answer), and a
// reset with F1 followed by a new login.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kPageLimit = 60s;

class PlanCAgentDay : public SessionSuite {
protected:
    static void SetUpTestSuite()
    {
        start(SessionOptions{
            .agent = "planc", .account = "planc", .pass = "demo", .serviceArguments = {"--planc-answers", "1"}});
    }

    static bool queryPageInFront(const ProgramTrace& t)
    {
        return t.front() == "WbQueryC" && t.frontPage().title == "恒岚软件方案C";
    }
    static bool answerInFront(const ProgramTrace& t)
    {
        return t.front() == "WBShowC" && addressEndsWith(t.frontPage().url, "regexp_result.htm");
    }
    static long shownSince(size_t mark, const std::string& view, const std::string& title)
    {
        const std::vector<std::string> titles = session().trace().titlesSince(mark, view);
        return std::count(titles.begin(), titles.end(), title);
    }

    static inline const std::string command_ = "CANPEK/" + flightDate(5);
};

TEST_F(PlanCAgentDay, F2EntersTheQueryPageThroughThePartnerHomePage)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");

    ASSERT_TRUE(s.waitFor(kPageLimit, queryPageInFront)) << s.report();
    EXPECT_GE(shownSince(mark, "wbTemp", "正在查询中"), 1) << "the waiting page while the home page loads";
    EXPECT_EQ(shownSince(mark, "WbQueryC", "darereruvi"), 1) << s.report();
    EXPECT_TRUE(addressEndsWith(s.trace().frontPage().url, "/yandrel_queryc_new.asp"));
    // Plan C does not consult the booking system.
    EXPECT_TRUE(s.service().requests({"/ManageSystem/air/BookIndex.asp"}).empty());
}

TEST_F(PlanCAgentDay, AQueryShowsThePartnersAnswerFiltered)
{
    ProgramSession& s = session();
    s.typeIntoPage(command_, true);

    ASSERT_TRUE(s.waitFor(kPageLimit, answerInFront)) << s.report();
    EXPECT_EQ(s.service().requests({"POST /b2c/AvSearch.asp"}).size(), 1u);
    const std::string page = fileBytes(findIgnoringCase(s.home(), "regexp_result.htm"));
    // The partner's forms and buttons are gone, the class cells carry the discounts, and a
    // right click tells the agent to use F8.
    EXPECT_THAT(page, Not(HasSubstr("<FORM")));
    EXPECT_THAT(page, Not(HasSubstr("<form")));
    EXPECT_THAT(page, HasSubstr("\xd5\xdb")) << "折 (GBK) after the discount texts";
    EXPECT_THAT(page, HasSubstr("alert("));
}

TEST_F(PlanCAgentDay, AfterThePartnerEndsTheSessionTheAgentIsLedBackToTheQueryPage)
{
    // The demo partner site answers one query per session; the second finds it ended.
    ProgramSession& s = session();
    s.pressOnMainWindow("F8");
    ASSERT_TRUE(s.waitFor(kPageLimit, queryPageInFront)) << s.report();

    size_t mark = s.trace().mark();
    s.typeIntoPage(command_, true);
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
        return shownSince(mark, "WbQueryC", "darereruvi") >= 1 && queryPageInFront(t);
    })) << s.report();

    // The home page opened a fresh session, which answers again.
    mark = s.trace().mark();
    s.typeIntoPage(command_, true);
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
        return !t.pagesSince(mark, "WBShowC").empty() && answerInFront(t);
    })) << s.report();
    EXPECT_EQ(s.service().requests({"POST /b2c/AvSearch.asp"}).size(), 3u) << s.report();
}

TEST_F(PlanCAgentDay, F1ResetsTheSessionSoThatF8DoesNothingUntilF2LogsInAgain)
{
    ProgramSession& s = session();
    size_t mark = s.trace().mark();
    s.pressOnMainWindow("F1");
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) { return !t.since(mark, "message").empty(); }))
        << s.report();
    EXPECT_EQ(s.trace().since(mark, "message").front().field(1),
              "程序已经重置！帐号的注销需要几秒钟，您可以稍后重新登录。");
    ASSERT_TRUE(s.dismissMessage()) << s.report();
    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbLogin" && addressEndsWith(t.frontPage().url, "/Yandrel_Info.htm");
    })) << s.report();

    // Keys are handled in order: had F8 done anything, its navigation would come before the
    // login form that F2 posts.
    mark = s.trace().mark();
    s.pressOnMainWindow("F8");
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, queryPageInFront)) << s.report();
    const std::vector<TraceEvent> navigations = s.trace().since(mark, "navigate");
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.front().field(0), "wbLogin") << s.report();
    EXPECT_TRUE(addressEndsWith(navigations.front().field(1), "YD_Temp.htm"));
}

} // namespace
} // namespace yandrel::e2e
