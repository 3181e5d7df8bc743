// An agent's working session under query plan A, on one run of the program: login with F2, an
// AV command answered by the booking system and cached, F8 back to the query page with the
// command filled in, the same query answered from the cache, and finally the online update
// that hands over to Nuvomend, which updates the folder and starts the program again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sys/wait.h>

#include "e2e/DatabaseRows.h"
#include "e2e/PageChecks.h"
#include "e2e/SessionSuite.h"
#include "e2e/UpdaterWindow.h"
#include "e2e/Waiting.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// A page round trip through the demo service under load.
constexpr auto kPageLimit = 60s;

class PlanAAgentDay : public SessionSuite {
protected:
    static void SetUpTestSuite()
    {
        updateFolder_ = newScratchFolder("update-files");
        std::ofstream(updateFolder_ / "e2e-notice.txt", std::ios::binary) << "release notice\r\n";
        start(SessionOptions{.agent = "plana",
                             .account = "plana",
                             .pass = "demo",
                             .serviceArguments = {"--update-dir", updateFolder_.string()}});
    }
    static void TearDownTestSuite()
    {
        SessionSuite::TearDownTestSuite();
        std::error_code ec;
        std::filesystem::remove_all(updateFolder_, ec);
    }

    static std::vector<Row> cacheRows()
    {
        return databaseRows(session().home() / "Yandrel.MDB", "SELECT * FROM AVCmdFiles ORDER BY rowid");
    }
    static std::vector<std::string> titlesSince(size_t mark, const std::string& view)
    {
        return session().trace().titlesSince(mark, view);
    }
    static size_t bookingQueries()
    {
        return session().service().requests({"POST /ManageSystem/air/AvQuery.asp"}).size();
    }

    static inline std::filesystem::path updateFolder_;
    // The command of the session's queries, e.g. "PEKSHA/15MAR/CA".
    static inline const std::string command_ = "PEKSHA/" + flightDate(7) + "/CA";
};

TEST_F(PlanAAgentDay, F2LogsInAndShowsTheLocalQueryPage)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F2");

    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件" &&
               addressEndsWith(t.frontPage().url, "YD_Query.htm");
    })) << s.report();
    // On the way the agent saw the network check, then the success page.
    EXPECT_THAT(titlesSince(mark, "wbQuery"), ::testing::Contains("检测网络"));
    EXPECT_THAT(titlesSince(mark, "wbShow"), ::testing::Contains("登录成功"));
    EXPECT_EQ(s.service().requests({"POST /chkLogin.asp", "txtuser=plana"}).size(), 1u) << s.report();
    EXPECT_FALSE(s.service().requests({"GET /ManageSystem/air/BookIndex.asp", "-> 200"}).empty()) << s.report();
    // The local query page points its images at the service.
    EXPECT_THAT(fileBytes(findIgnoringCase(s.home(), "YD_Query.htm")),
                HasSubstr("http://" + s.service().host("service") + "/images/"));
}

TEST_F(PlanAAgentDay, AnAvCommandShowsTheConvertedAnswerAndCachesIt)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.typeIntoPage(command_, true);

    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbShow" && addressEndsWith(t.frontPage().url, "YD_UpdateFile.htm");
    })) << s.report();
    EXPECT_THAT(titlesSince(mark, "wbShow"), ::testing::Contains("正在查询中")) << "the waiting page";
    EXPECT_THAT(s.trace().frontPage().title, HasSubstr("航班查询结果显示"));
    EXPECT_EQ(bookingQueries(), 1u);

    const std::vector<Row> rows = cacheRows();
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows[0];
    EXPECT_EQ(row.at("AVCmd"), command_);
    // The page's own copy of the command, in its canonical spelling with the year.
    EXPECT_TRUE(std::regex_match(row.at("AVCmdCopy"), std::regex("PEKSHA/" + flightDate(7) + "[0-9]{2}/CA")))
        << row.at("AVCmdCopy");
    EXPECT_EQ(row.at("RetDate"), "");
    EXPECT_EQ(row.at("QueryTime"), "1");
    EXPECT_EQ(row.at("IsNew"), "1");
    EXPECT_TRUE(std::regex_match(row.at("FileName"), std::regex("[0-9]{14}"))) << row.at("FileName");

    // The cached answer is the converted page, in the Update folder under the row's name.
    const std::filesystem::path update = findIgnoringCase(s.home(), "Update");
    ASSERT_FALSE(update.empty());
    const std::string cached = fileBytes(update / (row.at("FileName") + ".htm"));
    EXPECT_EQ(cached, fileBytes(findIgnoringCase(s.home(), "YD_UpdateFile.htm")));
    // Flights of the airline asked for, each class with its discount ("折" in GBK).
    EXPECT_TRUE(std::regex_search(cached, std::regex("<TD>CA[0-9]{4}</TD>")));
    EXPECT_THAT(cached, HasSubstr("\xd5\xdb"));
}

TEST_F(PlanAAgentDay, F8BringsTheQueryPageBackWithTheCommandFilledIn)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.pressOnMainWindow("F8");

    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
        return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件" && !t.since(mark, "field").empty();
    })) << s.report();
    bool refilled = false;
    for (const TraceEvent& e : s.trace().since(mark, "field"))
        refilled = refilled || (e.field(0) == "wbQuery" && e.field(1) == "AVCmd" && e.field(2) == command_);
    EXPECT_TRUE(refilled) << s.report();
}

TEST_F(PlanAAgentDay, TheSameCommandAgainIsAnsweredFromTheCacheAfterTheWait)
{
    // Follows the F8 step: the query page holds the last command; the agent submits it as it is.
    ProgramSession& s = session();
    const std::vector<Row> before = cacheRows();
    ASSERT_EQ(before.size(), 1u);
    const size_t mark = s.trace().mark();
    s.typeIntoPage("", true);

    const std::string cachedName = before[0].at("FileName") + ".htm";
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
        return t.front() == "wbShow" && addressEndsWith(t.frontPage().url, cachedName);
    })) << s.report();
    EXPECT_THAT(titlesSince(mark, "wbShow"), ::testing::Contains("正在查询中")) << "the waiting page came first";
    EXPECT_EQ(bookingQueries(), 1u) << "the booking system was not asked again";

    const std::vector<Row> after = cacheRows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].at("QueryTime"), "2");
    EXPECT_EQ(after[0].at("UpdateTime"), before[0].at("UpdateTime"));
    EXPECT_EQ(after[0].at("FileName"), before[0].at("FileName"));
}

TEST_F(PlanAAgentDay, AnotherSpellingOfTheSameQueryIsAnsweredFromTheSameCacheRow)
{
    // The query page keeps a canonical copy of the command; "av peksha ..." in lower case and
    // with the "av" prefix names the same query.
    ProgramSession& s = session();
    s.pressOnMainWindow("F8");
    ASSERT_TRUE(s.waitFor(kPageLimit, [](const ProgramTrace& t) {
        return t.front() == "wbQuery" && t.frontPage().title == "本地查询文件";
    })) << s.report();
    const std::vector<Row> before = cacheRows();
    ASSERT_EQ(before.size(), 1u);

    std::string spelling = "av " + command_;
    std::transform(spelling.begin(), spelling.end(), spelling.begin(), [](unsigned char c) { return std::tolower(c); });
    s.typeIntoPage(spelling, true);
    const std::string cachedName = before[0].at("FileName") + ".htm";
    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) {
        return t.front() == "wbShow" && addressEndsWith(t.frontPage().url, cachedName);
    })) << s.report();
    EXPECT_EQ(bookingQueries(), 1u);
    const std::vector<Row> after = cacheRows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].at("QueryTime"), "3");
}

TEST_F(PlanAAgentDay, OnlineUpdateHandsOverToNuvomendWhichUpdatesTheProgramFolder)
{
    ProgramSession& s = session();
    const size_t mark = s.trace().mark();
    s.chooseMenuItem(3, 0); // 帮助 > 在线升级

    ASSERT_TRUE(s.waitFor(kPageLimit, [&](const ProgramTrace& t) { return !t.since(mark, "start").empty(); }))
        << s.report();
    const TraceEvent started = s.trace().since(mark, "start").front();
    EXPECT_EQ(started.field(0), "started");
    EXPECT_EQ(std::filesystem::path(started.field(1)).filename(), "nuvomend");
    EXPECT_EQ(started.field(2), "http://" + s.service().host("service") + "/update_agent.asp");
    EXPECT_EQ(started.field(3), "yandrel");
    // The program closes, the ordinary way, so that its files can be replaced.
    ASSERT_TRUE(eventually(60s, [&] { return !s.programRunning(); }));
    EXPECT_TRUE(WIFEXITED(s.programExitStatus()) && WEXITSTATUS(s.programExitStatus()) == 0) << s.programExitStatus();

    UpdaterWindow updater(s.agent(), s.home() / "nuvomend");
    ASSERT_TRUE(updater.found()) << "Nuvomend's window did not show";
    updater.download();
    const std::filesystem::path update = findIgnoringCase(s.home(), "Update");
    for (const char* name : {"AutoSubmitAms.htm", "ReadMe.txt", "e2e-notice.txt"})
        EXPECT_TRUE(eventually(60s, [&] { return !findIgnoringCase(update, name).empty(); })) << name;
    ASSERT_TRUE(updater.dismissMessage()) << "成功下载！";

    updater.update();
    EXPECT_TRUE(eventually(60s, [&] { return !findIgnoringCase(s.home(), "e2e-notice.txt").empty(); }));
    EXPECT_EQ(fileBytes(s.home() / "e2e-notice.txt"), "release notice\r\n");
    EXPECT_EQ(fileBytes(s.home() / "ReadMe.txt"), fileBytes(update / "ReadMe.txt"));
    EXPECT_THAT(fileBytes(s.home() / "AutoSubmitAms.htm"), HasSubstr(s.service().host("booking")));
    EXPECT_TRUE(updater.dismissMessage()) << "成功更新到最新版本！";

    // Closing the updater starts the program again from the folder; it comes up as before.
    const size_t restart = s.trace().mark();
    updater.close();
    EXPECT_TRUE(eventually(60s, [&] { return !updater.running(); }));
    EXPECT_TRUE(s.waitFor(120s, [&](const ProgramTrace& t) {
        for (const PageSeen& page : t.pagesSince(restart, "wbLogin"))
            if (addressEndsWith(page.url, "/index.asp"))
                return t.front() == "wbLogin";
        return false;
    })) << s.report();
}

} // namespace
} // namespace yandrel::e2e
