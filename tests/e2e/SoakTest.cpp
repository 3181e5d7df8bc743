// A morning at the counter under plan A with session cookies that carry no SameSite attribute,
// as an old booking system sends them: the engine treats such a cookie as Lax and, two minutes
// after it was set, stops sending it with a POST a local page starts. A query every minute for
// sixteen minutes, past the first load of the keep-alive page, must each be answered by the
// booking system with the session. Long: label "soak", not part of the everyday test run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPageLimit = 60s;

class SoakDay : public SessionSuite {
protected:
    static void SetUpTestSuite() { start(SessionOptions{.agent = "plana", .account = "plana", .pass = "demo"}); }
};

TEST_F(SoakDay, QueriesAllMorning)
{
    ProgramSession& s = session();
    const auto frontIsQueryPage = [](const ProgramTrace& t) {
        return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件";
    };
    s.pressOnMainWindow("F2");
    ASSERT_TRUE(s.waitFor(kPageLimit, frontIsQueryPage)) << s.report();
    const auto login = std::chrono::steady_clock::now();

    // Sixteen different queries, so that none is answered from the cache.
    const char* routes[] = {"PEKSHA", "CANCTU", "PEKCAN", "SHAPEK"};
    for (int minute = 0; minute <= 16; ++minute) {
        std::this_thread::sleep_until(login + std::chrono::minutes(minute));
        const std::string command = std::string(routes[minute % 4]) + "/" + flightDate(1 + 7 * (minute / 4));
        if (minute > 0) {
            s.pressOnMainWindow("F8");
            ASSERT_TRUE(s.waitFor(kPageLimit, frontIsQueryPage)) << "minute " << minute << "\n" << s.report();
        }
        s.typeIntoPage(command, true);
        ASSERT_TRUE(s.waitFor(kPageLimit,
                              [](const ProgramTrace& t) {
                                  return t.front() == "wbShow" &&
                                         addressEndsWith(t.frontPage().url, "YD_UpdateFile.htm");
                              }))
            << "minute " << minute << ", " << command << "\n"
            << s.report();
        EXPECT_EQ(s.service().requests({"POST /ManageSystem/air/AvQuery.asp", "AMSSESSION="}).size(),
                  static_cast<size_t>(minute + 1))
            << "minute " << minute << "\n"
            << s.report();
        ASSERT_TRUE(s.trace().since(0, "message").empty()) << "minute " << minute << "\n" << s.report();
    }
    // The keep-alive page was loaded and its request carried the session too.
    bool keptAlive = false;
    for (const TraceEvent& e : s.trace().since(0, "navigate"))
        keptAlive = keptAlive || (e.field(0) == "WbRefresh" && addressEndsWith(e.field(1), "AutoSubmitAms.htm"));
    EXPECT_TRUE(keptAlive) << s.report();
    EXPECT_FALSE(s.service().requests({"GET /ManageSystem/air/BookIndex.asp", "AMSSESSION=", "-> 200"}).empty());
    EXPECT_TRUE(s.service().requests({"GET /ManageSystem/UserManage/login.asp"}).empty()) << s.report();
}

} // namespace
} // namespace yandrel::e2e
