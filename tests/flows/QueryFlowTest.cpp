/*
 * Tests the query path once the agent is logged in. The agent fills the local query page, the
 * booking system's answer is converted and shown in wbShow, and it is cached as a row of
 * AVCmdFiles plus a copy in the Update folder. A repeat while the row is fresh is served from that
 * copy, after a waiting page and a Timer1 tick. The QueryFlow fixture sets up the service, a plan
 * A form that posts to the booking system, and the pages the booking system may answer with;
 * `answer` picks one per query. Further tests cover unsaved and uncached answers, a lost booking
 * session, and plans B and C.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/Tables.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// A row of the result cache as the agent's commands leave it.
struct StoredRow {
    // The columns as stored; rows() fills them in this order.
    std::string avCmd, retDate, avCmdCopy, fileName, updateTime, lastQueryTime;
    // Counts every ask of the command, from the cache or not.
    int queryTime = 0;
    int isNew = 0;
};

// The service, its plan A query page and the booking system's answers, with the agent logged
// in under `plan` and, for plan A, the local query page in front.
class QueryFlow : public ::testing::Test {
protected:
    void startWith(const std::string& plan)
    {
        {
            Database db = w.main.context().store.service();
            tables::saveFirstAccount(db, {"agent", "secret"});
        }
        service.acceptOnly("agent", "secret");
        service.config({"[ServerSelect]", "plan.test", "[Plan]", plan});
        w.web.page(service.url(""), "首页");
        // The form carries AVCmd, DepCity1 and RetDate, with hidden copies. Its logo has a
        // relative src, which the local copy must point at the default host.
        w.web.html("http://" + w.deployment.defaultHost + "/yandrel_queryA.asp",
                   "<html><head><title>查询</title></head><body><img src=\"images/logo.gif\">"
                   "<form name=frmAV method=post action=\"" +
                       w.booking("/ManageSystem/air/AvQuery.asp") +
                       "\">"
                       "<input name=AVCmd value=\"\"><input name=DepCity1 value=\"\"><input name=RetDate value=\"\">"
                       "<input type=hidden name=AVCmdCopy value=\"\"><input type=hidden name=RetDateCopy value=\"\">"
                       "</form></body></html>");
        // What the booking system answers a query decides the test: set `answer`.
        w.web.route(w.booking("/ManageSystem/air/AvQuery.asp"), [this](const FakeWebRequest&) { return answer; });
        w.web.page(kResult, w.deployment.bookingDomain + " 航班结果显示",
                   "<TABLE width=1172>\r\n<TR>\r\n<TD>北京-上海</TD></TR></TABLE>");
        w.web.page(kTimeTable, w.deployment.bookingDomain + " || 机票服务",
                   "<A href=\"hbresultweek.asp\">周</A><A href=\"javascript:history.go(-1)\">返回</A>");
        w.web.page(kOther, "系统提示", "<P>请稍后再试</P>");
        // A lost session is a redirect to the booking system's login page.
        w.web.redirect(kLost, w.booking("/ManageSystem/UserManage/login.asp"));
        w.web.page(w.booking("/ManageSystem/UserManage/login.asp"), "登录");
        w.start();
        w.main.mlogin_Click();
        w.web.settle();
        // A failed ASSERT here returns only from startWith; the calling test still goes on.
        ASSERT_TRUE(w.main.state().LoggedIn);
    }

    // The agent types into the local query page and submits it.
    void ask(const std::string& avCmd, const std::string& retDate = "", const std::string& copy = "auto",
             const std::string& depCity = "")
    {
        FakeWebView& query = w.web.fake(ViewId::wbQuery);
        ASSERT_EQ(query.title(), "本地查询文件");
        query.setFieldValue("AVCmd", avCmd);
        query.setFieldValue("DepCity1", depCity);
        query.setFieldValue("RetDate", retDate);
        // "auto" makes the copy "COPY " plus the command; any other text, empty included, is used
        // as given.
        query.setFieldValue("AVCmdCopy", copy == "auto" ? "COPY " + avCmd : copy);
        query.setFieldValue("RetDateCopy", retDate);
        query.submit();
    }

    // Lets the pages load; a cached answer also needs Timer1's tick.
    void settle()
    {
        w.web.settle();
        // Timer1 still being enabled after the loads means a cached answer is waiting. The waiting
        // page must be in front, and one tick shows the answer.
        if (w.shell.timers[TimerId::Timer1].enabled) {
            EXPECT_EQ(w.front().title(), "正在查询中") << "the waiting page stands while the timer runs";
            w.main.Timer1_Timer();
            w.web.settle();
        }
    }

    // A query answered by the booking system, F8, and the same query a minute later: the
    // cached answer's wait begins (its blank page still loading).
    void askTwiceAMinuteApart()
    {
        // The second ask is not settled, so the cached answer's blank page is still loading when
        // this returns.
        startWith("A");
        ask("AV PEKSHA/12DEC");
        settle();
        w.main.mReQuery_Click();
        w.web.settle();
        w.clock.advance(minutes(1));
        ask("AV PEKSHA/12DEC");
    }

    std::vector<StoredRow> rows()
    {
        Database db = w.main.context().store.service();
        std::vector<StoredRow> result;
        // Ordered by rowid, so rows come back in the order they were inserted.
        for (const Row& r : db.query("SELECT AVCmd, RetDate, AVCmdCopy, FileName, UpdateTime, LastQueryTime, "
                                     "QueryTime, IsNew FROM AVCmdFiles ORDER BY rowid")
                                .rows) {
            auto t = [&](size_t i) { return r.fields[i].value_or(""); };
            result.push_back({t(0), t(1), t(2), t(3), t(4), t(5), std::stoi(t(6)), std::stoi(t(7))});
        }
        return result;
    }

    // The file names in the Update folder, sorted so comparisons do not depend on directory order.
    std::vector<std::string> cachedFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(w.folder.path("Update")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeWebMainWindow w;
    FakeWebService service{w.web, w.deployment.defaultHost, w.deployment};
    const std::string kResult = w.booking("/ManageSystem/air/AvResult.asp");
    const std::string kTimeTable = w.booking("/ManageSystem/air/TimeTable.asp");
    const std::string kOther = w.booking("/ManageSystem/air/Busy.asp");
    const std::string kLost = w.booking("/ManageSystem/air/Lost.asp");
    // The booking system answers with the result page unless a test picks another one.
    std::string answer = kResult;
};

TEST_F(QueryFlow, LocalQueryPageTakesPicturesFromTheService)
{
    startWith("A");
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    const auto lines = w.fileLines("YD_Query.htm");
    ASSERT_GE(lines.size(), 13u);
    EXPECT_NE(lines[12].find("src=\"http://" + w.deployment.defaultHost + "/images/logo.gif\""), std::string::npos);
}

TEST_F(QueryFlow, AnswerIsConvertedCachedAndServedFromTheCacheWhileFresh)
{
    startWith("A");
    // The cache file is named from the clock. At 10:00:59 on 2026-12-12 the name is
    // 20261212100059.
    w.clock.set(DateTime::fromParts(2026, 12, 12, 10, 0, 59));
    ask("AV PEKSHA/12DEC");
    settle();

    // The converted page is in front, recorded, and copied into the cache folder.
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_EQ(w.front().locationURL(), w.localUrl("YD_UpdateFile.htm"));
    EXPECT_NE(w.fileLines("YD_UpdateFile.htm").at(2).find("航班查询结果显示"), std::string::npos);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fileName, "20261212100059");
    EXPECT_EQ(stored[0].queryTime, 1);
    EXPECT_EQ(cachedFiles(), std::vector<std::string>{"20261212100059.htm"});
    EXPECT_EQ(w.fileLines("Update/20261212100059.htm"), w.fileLines("YD_UpdateFile.htm"));
    EXPECT_FALSE(w.main.state().Querying);
    const size_t postsAfterFirst = w.web.requestsTo(w.booking("/ManageSystem/air/AvQuery.asp")).size();

    // F8 brings the query page back with the command filled in.
    w.main.mReQuery_Click();
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    EXPECT_EQ(w.web.fake(ViewId::wbQuery).fieldValue("AVCmd"), "AV PEKSHA/12DEC");
    EXPECT_EQ(w.web.fake(ViewId::wbShow).locationURL(), "about:blank");

    // Within TimeDiff minutes the cache answers, after the waiting page.
    w.clock.set(DateTime::fromParts(2026, 12, 12, 10, 10, 59));
    ask("AV PEKSHA/12DEC");
    settle();
    EXPECT_EQ(w.web.requestsTo(w.booking("/ManageSystem/air/AvQuery.asp")).size(), postsAfterFirst)
        << "the submission never left";
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_EQ(w.front().locationURL(), w.localUrl("Update/20261212100059.htm"));
    EXPECT_FALSE(w.shell.timers[TimerId::Timer1].enabled);
    EXPECT_FALSE(w.main.state().Querying);
    stored = rows();
    // QueryTime and LastQueryTime move with each ask, but UpdateTime stays until the booking
    // system answers again.
    EXPECT_EQ(stored[0].queryTime, 2);
    EXPECT_EQ(stored[0].lastQueryTime, "2026-12-12 10:10:59");
    EXPECT_EQ(stored[0].updateTime, "2026-12-12 10:00:59");

    // From the eleventh minute boundary on, the booking system answers and the row is refreshed.
    w.main.mReQuery_Click();
    w.web.settle();
    w.clock.set(DateTime::fromParts(2026, 12, 12, 10, 11, 0));
    ask("AV PEKSHA/12DEC");
    settle();
    EXPECT_EQ(w.web.requestsTo(w.booking("/ManageSystem/air/AvQuery.asp")).size(), postsAfterFirst + 1);
    stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].updateTime, "2026-12-12 10:11:00");
    EXPECT_EQ(stored[0].queryTime, 3);
    // The refresh reuses the row and its file name, so the Update folder still holds one file.
    EXPECT_EQ(stored[0].isNew, 1);
    EXPECT_EQ(cachedFiles(), std::vector<std::string>{"20261212100059.htm"});
}

// A fresh row whose page is gone or empty cannot answer: the booking system does, and its
// answer refreshes the same row and page, which then answers again.
TEST_F(QueryFlow, AFreshRowWithoutItsPageAsksTheBookingSystemAndMendsTheRow)
{
    startWith("A");
    struct Case {
        const char* what;
        // A plain function pointer; the captureless lambdas below convert to it.
        void (*damage)(const std::filesystem::path& page);
    };
    const Case cases[] = {
        {"page removed", [](const std::filesystem::path& page) { std::filesystem::remove(page); }},
        {"page cut to zero bytes", [](const std::filesystem::path& page) { std::filesystem::resize_file(page, 0); }},
    };
    w.clock.set(DateTime::fromParts(2026, 12, 12, 10, 0, 0));
    ask("AV PEKSHA/12DEC");
    settle();
    ASSERT_EQ(cachedFiles(), std::vector<std::string>{"20261212100000.htm"});
    const auto converted = w.fileLines("Update/20261212100000.htm");
    const std::string kQuery = w.booking("/ManageSystem/air/AvQuery.asp");
    for (const Case& c : cases) {
        c.damage(w.folder.path("Update/20261212100000.htm"));
        // A minute later the row is still fresh, so only the damage makes the booking system
        // answer.
        w.clock.advance(minutes(1));
        w.main.mReQuery_Click();
        w.web.settle();
        const size_t posts = w.web.requestsTo(kQuery).size();
        ask("AV PEKSHA/12DEC");
        settle();
        EXPECT_FALSE(w.main.state().FromCache) << c.what;
        EXPECT_EQ(w.web.requestsTo(kQuery).size(), posts + 1) << c.what;
        EXPECT_EQ(w.web.front(), ViewId::wbShow) << c.what;
        EXPECT_EQ(w.front().locationURL(), w.localUrl("YD_UpdateFile.htm")) << c.what;
        EXPECT_NE(w.front().title().find("航班查询结果显示"), std::string::npos) << c.what;
        const auto stored = rows();
        ASSERT_EQ(stored.size(), 1u) << c.what << ": no second row";
        EXPECT_EQ(stored[0].fileName, "20261212100000") << c.what;
        // The mended row takes the refresh time as its UpdateTime.
        EXPECT_EQ(stored[0].updateTime, w.clock.now().text()) << c.what;
        EXPECT_EQ(stored[0].isNew, 1) << c.what;
        EXPECT_EQ(cachedFiles(), std::vector<std::string>{"20261212100000.htm"}) << c.what;
        // The page is rewritten under the same name, with the same converted content.
        EXPECT_EQ(w.fileLines("Update/20261212100000.htm"), converted) << c.what;

        // The mended page answers the next query from the cache.
        w.main.mReQuery_Click();
        w.web.settle();
        ask("AV PEKSHA/12DEC");
        settle();
        EXPECT_TRUE(w.main.state().FromCache) << c.what;
        EXPECT_EQ(w.web.requestsTo(kQuery).size(), posts + 1) << c.what;
        EXPECT_EQ(w.front().locationURL(), w.localUrl("Update/20261212100000.htm")) << c.what;
        // Brings the query page back so the next case can ask again.
        w.main.mReQuery_Click();
        w.web.settle();
    }
}

// F8 during the two-second wait for a cached answer fills the query page again; the tick's
// blank navigation of wbQuery then starts another cached query, which must run to its end.
TEST_F(QueryFlow, ReQueryDuringTheCachedWaitNeverStrandsTheAgent)
{
    askTwiceAMinuteApart();
    w.web.settle();
    ASSERT_TRUE(w.shell.timers[TimerId::Timer1].enabled);

    w.main.mReQuery_Click();
    w.web.settle();
    // At most four ticks, so a timer that never stops fails the checks below instead of looping.
    for (int ticks = 0; ticks < 4 && w.shell.timers[TimerId::Timer1].enabled; ++ticks) {
        w.main.Timer1_Timer();
        w.web.settle();
    }
    EXPECT_FALSE(w.shell.timers[TimerId::Timer1].enabled);
    EXPECT_FALSE(w.main.state().Querying);
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_NE(w.front().title(), "正在查询中");
    EXPECT_EQ(w.front().locationURL(), w.localUrl("Update/" + rows().at(0).fileName + ".htm"));
}

// Reuses the fixture inside a loop. TestBody must be defined because the object is built by hand
// and is not registered as a test.
class QueryFlowReset : public QueryFlow {
public:
    void TestBody() override {}
    void run(bool timerRunning);
};

// F1 resets the views during a cached wait: the query ends there, and its answer never comes
// in front of the information page, whether the reset came before the blank page loaded or
// while the timer ran.
TEST(QueryFlowReset, ResetDuringTheCachedWaitEndsTheQuery)
{
    // Each case gets a fresh fixture; an ASSERT inside run returns only from run.
    for (const bool timerRunning : {false, true}) {
        SCOPED_TRACE(timerRunning ? "timer running" : "blank page loading");
        QueryFlowReset flow;
        flow.run(timerRunning);
    }
}

void QueryFlowReset::run(bool timerRunning)
{
    askTwiceAMinuteApart();
    // With the timer running, the blank page is first allowed to load, which enables Timer1.
    // Otherwise the reset comes while that page is still loading.
    if (timerRunning) {
        w.web.settle();
        ASSERT_TRUE(w.shell.timers[TimerId::Timer1].enabled);
    }
    w.main.mReset_Click();
    w.web.settle();
    // A timer still enabled after the reset gets one tick, after which it must be off.
    if (w.shell.timers[TimerId::Timer1].enabled) {
        w.main.Timer1_Timer();
        w.web.settle();
    }
    EXPECT_FALSE(w.shell.timers[TimerId::Timer1].enabled);
    EXPECT_FALSE(w.main.state().Querying);
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().locationURL(), w.service("/Yandrel_Info.htm"));
}

// YD_DownFile.htm cannot be written: the previous query's file is neither converted nor cached
// under the new command; the answer is shown as it came.
TEST_F(QueryFlow, AnAnswerThatCannotBeSavedIsShownUnconvertedAndNotCached)
{
    startWith("A");
    ask("AV PEKSHA/12DEC");
    settle();
    ASSERT_EQ(rows().size(), 1u);
    // A folder in place of YD_DownFile.htm makes writing that file fail.
    std::filesystem::remove(w.folder.path("YD_DownFile.htm"));
    std::filesystem::create_directory(w.folder.path("YD_DownFile.htm"));
    w.main.mReQuery_Click();
    w.web.settle();
    w.clock.advance(seconds(30));
    ask("AV CANPEK/13DEC");
    settle();
    EXPECT_EQ(rows().size(), 1u) << "nothing cached under the new command";
    EXPECT_EQ(cachedFiles().size(), 1u);
    // The unconverted answer stays in wbQuery under the booking system's own title.
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    EXPECT_EQ(w.front().title(), w.deployment.bookingDomain + " 航班结果显示");
    EXPECT_FALSE(w.main.state().Querying);
}

TEST_F(QueryFlow, CacheKeyIsTheCommandOrItsCopyWithTheSameReturnDate)
{
    startWith("A");
    // The first query is stored with the copy "PEKSHA12DEC" and no return date.
    ask("AV PEKSHA/12DEC", "", "PEKSHA12DEC");
    settle();
    struct Case {
        const char* what;
        std::string avCmd, retDate, copy;
        bool fromCache;
    };
    // Case 1 has different text but the same copy and no date, so the cache answers. Case 2 adds
    // the date 15DEC, so the booking system answers and a second row appears. Case 3 repeats it
    // and is cached. Case 4 matches case 3's command and date in lower case despite another copy,
    // and is cached. That gives two rows in all.
    const Case cases[] = {
        {"another text with the same copy", "av pek sha 12dec", "", "PEKSHA12DEC", true},
        {"the same command with a return date", "AV PEKSHA/12DEC", "15DEC", "PEKSHA12DEC", false},
        {"the same command and return date again", "AV PEKSHA/12DEC", "15DEC", "PEKSHA12DEC", true},
        {"the same command and return date in lower case", "av peksha/12dec", "15dec", "other", true},
    };
    for (const auto& c : cases) {
        w.clock.advance(seconds(30));
        w.main.mReQuery_Click();
        w.web.settle();
        const size_t posts = w.web.requestsTo(w.booking("/ManageSystem/air/AvQuery.asp")).size();
        ask(c.avCmd, c.retDate, c.copy);
        settle();
        EXPECT_EQ(w.main.state().FromCache, c.fromCache) << c.what;
        // The bool adds one expected post only when the answer is not from the cache.
        EXPECT_EQ(w.web.requestsTo(w.booking("/ManageSystem/air/AvQuery.asp")).size(), posts + !c.fromCache) << c.what;
        EXPECT_EQ(w.web.front(), ViewId::wbShow) << c.what;
    }
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(QueryFlow, AnyOtherAnswerIsShownAsItCameAndNothingIsCached)
{
    startWith("A");
    // Any page other than a result, time table or lost session is shown as it came and is not
    // cached.
    answer = kOther;
    ask("AV PEKSHA/12DEC");
    settle();
    EXPECT_EQ(w.web.front(), ViewId::wbQuery);
    EXPECT_EQ(w.front().title(), "系统提示");
    EXPECT_FALSE(w.main.state().Querying);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(cachedFiles().empty());
}

TEST_F(QueryFlow, DepartureCityAloneLeadsToTheTimeTablePage)
{
    startWith("A");
    answer = kTimeTable;
    // Only a departure city is given, so command, date and copy are empty.
    ask("", "", "", "PEK");
    settle();
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_EQ(w.front().title(), "航班时刻查询结果");
    EXPECT_EQ(w.front().locationURL(), w.localUrl("YD_TimeTable.htm"));
    const auto lines = w.fileLines("YD_TimeTable.htm");
    EXPECT_NE(lines.at(12).find("请按F8返回"), std::string::npos);
    EXPECT_NE(lines.at(12).find(w.booking("/ManageSystem/air/timetable/hbresultweek.asp")), std::string::npos);
    EXPECT_FALSE(w.main.state().Querying);
    EXPECT_TRUE(rows().empty());
}

TEST_F(QueryFlow, LostBookingSessionEndsInTheFailureBox)
{
    startWith("A");
    // A lost booking session ends like a failed login: a failure box, logged out and the
    // information page in front.
    answer = kLost;
    ask("AV PEKSHA/12DEC");
    settle();
    ASSERT_EQ(w.shell.messages.size(), 1u);
    EXPECT_EQ(w.shell.messages[0].title, "登录失败！");
    EXPECT_EQ(w.shell.messages[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(w.main.state().LoggedIn);
    EXPECT_FALSE(w.shell.menus[MenuId::mReQuery]);
    EXPECT_EQ(w.web.front(), ViewId::wbLogin);
    EXPECT_EQ(w.front().locationURL(), w.service("/Yandrel_Info.htm"));
    EXPECT_FALSE(w.main.state().Querying);
}

TEST_F(QueryFlow, UnreadableCacheStillShowsTheAnswerButCachesNothing)
{
    startWith("A");
    // With the table renamed, the cache can be neither read nor written; the converted answer is
    // still shown.
    w.main.context().store.service().execute("ALTER TABLE AVCmdFiles RENAME TO Gone");
    ask("AV PEKSHA/12DEC");
    settle();
    EXPECT_EQ(w.web.front(), ViewId::wbShow);
    EXPECT_EQ(w.front().locationURL(), w.localUrl("YD_UpdateFile.htm"));
    EXPECT_FALSE(w.main.state().Querying);
    EXPECT_TRUE(cachedFiles().empty());
}

TEST_F(QueryFlow, PlanBCopiesResultAndErrorPagesOnly)
{
    // Plan B's query page must exist before login, where it is loaded.
    w.web.page("http://plan.test/yandrel_queryb.asp", "查询B");
    startWith("B");
    EXPECT_EQ(w.web.front(), ViewId::WBQueryB);
    struct Case {
        std::string title;
        bool copied;
    };
    // The result title is recognised with blanks around it, but the error title only exactly. So "
    // 出错信息 " is not copied.
    const Case cases[] = {{"  航班结果显示 ", true}, {"出错信息", true}, {" 出错信息 ", false}, {"其他", false}};
    for (const auto& c : cases) {
        // `&c - cases` is the case's index 0 to 3, giving each case its own page address.
        const std::string url = "http://plan.test/b" + std::to_string(&c - cases) + ".asp";
        w.web.page(url, c.title, "<P>" + c.title + "</P>");
        // Blanks the show view and brings the query view to the front, so each case starts from
        // the same front view.
        w.web.fake(ViewId::WbshowB).navigate("about:blank");
        w.web.fake(ViewId::WBQueryB).zOrder(0);
        w.web.fake(ViewId::WBQueryB).navigate(url);
        w.web.settle();
        EXPECT_EQ(w.web.front(), c.copied ? ViewId::WbshowB : ViewId::WBQueryB) << "[" << c.title << "]";
        if (c.copied) {
            EXPECT_EQ(w.front().locationURL(), w.localUrl("YD_redirect.htm"));
            EXPECT_EQ(w.fileLines("YD_redirect.htm").at(14), "<P>" + c.title + "</P>");
        }
    }
    w.main.mReQuery_Click();
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::WBQueryB);
    EXPECT_EQ(w.web.fake(ViewId::WBQueryB).locationURL(), "http://plan.test/yandrel_queryb.asp");
}

TEST_F(QueryFlow, PlanCFiltersAnswersAndComesBackAfterTheRemoteLogout)
{
    w.web.page(w.deployment.planCHome, "darereruvi", "<P>home</P>");
    w.web.html("http://plan.test/yandrel_queryc_new.asp",
               "<html><head><title>恒岚软件方案C</title></head><body>"
               "<form method=post action=\"http://planc.test/av.asp\"><input name=cmd value=\"\"></form>"
               "</body></html>");
    bool loggedOut = false;
    // The route reads `loggedOut` at request time: the answer page before the remote logout, the
    // logout page after it.
    w.web.route("http://planc.test/av.asp", [&](const FakeWebRequest&) {
        return loggedOut ? "http://planc.test/out.asp" : "http://planc.test/ans.asp";
    });
    w.web.page("http://planc.test/ans.asp", "darereruvi",
               "<script>x()</script>\r\n<TABLE><TR class=av_avinfo_info><TD>CA1501</TD></TR></TABLE>[返回主页]");
    // A title of blanks only, which counts as empty and leads back through the home page.
    w.web.page("http://planc.test/out.asp", "  ");
    startWith("C");

    EXPECT_EQ(w.web.front(), ViewId::WbQueryC);
    EXPECT_EQ(w.front().title(), "恒岚软件方案C");
    EXPECT_FALSE(w.main.state().HomeEntryPending);

    w.web.fake(ViewId::WbQueryC).submit();
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::WBShowC);
    EXPECT_EQ(w.front().locationURL(), w.localUrl("regexp_result.htm"));
    const auto filtered = w.fileLines("regexp_result.htm");
    ASSERT_FALSE(filtered.empty());
    // The filtered copy drops the script and ends with the F8 hint.
    EXPECT_EQ(filtered[0].find("<script>"), std::string::npos);
    EXPECT_NE(filtered.back().find("请您使用F8返回查询！"), std::string::npos);

    // The remote side logs the agent out: an empty title leads back through the home page.
    loggedOut = true;
    w.main.mReQuery_Click();
    w.web.settle();
    w.web.fake(ViewId::WbQueryC).submit();
    w.web.settle();
    EXPECT_EQ(w.web.front(), ViewId::WbQueryC);
    EXPECT_EQ(w.front().title(), "恒岚软件方案C");
    EXPECT_FALSE(w.main.state().HomeEntryPending);
    // The home page was requested twice, once at login and once after the remote logout.
    EXPECT_EQ(w.web.requestsTo(w.deployment.planCHome).size(), 2u);
}

} // namespace
} // namespace yandrel::testing
