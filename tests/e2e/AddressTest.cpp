// Addresses as the real browser reports them: an account whose name holds a blank and a
// Chinese character (its logout address is written percent-encoded in GBK), and a login server
// written with capitals, which the browser reports in lower case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPageLimit = 90s;

bool localQueryPageInFront(const ProgramTrace& t)
{
    return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件" &&
           addressEndsWith(t.frontPage().url, "YD_Query.htm");
}

class AccountAddresses : public SessionSuite {
protected:
    // "agent 模": the booking session fails twice, the second retry gets through.
    static void SetUpTestSuite() { start(SessionOptions{.agent = "plana", .account = "agent 模", .pass = "demo"}); }
};

TEST_F(AccountAddresses, ABlankAndAChineseCharacterRetryTwiceThenReachTheQueryPage)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");

    ASSERT_TRUE(s.waitFor(kPageLimit, localQueryPageInFront)) << s.report();
    EXPECT_TRUE(s.trace().since(mark, "message").empty()) << s.report();
    // The logout address (GBK, percent-encoded) was recognised both times it loaded: each
    // time the login started again.
    EXPECT_EQ(s.service().requests({"GET /jpcxLogout.asp", "User=agent 模"}).size(), 2u) << s.report();
    EXPECT_EQ(s.service().requests({"POST /chkLogin.asp"}).size(), 3u) << s.report();
}

class CapitalHostAddresses : public SessionSuite {
protected:
    static void SetUpTestSuite()
    {
        SessionOptions options{.agent = "plana", .account = "plana", .pass = "demo"};
        options.hostsInCapitals = true;
        start(options); // returns once the configuration reply was recognised: the home page is in front
    }
};

TEST_F(CapitalHostAddresses, F2LogsInAndShowsTheLocalQueryPage)
{
    ProgramSession& s = session();
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, localQueryPageInFront)) << s.report();
    EXPECT_THAT(s.trace().frontPage().url, ::testing::Not(::testing::HasSubstr("LocalHost")));
}

} // namespace
} // namespace yandrel::e2e
